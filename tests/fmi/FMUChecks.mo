// SPDX-License-Identifier: BSD-3-Clause
within;
package FMUChecks "Models exported as FMUs that ask their INI file for what it lacks"
  model MissingKey "Loads the examples' INI file with a notice, then asks for a key it lacks"
    parameter String fileName = Modelica.Utilities.Files.loadResource(
      "modelica://ZRFile/Resources/Data/parameters.ini") "The examples' parameter file";
    parameter ZRFile.INIFile ini = ZRFile.INIFile(fileName, verbose=true,
      severity=ZRFile.Severity.error) "Missing values are errors";
    parameter Real gain = ZRFile.getReal(ini, "no_such_key", "controller") "Not in the file";
    Real y "Grows with the gain";
  equation
    y = gain*time;
    annotation (experiment(StopTime=1, Interval=0.1));
  end MissingKey;

  model MissingSection "Loads the examples' INI file with a notice, then asks for a section it lacks"
    parameter String fileName = Modelica.Utilities.Files.loadResource(
      "modelica://ZRFile/Resources/Data/parameters.ini") "The examples' parameter file";
    parameter ZRFile.INIFile ini = ZRFile.INIFile(fileName, verbose=true,
      severity=ZRFile.Severity.error) "Missing values are errors";
    parameter Integer poles = ZRFile.getInteger(ini, "poles", "no_such_section") "Not in the file";
    Real y "Grows with the poles";
  equation
    y = poles*time;
    annotation (experiment(StopTime=1, Interval=0.1));
  end MissingSection;
end FMUChecks;
