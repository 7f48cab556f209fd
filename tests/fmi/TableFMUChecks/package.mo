// SPDX-License-Identifier: BSD-3-Clause
within;
package TableFMUChecks "Models exported as FMUs whose table blocks read files of this library"
  extends Modelica.Icons.Package;

  model DriveCycle "A drive cycle, a power curve over its speed and an efficiency map"
    extends Modelica.Icons.Example;
    ZRFile.Tables.TimeTable cycle(fileName="modelica://TableFMUChecks/Resources/Data/cycle.csv",
      nHeaderLines=1, columns={2, 3},
      smoothness=Modelica.Blocks.Types.Smoothness.MonotoneContinuousDerivative1,
      extrapolation=Modelica.Blocks.Types.Extrapolation.HoldLastPoint) "Speed and slope over time";
    ZRFile.Tables.Table1Ds power(fileName="modelica://TableFMUChecks/Resources/Data/curve.csv",
      nHeaderLines=1, columns={2}, smoothness=Modelica.Blocks.Types.Smoothness.ContinuousDerivative)
      "Power over speed";
    ZRFile.Tables.Table2D efficiency(fileName="modelica://TableFMUChecks/Resources/Data/map.csv",
      extrapolation=Modelica.Blocks.Types.Extrapolation.HoldLastPoint)
      "Efficiency over speed and power";
    Real energy(start=0, fixed=true) "The energy drawn";
  equation
    power.u = cycle.y[1];
    efficiency.u1 = cycle.y[1];
    efficiency.u2 = power.y[1];
    der(energy) = power.y[1]/efficiency.y;
    annotation (experiment(StopTime=1, Interval=0.01), Documentation(info="<html>
<p>Each block reads a file of this library by a <code>modelica://</code> URI.</p>
</html>"));
  end DriveCycle;

  model MissingColumn "A time table that asks for a column its file lacks"
    ZRFile.Tables.TimeTable cycle(fileName="modelica://TableFMUChecks/Resources/Data/cycle.csv",
      nHeaderLines=1, columns={2, 7}) "The file has 3 columns";
    annotation (experiment(StopTime=1, Interval=0.01), Documentation(info="<html>
<p>Stops when the FMU reads the table.</p>
</html>"));
  end MissingColumn;

  model RelativeName "A time table and a vector table under a relative file name"
    ZRFile.Tables.TimeTable cycle(fileName="relative/cycle.csv", nHeaderLines=1, columns={2, 3})
      "Read from the folder the FMU runs in";
    ZRFile.Tables.Table1Dv curve(fileName="relative/cycle.csv", nHeaderLines=1, columns={2, 3},
      u={time, 2*time}, smoothness=Modelica.Blocks.Types.Smoothness.ModifiedContinuousDerivative)
      "The same file, each column at its own input";
    annotation (experiment(StopTime=1, Interval=0.01), Documentation(info="<html>
<p>The FMU carries no file: it reads the one of the folder its host runs in.</p>
</html>"));
  end RelativeName;

  annotation (uses(Modelica(version="4.0.0"), ZRFile(version="0.1.0")), Documentation(info="<html>
<p>A library of its own, so that its files travel in the FMUs and nothing of it is left when
they run.</p>
</html>"));
end TableFMUChecks;
