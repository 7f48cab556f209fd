// SPDX-License-Identifier: BSD-3-Clause
within;
package FMUChecks "Models exported as FMUs: INI files asked for what they lack, and files named by URI"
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
  model URIsInCalls "Hands a modelica:// URI, as it is, to each function that takes a file name"
    constant String data = "modelica://FMUChecks/Resources/Data/" "The folder of the files";
    parameter String evaluatedName = "modelica://FMUChecks/Resources/Data/evaluated.ini"
      "A URI in a parameter, known at translation since it is evaluated"
      annotation (Evaluate=true);
    parameter Real scale = ZRFile.readReal(evaluatedName, "scale", "a") "0.5";
    parameter Real gain = ZRFile.readReal("modelica://FMUChecks/Resources/Data/real.ini", "gain", "a")
      "2.5";
    parameter Integer poles = ZRFile.readInteger("modelica://FMUChecks/Resources/Data/integer.ini",
      "poles", "a") "4";
    parameter Integer nameLength = Modelica.Utilities.Strings.length(ZRFile.readString(
      data + "string.ini", "name", "a")) "5, from a URI made of a constant";
    parameter Boolean enabled = ZRFile.readBoolean("modelica://FMUChecks/Resources/Data/boolean.ini",
      "enabled", "a") "true";
    parameter Integer counted[2] = ZRFile.readTableSize("modelica://FMUChecks/Resources/Data/counted.csv")
      "3 by 1, read when the FMU starts: it sizes nothing";
    parameter Integer size[2] = ZRFile.readTableSize("modelica://FMUChecks/Resources/Data/table.csv",
      ",", 1) "2 by 2, when the model is translated";
    parameter Real table[size[1], size[2]] = ZRFile.readTable(
      "modelica://FMUChecks/Resources/Data/table.csv", size[1], size[2], ",", 1) "The table";
    parameter ZRFile.INIFile ini = ZRFile.INIFile("modelica://FMUChecks/Resources/Data/handle.ini")
      "Loaded when the FMU starts";
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile("modelica://FMUChecks/Resources/Data/handle.csv",
      headerLines=1) "Loaded when the FMU starts";
    parameter Real offset = ZRFile.getReal(ini, "offset", "b") "7.25";
    parameter Real corner[1, 1] = ZRFile.getTable(csv, 1, 1, {2, 2}) "40";
    Real y "Grows with every value read";
  equation
    y = (gain + poles + nameLength + (if enabled then 1 else 0) + counted[1] + table[2, 2] + offset
      + corner[1, 1] + scale)*time;
    annotation (experiment(StopTime=1, Interval=0.1));
  end URIsInCalls;
  annotation (Documentation(info="<html>
<p>tests/fmi/check_fmus.py writes the files of <code>Resources/Data</code> beside a copy of this
package, exports the models, deletes both packages and runs the FMUs.</p>
</html>"));
end FMUChecks;
