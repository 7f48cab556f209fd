// SPDX-License-Identifier: BSD-3-Clause
within ZRFile;
package Examples "Models that read the sample files in Resources/Data"
  extends Modelica.Icons.ExamplesPackage;

  record DriveParameters "Parameters of a small drive"
    extends Modelica.Icons.Record;
    parameter Modelica.Units.SI.Inertia inertia "Inertia of the rotor";
    parameter Modelica.Units.SI.Resistance resistance "Resistance of the winding";
    parameter Real torqueConstant(unit="N.m/A") "Torque per current";
    parameter Integer poles "Number of poles";
    parameter Real gain "Gain of the speed controller";
    parameter Modelica.Units.SI.Time timeConstant "Time constant of the speed controller";
    parameter Boolean controllerEnabled "Whether the controller acts";
    parameter String title "Name of the drive";
    annotation (Documentation(info="<html>
<p>Filled from <code>Resources/Data/parameters.ini</code> by
<a href=\"modelica://ZRFile.Examples.ParametersFromINI\">ParametersFromINI</a>.</p>
</html>"));
  end DriveParameters;

  model ParametersFromINI "Parameters in an INI file read into a record"
    extends Modelica.Icons.Example;
    parameter String fileName = Modelica.Utilities.Files.loadResource(
      "modelica://ZRFile/Resources/Data/parameters.ini") "The parameter file"
      annotation (Dialog(loadSelector(filter="INI files (*.ini);;All files (*.*)",
        caption="Open an INI file")));
    parameter ZRFile.INIFile ini = ZRFile.INIFile(fileName, severity=ZRFile.Severity.error)
      "The file, loaded once for all values";
    parameter DriveParameters drive(
      inertia=ZRFile.getReal(ini, "inertia", "motor"),
      resistance=ZRFile.getReal(ini, "resistance", "motor"),
      torqueConstant=ZRFile.getReal(ini, "torque_constant", "motor"),
      poles=ZRFile.getInteger(ini, "poles", "motor"),
      gain=ZRFile.getReal(ini, "gain", "controller"),
      timeConstant=ZRFile.getReal(ini, "time_constant", "controller"),
      controllerEnabled=ZRFile.getBoolean(ini, "enabled", "controller"),
      title=ZRFile.getString(ini, "title")) "The drive, as the file describes it";
    parameter Modelica.Units.SI.AngularVelocity speedSetPoint = 10 "Wanted speed";
    Modelica.Units.SI.AngularVelocity speed(start=0, fixed=true) "Speed of the rotor";
    Modelica.Units.SI.Current current "Current of the winding";
  equation
    current = if drive.controllerEnabled then drive.gain*(speedSetPoint - speed) else 0;
    drive.inertia*der(speed) = drive.torqueConstant*current;
    annotation (experiment(StopTime=1, Interval=0.001), Documentation(info="<html>
<p>Loads <code>Resources/Data/parameters.ini</code> once as an
<a href=\"modelica://ZRFile.INIFile\">INIFile</a> and fills the record
<a href=\"modelica://ZRFile.Examples.DriveParameters\">DriveParameters</a> from its sections
<code>motor</code> and <code>controller</code> and from its default section. The file is
loaded with <code>Severity.error</code>, so a missing value stops the simulation at its start,
with the library's message, instead of reading as 0; the file is loaded at every start, so an
edited value needs no new translation. The speed then approaches the set point.</p>
</html>"));
  end ParametersFromINI;

  model TableIntoCombiTimeTable "A measured table read into a CombiTimeTable"
    extends Modelica.Icons.Example;
    parameter String fileName = Modelica.Utilities.Files.loadResource(
      "modelica://ZRFile/Resources/Data/measurements.csv") "The measured table"
      annotation (Dialog(loadSelector(filter="CSV files (*.csv);;All files (*.*)",
        caption="Open a CSV file")));
    parameter Integer dimensions[2] = ZRFile.readTableSize(fileName, ",", 1)
      "Rows and columns of the table";
    parameter Real table[dimensions[1], dimensions[2]] = ZRFile.readTable(fileName,
      dimensions[1], dimensions[2], ",", 1) "The table: time, speed, torque";
    Modelica.Blocks.Sources.CombiTimeTable measured(
      table=table,
      columns=2:dimensions[2],
      smoothness=Modelica.Blocks.Types.Smoothness.LinearSegments,
      extrapolation=Modelica.Blocks.Types.Extrapolation.HoldLastPoint)
      "Speed and torque over time";
    annotation (experiment(StopTime=2, Interval=0.01), Documentation(info="<html>
<p>Reads <code>Resources/Data/measurements.csv</code> (one header line, then time, speed and
torque) into the matrix <code>table</code>, sized from the file by
<a href=\"modelica://ZRFile.readTableSize\">readTableSize</a>, and gives it to a
<code>CombiTimeTable</code>, which interpolates speed and torque over time.</p>
</html>"));
  end TableIntoCombiTimeTable;

  model TableSizedFromFile "A parameter array sized from its file, read block by block"
    extends Modelica.Icons.Example;
    parameter String fileName = Modelica.Utilities.Files.loadResource(
      "modelica://ZRFile/Resources/Data/measurements.csv") "The measured table"
      annotation (Dialog(loadSelector(filter="CSV files (*.csv);;All files (*.*)",
        caption="Open a CSV file")));
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile(fileName, headerLines=1) "The table, loaded once";
    parameter Integer dimensions[2] = ZRFile.readTableSize(fileName, ",", 1)
      "Rows and columns, from the file";
    final parameter Integer rows = dimensions[1] "Number of rows";
    parameter Real times[rows, 1] = ZRFile.getTable(csv, rows, 1) "The first column";
    parameter Real torques[rows, 1] = ZRFile.getTable(csv, rows, 1, {1, 3}) "The third column";
    parameter Modelica.Units.SI.Torque meanTorque = sum(torques[:, 1])/rows "Mean of the measured torques";
    parameter Modelica.Units.SI.AngularVelocity speed = 1 "Speed at which the mean torque works";
    Modelica.Units.SI.Work work(start=0, fixed=true) "Work done at the mean torque and the speed";
  equation
    der(work) = meanTorque*speed;
    annotation (experiment(StopTime=2, Interval=0.01), Documentation(info="<html>
<p>Sizes the columns <code>times</code> and <code>torques</code> from the number of rows of
<code>Resources/Data/measurements.csv</code> and reads each of them as one block of the table,
loaded once as a <a href=\"modelica://ZRFile.CSVFile\">CSVFile</a>. The number of rows is fixed
when the model is translated: after rows have been added to the file or removed from it,
translate the model again. The old simulation program would read the first rows of a longer file
and stop with <code>Cannot read line</code> on a shorter one.</p>
</html>"));
  end TableSizedFromFile;

  model DriveCycleFromFile "A drive cycle read from its file by a table block drives a vehicle"
    extends Modelica.Icons.Example;
    ZRFile.Tables.TimeTable cycle(
      fileName="modelica://ZRFile/Resources/Data/drive_cycle.csv",
      nHeaderLines=1,
      columns={2},
      extrapolation=Modelica.Blocks.Types.Extrapolation.HoldLastPoint,
      verboseRead=false) "Speed over time, read when the simulation starts";
    parameter Modelica.Units.SI.Mass mass = 1200 "Mass of the vehicle";
    Modelica.Units.SI.Velocity speed = cycle.y[1] "Speed of the vehicle";
    Modelica.Units.SI.Distance distance(start=0, fixed=true) "Distance driven";
    Modelica.Units.SI.Energy kineticEnergy = mass*speed^2/2 "Kinetic energy of the vehicle";
  equation
    der(distance) = speed;
    annotation (experiment(StopTime=60, Interval=0.1, Tolerance=1e-8), Documentation(info="<html>
<p>A <a href=\"modelica://ZRFile.Tables.TimeTable\">TimeTable</a> reads
<code>Resources/Data/drive_cycle.csv</code> (one header line, then time and speed each second)
when the simulation starts and interpolates the speed linearly, with a time event at each row;
the distance is its integral. The
file is never read at translation: a cycle of a million rows translates as this one. To smooth
the speed, set <code>smoothness</code> to
<code>Modelica.Blocks.Types.Smoothness.MonotoneContinuousDerivative1</code>.</p>
</html>"));
  end DriveCycleFromFile;

  model CurvesFromFile "Two columns of one file, each looked up at its own input by a vector table block"
    extends Modelica.Blocks.Icons.Block;
    Modelica.Blocks.Sources.Ramp rising(height=2, duration=2) "From 0 to 2 over 2 s";
    Modelica.Blocks.Sources.Ramp falling(height=-2, duration=2, offset=2) "From 2 to 0 over 2 s";
    ZRFile.Tables.Table1Dv curves(
      fileName="modelica://ZRFile/Resources/Data/measurements.csv",
      nHeaderLines=1,
      columns={2, 3},
      verboseRead=false) "Speed at the rising input, torque at the falling one";
  equation
    connect(rising.y, curves.u[1]);
    connect(falling.y, curves.u[2]);
    annotation (experiment(StopTime=2, Interval=0.05), Documentation(info="<html>
<p>A <a href=\"modelica://ZRFile.Tables.Table1Dv\">Table1Dv</a> reads
<code>Resources/Data/measurements.csv</code> once and gives each output from its own column at its
own input: <code>curves.y[1]</code> the speed at the rising input, <code>curves.y[2]</code> the
torque at the falling one, interpolated linearly, as
<code>Modelica.Blocks.Tables.CombiTable1Dv</code> would.</p>
</html>"));
  end CurvesFromFile;

  annotation (Documentation(info="<html>
<p>Each example reads a file of <code>Resources/Data</code> and can be simulated as it is:</p>
<ul>
<li><a href=\"modelica://ZRFile.Examples.ParametersFromINI\">ParametersFromINI</a>: parameters
from an INI file into a record;</li>
<li><a href=\"modelica://ZRFile.Examples.TableIntoCombiTimeTable\">TableIntoCombiTimeTable</a>: a
measured table into a <code>CombiTimeTable</code>;</li>
<li><a href=\"modelica://ZRFile.Examples.TableSizedFromFile\">TableSizedFromFile</a>: arrays
sized from their file;</li>
<li><a href=\"modelica://ZRFile.Examples.DriveCycleFromFile\">DriveCycleFromFile</a>: a drive
cycle from its file through a table block;</li>
<li><a href=\"modelica://ZRFile.Examples.CurvesFromFile\">CurvesFromFile</a>: two columns of one
file, each at its own input, through a vector table block.</li>
</ul>
</html>"));
end Examples;
