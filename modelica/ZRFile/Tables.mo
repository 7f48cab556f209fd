// SPDX-License-Identifier: BSD-3-Clause
within ZRFile;
package Tables "Time tables, 1-D and 2-D tables read from CSV files when the simulation starts"
  extends Modelica.Icons.Package;

  block TimeTable "Outputs of time interpolated in a table read from a CSV file"
    import Modelica.Blocks.Types.Smoothness;
    import Modelica.Blocks.Types.Extrapolation;
    import Modelica.Blocks.Types.TimeEvents;
    extends Modelica.Blocks.Interfaces.MO(final nout = if size(columnNames, 1) > 0 then
      size(columnNames, 1) else max([size(columns, 1); size(offset, 1)]));
    extends Internal.ColumnsTableBase;
    parameter Modelica.Units.SI.Time timeScale(min=Modelica.Constants.eps) = 1
      "Time scale of the first column" annotation (Dialog(group="Table data interpretation"),
      Evaluate=true);
    parameter Real offset[:] = {0} "Offsets of the outputs, one for all or one each"
      annotation (Dialog(group="Table data interpretation"));
    parameter Modelica.Units.SI.Time startTime = 0 "The outputs are the offsets before this time"
      annotation (Dialog(group="Table data interpretation"));
    parameter Modelica.Units.SI.Time shiftTime = startTime "Shift of the first column"
      annotation (Dialog(group="Table data interpretation"));
    parameter TimeEvents timeEvents = TimeEvents.Always
      "Time events at the rows (with LinearSegments; ConstantSegments always has them)"
      annotation (Dialog(group="Table data interpretation",
        enable=smoothness == Smoothness.LinearSegments));
    final parameter Modelica.Units.SI.Time t_min = t_minScaled*timeScale
      "First time of the table, times timeScale, not shifted";
    final parameter Modelica.Units.SI.Time t_max = t_maxScaled*timeScale
      "Last time of the table, times timeScale, not shifted";
    final parameter Real t_minScaled = Internal.timeTableFirst(tableID)
      "First time of the table, as the file gives it";
    final parameter Real t_maxScaled = Internal.timeTableLast(tableID)
      "Last time of the table, as the file gives it";
  protected
    final parameter Real p_offset[nout] =
      if size(offset, 1) == 1 then ones(nout)*offset[1] else offset "The offset of each output";
    // MSL's rule: time events at the rows with LinearSegments as chosen, always with
    // ConstantSegments, never with the smooth kinds (their derivative is continuous).
    final parameter TimeEvents usedTimeEvents =
      if smoothness == Smoothness.LinearSegments then timeEvents
      elseif smoothness == Smoothness.ConstantSegments then TimeEvents.Always
      else TimeEvents.NoTimeEvents "The time events the table has";
    parameter Internal.TimeTableObject tableID = Internal.TimeTableObject(fileName, delimiter,
      nHeaderLines, columns, smoothness, extrapolation, startTime, shiftTime, timeScale,
      usedTimeEvents, verboseRead, columnNames) "The table, read when the simulation starts";
    discrete Modelica.Units.SI.Time nextTimeEvent(start=0, fixed=true) "The next time event";
  equation
    assert(size(offset, 1) == 1 or size(offset, 1) == nout,
      "ZRFile.Tables.TimeTable: offset has one element or one for each of columns");
    // A comparison with the largest double is false for NaN and for both infinities.
    for i in 1:nout loop
      assert(abs(p_offset[i]) <= 1.7976931348623157e308,
        "ZRFile.Tables.TimeTable: offset[" + String(i) + "] (=" + String(p_offset[i])
        + ") must be a finite number");
    end for;
    if verboseExtrapolation and (extrapolation == Extrapolation.LastTwoPoints or
        extrapolation == Extrapolation.HoldLastPoint) then
      assert(noEvent(time >= t_min + shiftTime),
        "Extrapolation warning: time (=" + String(time) + ") is before the first time of the table (="
        + String(t_min + shiftTime) + ", shifted) in \"" + fileName + "\"", level=AssertionLevel.warning);
      assert(noEvent(time <= t_max + shiftTime),
        "Extrapolation warning: time (=" + String(time) + ") is after the last time of the table (="
        + String(t_max + shiftTime) + ", shifted) in \"" + fileName + "\"", level=AssertionLevel.warning);
    end if;
    when {time >= pre(nextTimeEvent), initial()} then
      nextTimeEvent = Internal.timeTableNextEvent(tableID, time);
    end when;
    if smoothness == Smoothness.ConstantSegments then
      for i in 1:nout loop
        y[i] = p_offset[i] + Internal.timeTableValueNoDerivative(tableID, i, time, nextTimeEvent,
          pre(nextTimeEvent));
      end for;
    elseif smoothness == Smoothness.LinearSegments then
      for i in 1:nout loop
        y[i] = p_offset[i] + Internal.timeTableValueFirstDerivative(tableID, i, time, nextTimeEvent,
          pre(nextTimeEvent));
      end for;
    else
      for i in 1:nout loop
        y[i] = p_offset[i] + Internal.timeTableValue(tableID, i, time, nextTimeEvent,
          pre(nextTimeEvent));
      end for;
    end if;
    annotation (Documentation(info="<html>
<p>The outputs <code>y[i]</code> interpolate, over time, the columns <code>columns[i]</code> (or
those that <code>columnNames[i]</code> names in the last header line) of a
CSV file whose first column is the time. The file is read once, when the simulation starts, and
kept as reals: its size does not change the translation, only the time and memory of that start.
The parameters and variables are those of <code>Modelica.Blocks.Sources.CombiTimeTable</code>
reading a CSV file (<code>tableOnFile = true</code>), with its defaults; a model switches between
the two by the class name.</p>
<pre>
ZRFile.Tables.TimeTable cycle(
  fileName = \"modelica://MyLibrary/Resources/Data/cycle.csv\", nHeaderLines = 1,
  columns = {2, 3}, smoothness = Modelica.Blocks.Types.Smoothness.MonotoneContinuousDerivative1,
  extrapolation = Modelica.Blocks.Types.Extrapolation.HoldLastPoint);
</pre>
<ul>
<li>The table time of model time <code>t</code> is <code>(t - shiftTime)/timeScale</code>;
before <code>startTime</code> each output is its offset.</li>
<li><code>smoothness</code>: <code>LinearSegments</code>, <code>ConstantSegments</code> (the value
of the row at or before), <code>ContinuousDerivative</code> (Akima),
<code>ModifiedContinuousDerivative</code> (modified Akima),
<code>MonotoneContinuousDerivative1</code> (Fritsch-Butland) and
<code>MonotoneContinuousDerivative2</code> (Steffen).</li>
<li><code>extrapolation</code>: <code>HoldLastPoint</code>, <code>LastTwoPoints</code>,
<code>Periodic</code> and <code>NoExtrapolation</code> (time outside the table stops the
simulation).</li>
<li>Times may repeat (a jump) with <code>LinearSegments</code> and <code>ConstantSegments</code>;
the smooth kinds need strictly increasing times.</li>
<li>Time events: at every row with <code>timeEvents = Always</code>, at the jumps only with
<code>AtDiscontinuities</code>, none with <code>NoTimeEvents</code> (with
<code>LinearSegments</code>); always with <code>ConstantSegments</code>. The smooth kinds have none
at the rows; under <code>Periodic</code> extrapolation every kind has one where a period starts
again, where the curve wraps.</li>
<li><code>t_minScaled</code> and <code>t_maxScaled</code> are the first and last time as the file
gives them, the same numbers bit for bit; <code>t_min</code> and <code>t_max</code> are
<code>t_minScaled*timeScale</code> and <code>t_maxScaled*timeScale</code> (not shifted), as in
<code>CombiTimeTable</code>.</li>
<li>The outputs have a first derivative, and a second one with the smooth kinds, so that a tool
may differentiate them.</li>
</ul>
<p>See <a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a> for when to use it and
for its errors.</p>
</html>"));
  end TimeTable;

  block Table1Ds "Outputs interpolated at one input in a table read from a CSV file"
    import Modelica.Blocks.Types.Smoothness;
    import Modelica.Blocks.Types.Extrapolation;
    extends Modelica.Blocks.Interfaces.SIMO(final nout = if size(columnNames, 1) > 0 then
      size(columnNames, 1) else size(columns, 1));
    extends Internal.Table1DBase;
  equation
    if verboseExtrapolation and (extrapolation == Extrapolation.LastTwoPoints or
        extrapolation == Extrapolation.HoldLastPoint) then
      assert(noEvent(u >= u_min), "Extrapolation warning: u (=" + String(u)
        + ") is below the first abscissa (=" + String(u_min) + ") of \"" + fileName + "\"",
        level=AssertionLevel.warning);
      assert(noEvent(u <= u_max), "Extrapolation warning: u (=" + String(u)
        + ") is above the last abscissa (=" + String(u_max) + ") of \"" + fileName + "\"",
        level=AssertionLevel.warning);
    end if;
    // All outputs from one call a step: they share the input and so the interval.
    if smoothness == Smoothness.ConstantSegments then
      y = Internal.table1DValuesNoDerivative(tableID, u, nout);
    elseif smoothness == Smoothness.LinearSegments then
      y = Internal.table1DValuesFirstDerivative(tableID, u, nout);
    else
      y = Internal.table1DValues(tableID, u, nout);
    end if;
    annotation (Documentation(info="<html>
<p>The outputs <code>y[i]</code> interpolate, at the input <code>u</code>, the columns
<code>columns[i]</code> (or those that <code>columnNames[i]</code> names in the last header
line) of a CSV file whose first column is the abscissa (strictly increasing).
The file is read once, when the simulation starts, and kept as reals. The parameters and
variables are those of <code>Modelica.Blocks.Tables.CombiTable1Ds</code> reading a CSV file
(<code>tableOnFile = true</code>), with its defaults.</p>
<ul>
<li><code>smoothness</code> and <code>extrapolation</code> as for
<a href=\"modelica://ZRFile.Tables.TimeTable\">TimeTable</a>; the block has no events, as
<code>CombiTable1Ds</code>.</li>
<li>The outputs have a first derivative, and a second one with the smooth kinds.</li>
</ul>
<p>See <a href=\"modelica://ZRFile.Tables.Table1Dv\">Table1Dv</a> for one input a column, and
<a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>.</p>
</html>"));
  end Table1Ds;

  block Table1Dv "Each output interpolated at its own input in a table read from a CSV file"
    import Modelica.Blocks.Types.Smoothness;
    import Modelica.Blocks.Types.Extrapolation;
    extends Modelica.Blocks.Interfaces.MIMOs(final n = if size(columnNames, 1) > 0 then
      size(columnNames, 1) else size(columns, 1));
    extends Internal.Table1DBase;
  equation
    if verboseExtrapolation and (extrapolation == Extrapolation.LastTwoPoints or
        extrapolation == Extrapolation.HoldLastPoint) then
      for i in 1:n loop
        assert(noEvent(u[i] >= u_min), "Extrapolation warning: u[" + String(i) + "] (=" + String(u[i])
          + ") is below the first abscissa (=" + String(u_min) + ") of \"" + fileName + "\"",
          level=AssertionLevel.warning);
        assert(noEvent(u[i] <= u_max), "Extrapolation warning: u[" + String(i) + "] (=" + String(u[i])
          + ") is above the last abscissa (=" + String(u_max) + ") of \"" + fileName + "\"",
          level=AssertionLevel.warning);
      end for;
    end if;
    if smoothness == Smoothness.ConstantSegments then
      for i in 1:n loop
        y[i] = Internal.table1DValueNoDerivative(tableID, i, u[i]);
      end for;
    elseif smoothness == Smoothness.LinearSegments then
      for i in 1:n loop
        y[i] = Internal.table1DValueFirstDerivative(tableID, i, u[i]);
      end for;
    else
      for i in 1:n loop
        y[i] = Internal.table1DValue(tableID, i, u[i]);
      end for;
    end if;
    annotation (Documentation(info="<html>
<p>The output <code>y[i]</code> interpolates the column <code>columns[i]</code> of a CSV file at
its own input <code>u[i]</code>: one table, read once when the simulation starts, for
<code>n = size(columns, 1)</code> lookups. The parameters and variables are those of
<code>Modelica.Blocks.Tables.CombiTable1Dv</code> reading a CSV file
(<code>tableOnFile = true</code>), with its defaults; everything else is as for
<a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a>.</p>
<pre>
ZRFile.Tables.Table1Dv losses(fileName = \"modelica://MyLibrary/Resources/Data/losses.csv\",
  nHeaderLines = 1, columns = {2, 3, 4}, u = {speed1, speed2, speed3});
</pre>
<p>See <a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>.</p>
</html>"));
  end Table1Dv;

  block Table2D "An output interpolated at two inputs in a matrix read from a CSV file"
    import Modelica.Blocks.Types.Smoothness;
    import Modelica.Blocks.Types.Extrapolation;
    extends Modelica.Blocks.Interfaces.SI2SO;
    extends Internal.Table2DBase;
  equation
    if verboseExtrapolation and (extrapolation == Extrapolation.LastTwoPoints or
        extrapolation == Extrapolation.HoldLastPoint) then
      assert(noEvent(u1 >= u_min[1] and u1 <= u_max[1]), "Extrapolation warning: u1 (=" + String(u1)
        + ") is outside the grid [" + String(u_min[1]) + ", " + String(u_max[1]) + "] of \""
        + fileName + "\"", level=AssertionLevel.warning);
      assert(noEvent(u2 >= u_min[2] and u2 <= u_max[2]), "Extrapolation warning: u2 (=" + String(u2)
        + ") is outside the grid [" + String(u_min[2]) + ", " + String(u_max[2]) + "] of \""
        + fileName + "\"", level=AssertionLevel.warning);
    end if;
    if smoothness == Smoothness.ConstantSegments then
      y = Internal.table2DValueNoDerivative(tableID, u1, u2);
    elseif smoothness == Smoothness.LinearSegments then
      y = Internal.table2DValueFirstDerivative(tableID, u1, u2);
    else
      y = Internal.table2DValue(tableID, u1, u2);
    end if;
    annotation (Documentation(info="<html>
<p>The output <code>y</code> interpolates, at the inputs <code>u1</code> and <code>u2</code>, a
matrix read from a CSV file: its first row (from the second field on) is the grid of
<code>u2</code>, its first column (from the second row on) the grid of <code>u1</code>, both
strictly increasing; the first field is not read. The file is read once, when the simulation
starts, and kept as reals. The parameters and variables are those of
<code>Modelica.Blocks.Tables.CombiTable2Ds</code> reading a file, with its defaults.</p>
<pre>
u1 \\ u2, 0,   10,  20
0,       1,   2,   4
1,       1.5, 2.5, 5
</pre>
<ul>
<li><code>smoothness</code>: <code>LinearSegments</code> (bilinear), <code>ConstantSegments</code>
and <code>ContinuousDerivative</code> (bivariate Akima); the monotone kinds and
<code>ModifiedContinuousDerivative</code>, which the standard library does not compute on a grid
either, stop the translation. <code>extrapolation</code> as for
<a href=\"modelica://ZRFile.Tables.TimeTable\">TimeTable</a>.</li>
<li>The output has a first derivative, and a second one with <code>ContinuousDerivative</code>.</li>
</ul>
<p>See <a href=\"modelica://ZRFile.Tables.Table2Dv\">Table2Dv</a> for n pairs of inputs, and
<a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>.</p>
</html>"));
  end Table2D;

  block Table2Dv "Outputs interpolated each at its own two inputs in a matrix read from a CSV file"
    import Modelica.Blocks.Types.Smoothness;
    import Modelica.Blocks.Types.Extrapolation;
    extends Modelica.Blocks.Interfaces.MI2MO;
    extends Internal.Table2DBase;
  equation
    if verboseExtrapolation and (extrapolation == Extrapolation.LastTwoPoints or
        extrapolation == Extrapolation.HoldLastPoint) then
      for j in 1:n loop
        assert(noEvent(u1[j] >= u_min[1] and u1[j] <= u_max[1]), "Extrapolation warning: u1["
          + String(j) + "] (=" + String(u1[j]) + ") is outside the grid [" + String(u_min[1]) + ", "
          + String(u_max[1]) + "] of \"" + fileName + "\"", level=AssertionLevel.warning);
        assert(noEvent(u2[j] >= u_min[2] and u2[j] <= u_max[2]), "Extrapolation warning: u2["
          + String(j) + "] (=" + String(u2[j]) + ") is outside the grid [" + String(u_min[2]) + ", "
          + String(u_max[2]) + "] of \"" + fileName + "\"", level=AssertionLevel.warning);
      end for;
    end if;
    if smoothness == Smoothness.ConstantSegments then
      for j in 1:n loop
        y[j] = Internal.table2DValueNoDerivative(tableID, u1[j], u2[j]);
      end for;
    elseif smoothness == Smoothness.LinearSegments then
      for j in 1:n loop
        y[j] = Internal.table2DValueFirstDerivative(tableID, u1[j], u2[j]);
      end for;
    else
      for j in 1:n loop
        y[j] = Internal.table2DValue(tableID, u1[j], u2[j]);
      end for;
    end if;
    annotation (Documentation(info="<html>
<p>The output <code>y[j]</code> interpolates the matrix of a CSV file at the inputs
<code>u1[j]</code> and <code>u2[j]</code>: one matrix, read once when the simulation starts, for
<code>n</code> lookups. The parameters and variables are those of
<code>Modelica.Blocks.Tables.CombiTable2Dv</code> reading a file, with its defaults; everything
else is as for <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a>.</p>
<pre>
ZRFile.Tables.Table2Dv efficiency(n = 2, fileName = \"modelica://MyLibrary/Resources/Data/map.csv\",
  u1 = {speed1, speed2}, u2 = {torque1, torque2});
</pre>
<p>See <a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>.</p>
</html>"));
  end Table2Dv;

  package Internal "The table objects and their lookups, for the blocks; not for direct use"
    extends Modelica.Icons.InternalPackage;

    partial block TableFileBase "The parameters every table block shares: the file, how to read it and interpolate it"
      import Modelica.Blocks.Types.Smoothness;
      import Modelica.Blocks.Types.Extrapolation;
      parameter Boolean tableOnFile = true "Always true: the table is read from fileName"
        annotation (Dialog(group="Table data definition"), Evaluate=true);
      parameter Real table[:, :] = fill(0.0, 0, 2)
        "Not supported: the table is read from fileName, a CSV file"
        annotation (Dialog(group="Table data definition", enable=false));
      parameter String tableName = "NoName" "Not used: a CSV file holds one table"
        annotation (Dialog(group="Table data definition"), Evaluate=true);
      parameter String fileName = "NoName" "The CSV file: a name or a modelica:// or file:// URI"
        annotation (Dialog(group="Table data definition",
          loadSelector(filter="CSV files (*.csv);;Text files (*.txt);;All files (*.*)",
            caption="Open a CSV file")), Evaluate=true);
      parameter String delimiter = "," "Field delimiter, one character"
        annotation (Dialog(group="Table data definition"),
          choices(choice=" " "Blank", choice="," "Comma", choice="\t" "Horizontal tabulator",
            choice=";" "Semicolon"));
      parameter Integer nHeaderLines = 0 "Lines to skip before the table"
        annotation (Dialog(group="Table data definition"));
      parameter Boolean verboseRead = true "Print a notice when the file is read"
        annotation (Dialog(group="Table data definition"));
      parameter Smoothness smoothness = Smoothness.LinearSegments "Interpolation between the rows"
        annotation (Dialog(group="Table data interpretation"));
      parameter Extrapolation extrapolation = Extrapolation.LastTwoPoints
        "Values outside the table (before its first row and after its last)"
        annotation (Dialog(group="Table data interpretation"));
      parameter Boolean verboseExtrapolation = false
        "Warn when an input (time, for a time table) leaves the table (HoldLastPoint and LastTwoPoints)"
        annotation (Dialog(group="Table data interpretation",
          enable=extrapolation == Extrapolation.LastTwoPoints or
            extrapolation == Extrapolation.HoldLastPoint));
    equation
      // What the standard library's blocks read but these do not, refused while the model is
      // translated, each with what to write instead.
      assert(tableOnFile, "tableOnFile = false is not supported: the blocks of ZRFile.Tables read their table from a CSV file. Write the table to a CSV file, give its name as fileName and leave tableOnFile = true, or keep the Modelica Standard Library's block for a table written in the model.");
      assert(size(table, 1) == 0, "The parameter table is not supported: the blocks of ZRFile.Tables read their table from a CSV file. Write the matrix to a CSV file, one row a line, and give its name as fileName.");
      assert(size(table, 1) > 0 or (fileName <> "NoName" and fileName <> ""), "No fileName given: give the CSV file of the table as fileName, a name or a modelica:// or file:// URI.");
      assert(not hasExtension(fileName, ".mat"), "MAT files are not read by the blocks of ZRFile.Tables: save the matrix as a CSV file, one row a line, and give that file as fileName.");
      assert(tableName == "NoName" or hasExtension(fileName, ".csv") or hasExtension(fileName, ".mat"), "tableName names a table in a text file of the Modelica Standard Library's format, which the blocks of ZRFile.Tables do not read: write that table to a CSV file, give it as fileName and leave tableName out.");
      annotation (Documentation(info="<html>
<p>The file and the reading, the smoothness and the extrapolation, with the names, defaults and
meanings of the Modelica Standard Library's table blocks reading a CSV file. What those blocks read
and these do not (a <code>table</code> in the model, <code>tableOnFile = false</code>, MAT files
and the library's text format) stops the translation with a message that says what to write
instead.</p>
</html>"));
    end TableFileBase;

    partial block ColumnsTableBase "The parameters of the time and 1-D tables: TableFileBase and the columns"
      extends TableFileBase;
      parameter Integer columns[:] = {2}
        "Columns of the file to interpolate, counted from 1 (the abscissa is 1)"
        annotation (Dialog(group="Table data interpretation"));
      parameter String columnNames[:] = fill("", 0)
        "Columns by the names of the last header line, in place of columns when given"
        annotation (Dialog(group="Table data interpretation"));
      annotation (Documentation(info="<html>
<p>The parameters of <a href=\"modelica://ZRFile.Tables.Internal.TableFileBase\">TableFileBase</a>
and the columns to interpolate, by number or by the names of the last header line.</p>
</html>"));
    end ColumnsTableBase;

    partial block Table1DBase "The table object and the bounds of the 1-D blocks"
      extends ColumnsTableBase;
      final parameter Real u_min = table1DFirst(tableID) "First abscissa of the table";
      final parameter Real u_max = table1DLast(tableID) "Last abscissa of the table";
    protected
      parameter Table1DObject tableID = Table1DObject(fileName, delimiter, nHeaderLines, columns,
        smoothness, extrapolation, verboseRead, columnNames) "The table, read when the simulation starts";
      annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> and
<a href=\"modelica://ZRFile.Tables.Table1Dv\">Table1Dv</a> share.</p>
</html>"));
    end Table1DBase;

    partial block Table2DBase "The table object and the bounds of the 2-D blocks"
      import Modelica.Blocks.Types.Smoothness;
      extends TableFileBase;
      final parameter Real u_min[2] = table2DBounds(tableID) "First u1 and first u2 of the grid";
      final parameter Real u_max[2] = table2DLast(tableID) "Last u1 and last u2 of the grid";
    protected
      parameter Table2DObject tableID = Table2DObject(fileName, delimiter, nHeaderLines, smoothness,
        extrapolation, verboseRead) "The table, read when the simulation starts";
    equation
      assert(smoothness == Smoothness.LinearSegments or smoothness == Smoothness.ConstantSegments or
        smoothness == Smoothness.ContinuousDerivative,
        "A grid (ZRFile.Tables.Table2D, Table2Dv) takes smoothness LinearSegments, ConstantSegments and ContinuousDerivative only, as the Modelica Standard Library's 2-D blocks: choose one of them.");
      annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a> and
<a href=\"modelica://ZRFile.Tables.Table2Dv\">Table2Dv</a> share. The file holds the matrix with
its first row (from its second field) the grid of <code>u2</code> and its first column (from its
second row) the grid of <code>u1</code>.</p>
</html>"));
    end Table2DBase;

    pure function hasExtension "Whether a file name ends in an extension, in any case"
      input String name "The file name";
      input String extension "The extension with its dot";
      output Boolean has "Whether name ends in it";
    algorithm
      has := Modelica.Utilities.Strings.length(name) >= Modelica.Utilities.Strings.length(extension)
        and Modelica.Utilities.Strings.findLast(name, extension, caseSensitive=false) ==
        Modelica.Utilities.Strings.length(name) - Modelica.Utilities.Strings.length(extension) + 1;
      annotation (Documentation(info="<html>
<p>For the checks of <a href=\"modelica://ZRFile.Tables.Internal.TableFileBase\">TableFileBase</a>.</p>
</html>"));
    end hasExtension;

    pure function isRelativeName "Whether a file name is taken from the current folder"
      input String name "A file name or a URI";
      output Boolean relative "Neither a URI nor an absolute name";
    protected
      Integer n = Modelica.Utilities.Strings.length(name) "Its length";
    algorithm
      relative := if n == 0 or Modelica.Utilities.Strings.find(name, "://") > 0 then false
        elseif Modelica.Utilities.Strings.substring(name, 1, 1) == "/" or
          Modelica.Utilities.Strings.substring(name, 1, 1) == "\\" then false
        elseif n >= 2 then Modelica.Utilities.Strings.substring(name, 2, 2) <> ":"
        else true;
      annotation (Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Internal.localPath\">localPath</a>.</p>
</html>"));
    end isRelativeName;

    pure function localPath "The file of a table block as the library opens it"
      input String fileName "The block's fileName";
      output String path "The file to open";
    algorithm
      path := if isRelativeName(fileName) then fileName
        else Modelica.Utilities.Files.loadResource(fileName);
      annotation (Documentation(info="<html>
<p>A URI or an absolute name is resolved while the model is translated, as the block's
<code>fileName</code> is evaluated then, so that an FMU carries the file; a relative name is passed
on as it is, and taken from the folder that the simulation runs in, as the
<a href=\"modelica://ZRFile.UsersGuide.FileNames\">other functions</a> take it.</p>
</html>"));
    end localPath;

    class TimeTableObject "A time table read from a CSV file"
      extends ExternalObject;

      impure function constructor "Reads a time table"
        input String givenName "The CSV file, as the block's fileName gives it";
        input String delimiter "Field delimiter, one character";
        input Integer headerLines "Lines to skip before the table";
        input Integer columns[:] "Columns to interpolate, counted from 1";
        input Modelica.Blocks.Types.Smoothness smoothness "Interpolation between the rows";
        input Modelica.Blocks.Types.Extrapolation extrapolation "Values outside the table";
        input Real startTime "The values are 0 before this time";
        input Real shiftTime "Shift of the first column";
        input Real timeScale "Time scale of the first column";
        input Modelica.Blocks.Types.TimeEvents timeEvents "Time events at the rows";
        input Boolean verbose "Print a notice when reading";
        input String columnNames[:] = fill("", 0) "Columns by name, in place of columns when given";
        input Integer nColumns = size(columns, 1) "The number of columns; leave it to its default";
        input Integer nColumnNames = size(columnNames, 1) "The number of names; leave it to its default";
        input String path = localPath(givenName)
          "The file as the library opens it (see localPath); leave it to its default";
        output TimeTableObject table "The table";
      external "C" table = ZR_createTimeTableNamed(path, delimiter, headerLines, columns, nColumns,
        columnNames, nColumnNames, smoothness, extrapolation, startTime, shiftTime, timeScale,
        timeEvents, verbose, givenName)
        annotation (
          Include = "#include \"ZR_CSVFile.h\"",
          Library = {"ZR_CSVFile", "ModelicaExternalC"},
          IncludeDirectory = "modelica://ZRFile/Resources/Include",
          LibraryDirectory = "modelica://ZRFile/Resources/Library");
        annotation (Documentation(info="<html>
<p>Reads the whole table as reals; a file that cannot be read, a time that decreases, a field
that is not a number, a column beyond the table and a table too short for the smoothness stop
with an error that names the file and the row.</p>
</html>"));
      end constructor;

      impure function destructor "Releases a time table"
        input TimeTableObject table "The table";
      external "C" ZR_destroyTimeTable(table)
        annotation (
          Include = "#include \"ZR_CSVFile.h\"",
          Library = {"ZR_CSVFile", "ModelicaExternalC"},
          IncludeDirectory = "modelica://ZRFile/Resources/Include",
          LibraryDirectory = "modelica://ZRFile/Resources/Library");
        annotation (Documentation(info="<html>
<p>Called by the tool when the object goes out of use.</p>
</html>"));
      end destructor;
      annotation (Documentation(info="<html>
<p>The table of a <a href=\"modelica://ZRFile.Tables.TimeTable\">TimeTable</a>.</p>
</html>"));
    end TimeTableObject;

    class Table1DObject "A 1-D table read from a CSV file"
      extends ExternalObject;

      impure function constructor "Reads a 1-D table"
        input String givenName "The CSV file, as the block's fileName gives it";
        input String delimiter "Field delimiter, one character";
        input Integer headerLines "Lines to skip before the table";
        input Integer columns[:] "Columns to interpolate, counted from 1";
        input Modelica.Blocks.Types.Smoothness smoothness "Interpolation between the rows";
        input Modelica.Blocks.Types.Extrapolation extrapolation "Values outside the table";
        input Boolean verbose "Print a notice when reading";
        input String columnNames[:] = fill("", 0) "Columns by name, in place of columns when given";
        input Integer nColumns = size(columns, 1) "The number of columns; leave it to its default";
        input Integer nColumnNames = size(columnNames, 1) "The number of names; leave it to its default";
        input String path = localPath(givenName)
          "The file as the library opens it (see localPath); leave it to its default";
        output Table1DObject table "The table";
      external "C" table = ZR_createTable1DNamed(path, delimiter, headerLines, columns, nColumns,
        columnNames, nColumnNames, smoothness, extrapolation, verbose, givenName)
        annotation (
          Include = "#include \"ZR_CSVFile.h\"",
          Library = {"ZR_CSVFile", "ModelicaExternalC"},
          IncludeDirectory = "modelica://ZRFile/Resources/Include",
          LibraryDirectory = "modelica://ZRFile/Resources/Library");
        annotation (Documentation(info="<html>
<p>Reads the whole table as reals; errors as for the
<a href=\"modelica://ZRFile.Tables.Internal.TimeTableObject.constructor\">time table</a>.</p>
</html>"));
      end constructor;

      impure function destructor "Releases a 1-D table"
        input Table1DObject table "The table";
      external "C" ZR_destroyTable1D(table)
        annotation (
          Include = "#include \"ZR_CSVFile.h\"",
          Library = {"ZR_CSVFile", "ModelicaExternalC"},
          IncludeDirectory = "modelica://ZRFile/Resources/Include",
          LibraryDirectory = "modelica://ZRFile/Resources/Library");
        annotation (Documentation(info="<html>
<p>Called by the tool when the object goes out of use.</p>
</html>"));
      end destructor;
      annotation (Documentation(info="<html>
<p>The table of a <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a>.</p>
</html>"));
    end Table1DObject;

    class Table2DObject "A 2-D table read from a CSV file"
      extends ExternalObject;

      impure function constructor "Reads a 2-D table"
        input String givenName "The CSV file, as the block's fileName gives it";
        input String delimiter "Field delimiter, one character";
        input Integer headerLines "Lines to skip before the table";
        input Modelica.Blocks.Types.Smoothness smoothness "Interpolation between the grid points";
        input Modelica.Blocks.Types.Extrapolation extrapolation "Values outside the grid";
        input Boolean verbose "Print a notice when reading";
        input String path = localPath(givenName)
          "The file as the library opens it (see localPath); leave it to its default";
        output Table2DObject table "The table";
      external "C" table = ZR_createTable2D(path, delimiter, headerLines, smoothness,
        extrapolation, verbose, givenName)
        annotation (
          Include = "#include \"ZR_CSVFile.h\"",
          Library = {"ZR_CSVFile", "ModelicaExternalC"},
          IncludeDirectory = "modelica://ZRFile/Resources/Include",
          LibraryDirectory = "modelica://ZRFile/Resources/Library");
        annotation (Documentation(info="<html>
<p>Reads the whole matrix as reals; errors as for the
<a href=\"modelica://ZRFile.Tables.Internal.TimeTableObject.constructor\">time table</a>, for
both axes.</p>
</html>"));
      end constructor;

      impure function destructor "Releases a 2-D table"
        input Table2DObject table "The table";
      external "C" ZR_destroyTable2D(table)
        annotation (
          Include = "#include \"ZR_CSVFile.h\"",
          Library = {"ZR_CSVFile", "ModelicaExternalC"},
          IncludeDirectory = "modelica://ZRFile/Resources/Include",
          LibraryDirectory = "modelica://ZRFile/Resources/Library");
        annotation (Documentation(info="<html>
<p>Called by the tool when the object goes out of use.</p>
</html>"));
      end destructor;
      annotation (Documentation(info="<html>
<p>The table of a <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a>.</p>
</html>"));
    end Table2DObject;

    // Each lookup comes in three forms, as a tool may differentiate it: with a first and a second
    // derivative (the smooth kinds), with a first only (linear segments: its derivative jumps at
    // the rows) and with none (constant segments).
    pure function timeTableValue "Value of a time table, with two derivatives"
      input TimeTableObject table "The table";
      input Integer icol "The output, from 1";
      input Real t "Model time";
      discrete input Real nextTimeEvent "The block's next time event";
      discrete input Real preNextTimeEvent "Its value before the event";
      output Real y "The value";
    external "C" y = ZR_getTimeTableValue(table, icol, t, nextTimeEvent, preNextTimeEvent)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative(noDerivative=nextTimeEvent, noDerivative=preNextTimeEvent) =
        timeTableDerivative, Documentation(info="<html>
<p>The event variables choose, at an event, the interval after it.</p>
</html>"));
    end timeTableValue;

    pure function timeTableValueFirstDerivative "Value of a time table, with a first derivative"
      input TimeTableObject table "The table";
      input Integer icol "The output, from 1";
      input Real t "Model time";
      discrete input Real nextTimeEvent "The block's next time event";
      discrete input Real preNextTimeEvent "Its value before the event";
      output Real y "The value";
    external "C" y = ZR_getTimeTableValue(table, icol, t, nextTimeEvent, preNextTimeEvent)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative(noDerivative=nextTimeEvent, noDerivative=preNextTimeEvent) =
        timeTableDerivativeOnly, Documentation(info="<html>
<p>As <a href=\"modelica://ZRFile.Tables.Internal.timeTableValue\">timeTableValue</a>.</p>
</html>"));
    end timeTableValueFirstDerivative;

    pure function timeTableValueNoDerivative "Value of a time table, without derivatives"
      input TimeTableObject table "The table";
      input Integer icol "The output, from 1";
      input Real t "Model time";
      discrete input Real nextTimeEvent "The block's next time event";
      discrete input Real preNextTimeEvent "Its value before the event";
      output Real y "The value";
    external "C" y = ZR_getTimeTableValue(table, icol, t, nextTimeEvent, preNextTimeEvent)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>As <a href=\"modelica://ZRFile.Tables.Internal.timeTableValue\">timeTableValue</a>.</p>
</html>"));
    end timeTableValueNoDerivative;

    pure function timeTableDerivative "First derivative of a time table, with a second"
      input TimeTableObject table "The table";
      input Integer icol "The output, from 1";
      input Real t "Model time";
      discrete input Real nextTimeEvent "The block's next time event";
      discrete input Real preNextTimeEvent "Its value before the event";
      input Real derTime "Derivative of t";
      output Real dy "The derivative";
    external "C" dy = ZR_getTimeTableDerValue(table, icol, t, nextTimeEvent, preNextTimeEvent,
      derTime)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative(order=2, noDerivative=nextTimeEvent, noDerivative=preNextTimeEvent) =
        timeTableSecondDerivative, Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.timeTableValue\">timeTableValue</a>.</p>
</html>"));
    end timeTableDerivative;

    pure function timeTableDerivativeOnly "First derivative of a time table, without a second"
      input TimeTableObject table "The table";
      input Integer icol "The output, from 1";
      input Real t "Model time";
      discrete input Real nextTimeEvent "The block's next time event";
      discrete input Real preNextTimeEvent "Its value before the event";
      input Real derTime "Derivative of t";
      output Real dy "The derivative";
    external "C" dy = ZR_getTimeTableDerValue(table, icol, t, nextTimeEvent, preNextTimeEvent,
      derTime)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of
<a href=\"modelica://ZRFile.Tables.Internal.timeTableValueFirstDerivative\">timeTableValueFirstDerivative</a>.</p>
</html>"));
    end timeTableDerivativeOnly;

    pure function timeTableSecondDerivative "Second derivative of a time table"
      input TimeTableObject table "The table";
      input Integer icol "The output, from 1";
      input Real t "Model time";
      discrete input Real nextTimeEvent "The block's next time event";
      discrete input Real preNextTimeEvent "Its value before the event";
      input Real derTime "Derivative of t";
      input Real der2Time "Second derivative of t";
      output Real d2y "The second derivative";
    external "C" d2y = ZR_getTimeTableDer2Value(table, icol, t, nextTimeEvent, preNextTimeEvent,
      derTime, der2Time)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.timeTableDerivative\">timeTableDerivative</a>.</p>
</html>"));
    end timeTableSecondDerivative;

    pure function timeTableFirst "First time of a time table, as the file gives it"
      input TimeTableObject table "The table";
      output Real t "Its first time, not times timeScale, not shifted";
    external "C" t = ZR_getTimeTableTminScaled(table)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For the block's <code>t_minScaled</code>, from which <code>t_min</code> is
<code>t_minScaled*timeScale</code>.</p>
</html>"));
    end timeTableFirst;

    pure function timeTableLast "Last time of a time table, as the file gives it"
      input TimeTableObject table "The table";
      output Real t "Its last time, not times timeScale, not shifted";
    external "C" t = ZR_getTimeTableTmaxScaled(table)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For the block's <code>t_maxScaled</code>, from which <code>t_max</code> is
<code>t_maxScaled*timeScale</code>.</p>
</html>"));
    end timeTableLast;

    pure function timeTableNextEvent "The next time event of a time table after a time"
      input TimeTableObject table "The table";
      input Real t "Model time";
      output Real next "The next time event, in model time; a huge value when there is none";
    external "C" next = ZR_getTimeTableNextEvent(table, t)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>Asked by the block at the start and at each of its time events.</p>
</html>"));
    end timeTableNextEvent;

    pure function table1DValue "Value of a 1-D table, with two derivatives"
      input Table1DObject table "The table";
      input Integer icol "The output, from 1";
      input Real u "The abscissa";
      output Real y "The value";
    external "C" y = ZR_getTable1DValue(table, icol, u)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative = table1DDerivative, Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> with a smooth kind.</p>
</html>"));
    end table1DValue;

    pure function table1DValueFirstDerivative "Value of a 1-D table, with a first derivative"
      input Table1DObject table "The table";
      input Integer icol "The output, from 1";
      input Real u "The abscissa";
      output Real y "The value";
    external "C" y = ZR_getTable1DValue(table, icol, u)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative = table1DDerivativeOnly, Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> with linear segments.</p>
</html>"));
    end table1DValueFirstDerivative;

    pure function table1DValueNoDerivative "Value of a 1-D table, without derivatives"
      input Table1DObject table "The table";
      input Integer icol "The output, from 1";
      input Real u "The abscissa";
      output Real y "The value";
    external "C" y = ZR_getTable1DValue(table, icol, u)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> with constant segments.</p>
</html>"));
    end table1DValueNoDerivative;

    pure function table1DDerivative "First derivative of a 1-D table, with a second"
      input Table1DObject table "The table";
      input Integer icol "The output, from 1";
      input Real u "The abscissa";
      input Real derU "Derivative of u";
      output Real dy "The derivative";
    external "C" dy = ZR_getTable1DDerValue(table, icol, u, derU)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative(order=2) = table1DSecondDerivative, Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table1DValue\">table1DValue</a>.</p>
</html>"));
    end table1DDerivative;

    pure function table1DDerivativeOnly "First derivative of a 1-D table, without a second"
      input Table1DObject table "The table";
      input Integer icol "The output, from 1";
      input Real u "The abscissa";
      input Real derU "Derivative of u";
      output Real dy "The derivative";
    external "C" dy = ZR_getTable1DDerValue(table, icol, u, derU)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of
<a href=\"modelica://ZRFile.Tables.Internal.table1DValueFirstDerivative\">table1DValueFirstDerivative</a>.</p>
</html>"));
    end table1DDerivativeOnly;

    pure function table1DSecondDerivative "Second derivative of a 1-D table"
      input Table1DObject table "The table";
      input Integer icol "The output, from 1";
      input Real u "The abscissa";
      input Real derU "Derivative of u";
      input Real der2U "Second derivative of u";
      output Real d2y "The second derivative";
    external "C" d2y = ZR_getTable1DDer2Value(table, icol, u, derU, der2U)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table1DDerivative\">table1DDerivative</a>.</p>
</html>"));
    end table1DSecondDerivative;

    pure function table1DValues "Values of a 1-D table's outputs at one abscissa, with two derivatives"
      input Table1DObject table "The table";
      input Real u "The abscissa";
      input Integer n "The number of outputs";
      output Real y[n] "The outputs 1 to n";
    external "C" ZR_getTable1DValues(table, u, y, n)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative = table1DDerValues, Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> with a smooth kind.</p>
</html>"));
    end table1DValues;

    pure function table1DValuesFirstDerivative "Values of a 1-D table's outputs at one abscissa, with a first derivative"
      input Table1DObject table "The table";
      input Real u "The abscissa";
      input Integer n "The number of outputs";
      output Real y[n] "The outputs 1 to n";
    external "C" ZR_getTable1DValues(table, u, y, n)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative = table1DDerValuesOnly, Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> with linear segments.</p>
</html>"));
    end table1DValuesFirstDerivative;

    pure function table1DValuesNoDerivative "Values of a 1-D table's outputs at one abscissa, without derivatives"
      input Table1DObject table "The table";
      input Real u "The abscissa";
      input Integer n "The number of outputs";
      output Real y[n] "The outputs 1 to n";
    external "C" ZR_getTable1DValues(table, u, y, n)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> with constant segments.</p>
</html>"));
    end table1DValuesNoDerivative;

    pure function table1DDerValues "First derivatives of a 1-D table's outputs at one abscissa, with a second"
      input Table1DObject table "The table";
      input Real u "The abscissa";
      input Integer n "The number of outputs";
      input Real derU "Derivative of u";
      output Real dy[n] "The derivatives of the outputs 1 to n";
    external "C" ZR_getTable1DDerValues(table, u, derU, dy, n)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative(order=2) = table1DDer2Values, Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table1DValues\">table1DValues</a>.</p>
</html>"));
    end table1DDerValues;

    pure function table1DDerValuesOnly "First derivatives of a 1-D table's outputs at one abscissa, without a second"
      input Table1DObject table "The table";
      input Real u "The abscissa";
      input Integer n "The number of outputs";
      input Real derU "Derivative of u";
      output Real dy[n] "The derivatives of the outputs 1 to n";
    external "C" ZR_getTable1DDerValues(table, u, derU, dy, n)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table1DValuesFirstDerivative\">table1DValuesFirstDerivative</a>.</p>
</html>"));
    end table1DDerValuesOnly;

    pure function table1DDer2Values "Second derivatives of a 1-D table's outputs at one abscissa"
      input Table1DObject table "The table";
      input Real u "The abscissa";
      input Integer n "The number of outputs";
      input Real derU "Derivative of u";
      input Real der2U "Second derivative of u";
      output Real d2y[n] "The second derivatives of the outputs 1 to n";
    external "C" ZR_getTable1DDer2Values(table, u, derU, der2U, d2y, n)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table1DDerValues\">table1DDerValues</a>.</p>
</html>"));
    end table1DDer2Values;

    pure function table1DFirst "First abscissa of a 1-D table"
      input Table1DObject table "The table";
      output Real u "Its first abscissa";
    external "C" u = ZR_getTable1DUmin(table)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For the block's <code>u_min</code>.</p>
</html>"));
    end table1DFirst;

    pure function table1DLast "Last abscissa of a 1-D table"
      input Table1DObject table "The table";
      output Real u "Its last abscissa";
    external "C" u = ZR_getTable1DUmax(table)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For the block's <code>u_max</code>.</p>
</html>"));
    end table1DLast;

    pure function table2DValue "Value of a 2-D table, with two derivatives"
      input Table2DObject table "The table";
      input Real u1 "The first input";
      input Real u2 "The second input";
      output Real y "The value";
    external "C" y = ZR_getTable2DValue(table, u1, u2)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative = table2DDerivative, Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a> with a smooth kind.</p>
</html>"));
    end table2DValue;

    pure function table2DValueFirstDerivative "Value of a 2-D table, with a first derivative"
      input Table2DObject table "The table";
      input Real u1 "The first input";
      input Real u2 "The second input";
      output Real y "The value";
    external "C" y = ZR_getTable2DValue(table, u1, u2)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative = table2DDerivativeOnly, Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a> with linear segments.</p>
</html>"));
    end table2DValueFirstDerivative;

    pure function table2DValueNoDerivative "Value of a 2-D table, without derivatives"
      input Table2DObject table "The table";
      input Real u1 "The first input";
      input Real u2 "The second input";
      output Real y "The value";
    external "C" y = ZR_getTable2DValue(table, u1, u2)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>For <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a> with constant segments.</p>
</html>"));
    end table2DValueNoDerivative;

    pure function table2DDerivative "First derivative of a 2-D table, with a second"
      input Table2DObject table "The table";
      input Real u1 "The first input";
      input Real u2 "The second input";
      input Real derU1 "Derivative of u1";
      input Real derU2 "Derivative of u2";
      output Real dy "The derivative";
    external "C" dy = ZR_getTable2DDerValue(table, u1, u2, derU1, derU2)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (derivative(order=2) = table2DSecondDerivative, Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table2DValue\">table2DValue</a>.</p>
</html>"));
    end table2DDerivative;

    pure function table2DDerivativeOnly "First derivative of a 2-D table, without a second"
      input Table2DObject table "The table";
      input Real u1 "The first input";
      input Real u2 "The second input";
      input Real derU1 "Derivative of u1";
      input Real derU2 "Derivative of u2";
      output Real dy "The derivative";
    external "C" dy = ZR_getTable2DDerValue(table, u1, u2, derU1, derU2)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of
<a href=\"modelica://ZRFile.Tables.Internal.table2DValueFirstDerivative\">table2DValueFirstDerivative</a>.</p>
</html>"));
    end table2DDerivativeOnly;

    pure function table2DSecondDerivative "Second derivative of a 2-D table"
      input Table2DObject table "The table";
      input Real u1 "The first input";
      input Real u2 "The second input";
      input Real derU1 "Derivative of u1";
      input Real derU2 "Derivative of u2";
      input Real der2U1 "Second derivative of u1";
      input Real der2U2 "Second derivative of u2";
      output Real d2y "The second derivative";
    external "C" d2y = ZR_getTable2DDer2Value(table, u1, u2, derU1, derU2, der2U1, der2U2)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The derivative of <a href=\"modelica://ZRFile.Tables.Internal.table2DDerivative\">table2DDerivative</a>.</p>
</html>"));
    end table2DSecondDerivative;

    pure function table2DBounds "First and last u1 and u2 of a 2-D table"
      input Table2DObject table "The table";
      output Real uMin[2] "The first u1 and the first u2";
      output Real uMax[2] "The last u1 and the last u2";
    external "C" ZR_getTable2DBounds(table, uMin, uMax)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>The block's <code>u_min</code> (the first output, as an expression gives it) and
<code>u_max</code> (through <a href=\"modelica://ZRFile.Tables.Internal.table2DLast\">table2DLast</a>).</p>
</html>"));
    end table2DBounds;

    pure function table2DLast "Last u1 and last u2 of a 2-D table"
      input Table2DObject table "The table";
      output Real uMax[2] "The last u1 and the last u2";
    protected
      Real uMin[2] "Not used";
    algorithm
      (uMin, uMax) := table2DBounds(table);
      annotation (Documentation(info="<html>
<p>For the block's <code>u_max</code>.</p>
</html>"));
    end table2DLast;

    annotation (Documentation(info="<html>
<p>The external objects of the blocks of <a href=\"modelica://ZRFile.Tables\">Tables</a> and the
functions that interpolate them. A model uses the blocks.</p>
</html>"));
  end Internal;

  annotation (Documentation(info="<html>
<p>Blocks that interpolate measured tables read from CSV files, with the parameters of the
Modelica Standard Library's table blocks reading a file:</p>
<ul>
<li><a href=\"modelica://ZRFile.Tables.TimeTable\">TimeTable</a>: outputs of time, as
<code>Modelica.Blocks.Sources.CombiTimeTable</code>;</li>
<li><a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a>: outputs of one input, as
<code>Modelica.Blocks.Tables.CombiTable1Ds</code>;</li>
<li><a href=\"modelica://ZRFile.Tables.Table1Dv\">Table1Dv</a>: each output of its own input, as
<code>Modelica.Blocks.Tables.CombiTable1Dv</code>;</li>
<li><a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a>: one output of two inputs, as
<code>Modelica.Blocks.Tables.CombiTable2Ds</code>;</li>
<li><a href=\"modelica://ZRFile.Tables.Table2Dv\">Table2Dv</a>: each output of its own two inputs, as
<code>Modelica.Blocks.Tables.CombiTable2Dv</code>.</li>
</ul>
<p>The file is read when the simulation starts, never when the model is translated, so tables of
millions of rows translate as fast as small ones. See
<a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>.</p>
</html>"));
end Tables;
