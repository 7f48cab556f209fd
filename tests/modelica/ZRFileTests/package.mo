// SPDX-License-Identifier: BSD-3-Clause
within;
package ZRFileTests "Models written as a model author writes them, each using ZRFile one way"
  extends Modelica.Icons.Package;

  constant String grid = "modelica://ZRFileTests/Resources/Data/grid.ini" "Settings of a grid";
  constant String headerTable = "modelica://ZRFileTests/Resources/Data/header.csv"
    "A table under one header line, delimited by commas";
  constant String semicolonTable = "modelica://ZRFileTests/Resources/Data/semicolon.csv"
    "A table under one header line, delimited by semicolons, with quoted fields";
  constant String sizedTable = "modelica://ZRFileTests/Resources/Data/sized.csv"
    "A table under one header line, which the omc check edits between runs of the simulation";
  constant String utf8Table = "modelica://ZRFileTests/Resources/Data/utf8.csv"
    "A table saved as CSV UTF-8 by a spreadsheet program: a byte order mark, no header line";

  model ArrayFromTable "A parameter matrix sized and filled from a CSV file with a header line"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(headerTable, ",", 1) "Rows and columns";
    parameter Real table[size[1], size[2]] = ZRFile.readTable(headerTable, size[1], size[2], ",", 1)
      "The whole table";
    Real sumOfForces(start=0, fixed=true) "Grows by the sum of the last column each second";
  equation
    der(sumOfForces) = sum(table[:, size[2]]);
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>The matrix takes the size of the file when the model is translated.</p>
</html>"));
  end ArrayFromTable;

  model TableSizedAtTranslation "The sizing pattern of the UsersGuide, and a read of the first rows"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(sizedTable, ",", 1) "Rows and columns";
    parameter Real table[size[1], size[2]] = ZRFile.readTable(sizedTable, size[1], size[2], ",", 1)
      "The whole table, as large as when the model was translated";
    parameter Real firstRows[2, 1] = ZRFile.readTable(sizedTable, 2, 1, ",", 1, exactSize=false)
      "The first two rows of the first column, of a table that may be larger";
    Real y "Grows with the last position";
  equation
    y = table[size[1], 2]*time;
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>The omc check runs the simulation program again after adding a row, a column or removing a
row of the file: <code>table</code> then stops with the message to translate again.</p>
</html>"));
  end TableSizedAtTranslation;

  model UTF8Table "A CSV file that starts with a byte order mark, read in one call and as a handle"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(utf8Table) "Rows and columns";
    parameter Real table[size[1], size[2]] = ZRFile.readTable(utf8Table, size[1], size[2])
      "The whole table";
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile(utf8Table) "The table, loaded once";
    parameter Real first[1, 1] = ZRFile.getTable(csv, 1, 1) "Its first field";
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>The mark is no part of the first field.</p>
</html>"));
  end UTF8Table;

  model CombiTimeTableFromTable "A CombiTimeTable sized from a CSV file delimited by semicolons"
    extends Modelica.Icons.Example;
    parameter Integer size[2] = ZRFile.readTableSize(semicolonTable, ";", 1) "Rows and columns";
    Modelica.Blocks.Sources.CombiTimeTable measured(
      table=ZRFile.readTable(semicolonTable, size[1], size[2], ";", 1),
      columns=2:size[2],
      smoothness=Modelica.Blocks.Types.Smoothness.LinearSegments,
      extrapolation=Modelica.Blocks.Types.Extrapolation.HoldLastPoint) "Flow and level over time";
    annotation (experiment(StopTime=6, Interval=0.25), Documentation(info="<html>
<p>The table binding of the block is read from the file; its columns follow the file's.</p>
</html>"));
  end CombiTimeTableFromTable;

  model StructureFromINI "An Integer of an INI file sizes an array; a Boolean chooses an equation"
    extends Modelica.Icons.Example;
    parameter Integer cells = ZRFile.readInteger(grid, "cells", "grid") "Number of cells";
    parameter Boolean damped = ZRFile.readBoolean(grid, "damped", "grid") "Whether the cells decay";
    parameter Integer nameLength = Modelica.Utilities.Strings.length(ZRFile.readString(grid, "name", "grid"))
      "Characters of the grid's name";
    parameter Real spacing = ZRFile.readReal(grid, "spacing", "grid") "Distance between cells";
    Real x[cells](each start=1, each fixed=true) "One state per cell";
  equation
    for i in 1:cells loop
      der(x[i]) = if damped then -i*spacing*x[i] else i*spacing;
    end for;
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>The number of states is the file's, fixed when the model is translated.</p>
</html>"));
  end StructureFromINI;

  record Source "Parameters of a source"
    extends Modelica.Icons.Record;
    parameter Real gain "Gain";
    parameter Real offset "Offset";
    parameter Integer cells "Cells fed";
    annotation (Documentation(info="<html>
<p>Filled from an INI file by <a href=\"modelica://ZRFileTests.RecordFromINI\">RecordFromINI</a>.</p>
</html>"));
  end Source;

  model RecordFromINI "Parameters of an INI file into a record, one call each"
    extends Modelica.Icons.Example;
    parameter Source source(
      gain=ZRFile.readReal(grid, "gain", "source"),
      offset=ZRFile.readReal(grid, "offset", "source"),
      cells=ZRFile.readInteger(grid, "cells", "grid")) "The source, as the file describes it";
    Real y "Output of the source";
  equation
    y = source.offset + source.gain*source.cells*time;
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>Each value is read with the one-call functions.</p>
</html>"));
  end RecordFromINI;

  model HandleObjects "An INIFile and a CSVFile, loaded once and queried at simulation time"
    extends Modelica.Icons.Example;
    parameter ZRFile.INIFile ini = ZRFile.INIFile(grid, severity=ZRFile.Severity.error) "The settings";
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile(headerTable, headerLines=1) "The table";
    parameter Real gain = ZRFile.getReal(ini, "gain", "source") "A real";
    parameter Integer cells = ZRFile.getInteger(ini, "cells", "grid") "An integer";
    parameter Boolean damped = ZRFile.getBoolean(ini, "damped", "grid") "A Boolean";
    parameter Integer titleLength = Modelica.Utilities.Strings.length(ZRFile.getString(ini, "title"))
      "Characters of the title, in the default section";
    parameter Integer rows = ZRFile.getTableSize(csv) "Rows of the table";
    parameter Real corner[2, 2] = ZRFile.getTable(csv, 2, 2, {2, 2}) "Rows 2 and 3 of columns 2 and 3";
    Real y "Queried in an equation, at every step";
  equation
    y = ZRFile.getReal(ini, "offset", "source")*time;
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>The handles live as long as the simulation.</p>
</html>"));
  end HandleObjects;

  model MissingValues "Missing keys of files loaded with each severity that lets the simulation go on"
    extends Modelica.Icons.Example;
    parameter ZRFile.INIFile silent = ZRFile.INIFile(grid, severity=ZRFile.Severity.silent) "Says nothing";
    parameter ZRFile.INIFile message = ZRFile.INIFile(grid, severity=ZRFile.Severity.message)
      "Prints a message";
    parameter ZRFile.INIFile warning = ZRFile.INIFile(grid, severity=ZRFile.Severity.warning)
      "Prints a warning";
    parameter Real silentValue = ZRFile.getReal(silent, "absent_silent", "grid") "0";
    parameter Real messageValue = ZRFile.getReal(message, "absent_message", "grid") "0";
    parameter Integer warningValue = ZRFile.getInteger(warning, "absent_warning", "nowhere") "0";
    parameter Real found = ZRFile.getReal(silent, "spacing", "grid") "A value that is there";
    parameter Boolean silentExists = hasValue(silent, "absent_silent", "grid") "false";
    parameter Boolean foundExists = hasValue(silent, "spacing", "grid") "true";
    Real y "Uses the values found";
  equation
    y = if foundExists and not silentExists then found*time else -1;
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>Every missing value reads as 0 and the simulation runs to its end.</p>
</html>"));
  end MissingValues;

  function hasValue "Whether a key of a loaded INI file has a value"
    extends Modelica.Icons.Function;
    input ZRFile.INIFile ini "The loaded file";
    input String key "The key";
    input String section "The section";
    output Boolean exist "Whether the key has a value";
  algorithm
    (, exist) := ZRFile.getString(ini, key, section);
    annotation (Documentation(info="<html>
<p>The second output of <a href=\"modelica://ZRFile.getString\">getString</a>.</p>
</html>"));
  end hasValue;

  model URIs "File names as modelica:// and file:// URIs, for every function that takes one"
    extends Modelica.Icons.Example;
    parameter String gridFile = "file://" + Modelica.Utilities.Files.loadResource(grid)
      "A file:// URI of the settings";
    parameter String tableFile = "file://" + Modelica.Utilities.Files.loadResource(headerTable)
      "A file:// URI of the table";
    parameter Integer size[2] = ZRFile.readTableSize(tableFile, ",", 1) "Rows and columns";
    parameter Real table[size[1], size[2]] = ZRFile.readTable(tableFile, size[1], size[2], ",", 1)
      "The table";
    parameter Real gain = ZRFile.readReal(gridFile, "gain", "source") "From a file:// URI";
    parameter ZRFile.INIFile ini = ZRFile.INIFile(gridFile) "Loaded from a file:// URI";
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile(tableFile, headerLines=1) "Loaded from a file:// URI";
    parameter Real offset = ZRFile.getReal(ini, "offset", "source") "From the handle";
    parameter Real lastForce[1, 1] = ZRFile.getTable(csv, 1, 1, {size[1], size[2]}) "From the handle";
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>The modelica:// URIs are in the other models.</p>
</html>"));
  end URIs;

  model RelativeNames "File names relative to the current folder"
    extends Modelica.Icons.Example;
    parameter Integer cells = ZRFile.readInteger("relative/grid.ini", "cells", "grid") "Number of cells";
    parameter ZRFile.CSVFile csv = ZRFile.CSVFile("relative/header.csv", headerLines=1) "The table";
    parameter Real firstPosition[1, 1] = ZRFile.getTable(csv, 1, 1, {1, 2}) "From the handle";
    Real x[cells](each start=0, each fixed=true) "One state per cell";
  equation
    der(x) = ones(cells);
    annotation (experiment(StopTime=1), Documentation(info="<html>
<p>Translated and simulated in a folder that holds <code>relative/grid.ini</code> and
<code>relative/header.csv</code>.</p>
</html>"));
  end RelativeNames;

  package Failures "Models that must stop with the library's message"
    extends Modelica.Icons.Package;

    model MissingTable "A table that is not there sizes an array"
      parameter Integer size[2] = ZRFile.readTableSize("modelica://ZRFileTests/Resources/Data/absent.csv")
        "Rows and columns";
      parameter Real table[size[1], size[2]] = ZRFile.readTable(
        "modelica://ZRFileTests/Resources/Data/absent.csv", size[1], size[2]) "The table";
      annotation (Documentation(info="<html><p>Stops the translation.</p></html>"));
    end MissingTable;

    model MissingSettings "An INI file that is not there sizes an array"
      parameter Integer cells = ZRFile.readInteger("modelica://ZRFileTests/Resources/Data/absent.ini", "cells")
        "Number of cells";
      Real x[cells] = ones(cells) "One per cell";
      annotation (Documentation(info="<html><p>Stops the translation.</p></html>"));
    end MissingSettings;

    model MissingSettingsAtSimulation "An INI file that is not there, loaded as a handle"
      parameter ZRFile.INIFile ini = ZRFile.INIFile("modelica://ZRFileTests/Resources/Data/absent.ini")
        "The settings";
      parameter Real gain = ZRFile.getReal(ini, "gain", "source") "A real";
      annotation (Documentation(info="<html><p>Stops the simulation.</p></html>"));
    end MissingSettingsAtSimulation;

    model MissingKey "A key that is not there, read in one call"
      parameter Integer cells = ZRFile.readInteger(grid, "rows", "grid") "Number of cells";
      Real x[cells] = ones(cells) "One per cell";
      annotation (Documentation(info="<html><p>Stops the translation.</p></html>"));
    end MissingKey;

    model MissingKeyAtSimulation "A key that is not there, of a handle loaded with Severity.error"
      parameter ZRFile.INIFile ini = ZRFile.INIFile(grid, severity=ZRFile.Severity.error) "The settings";
      parameter Real gain = ZRFile.getReal(ini, "gain", "grid") "Not in that section";
      annotation (Documentation(info="<html><p>Stops the simulation.</p></html>"));
    end MissingKeyAtSimulation;

    model BadNumber "A value that is not a number, read strictly"
      parameter Real spacing = ZRFile.readReal(grid, "bad_number", "grid") "12abc";
      annotation (Documentation(info="<html><p>Stops the simulation.</p></html>"));
    end BadNumber;

    model BadBoolean "A value that is not a Boolean"
      parameter Boolean damped = ZRFile.readBoolean(grid, "bad_boolean", "grid") "maybe";
      Real x = if damped then 1 else 0 "Chosen by the value";
      annotation (Documentation(info="<html><p>Stops the translation or the simulation.</p></html>"));
    end BadBoolean;

    model BadBooleanOfHandle "A value that is not a Boolean, of a handle that reports nothing"
      parameter ZRFile.INIFile ini = ZRFile.INIFile(grid, severity=ZRFile.Severity.silent) "The settings";
      parameter Boolean damped = ZRFile.getBoolean(ini, "bad_boolean", "grid") "maybe";
      annotation (Documentation(info="<html><p>Stops the simulation whatever the severity.</p></html>"));
    end BadBooleanOfHandle;

    model MissingKeyOfValue "A key that is not there, read in one call for a value that sizes nothing"
      parameter Real gain = ZRFile.readReal(grid, "gain", "grid") "Not in that section";
      annotation (Documentation(info="<html><p>Stops the simulation, at its start.</p></html>"));
    end MissingKeyOfValue;

    model BlockBeyondTable "One row more than the table holds, read in one call as the first rows"
      parameter Integer size[2] = ZRFile.readTableSize(headerTable, ",", 1) "Rows and columns";
      parameter Real table[size[1] + 1, size[2]] = ZRFile.readTable(headerTable, size[1] + 1, size[2], ",", 1,
        exactSize=false) "One row too many";
      annotation (Documentation(info="<html><p>Stops the simulation.</p></html>"));
    end BlockBeyondTable;

    model BlockBeyondTableOfHandle "A block that reaches past the last column, of a handle"
      parameter ZRFile.CSVFile csv = ZRFile.CSVFile(headerTable, headerLines=1) "The table";
      parameter Real beyond[1, 2] = ZRFile.getTable(csv, 1, 2, {1, 3}) "Columns 3 and 4";
      annotation (Documentation(info="<html><p>Stops the simulation.</p></html>"));
    end BlockBeyondTableOfHandle;

    annotation (Documentation(info="<html>
<p>Each model stops with the message of the library that
<code>tests/modelica/check_openmodelica.py</code> expects.</p>
</html>"));
  end Failures;

  annotation (uses(Modelica(version="4.0.0"), ZRFile(version="0.1.0")), Documentation(info="<html>
<p>The patterns of the ZRFile UsersGuide, as a model author writes them, with small files in
<code>Resources/Data</code>. <code>tests/modelica/check_openmodelica.py</code> translates and
simulates every model and compares the results with the files.</p>
</html>"));
end ZRFileTests;
