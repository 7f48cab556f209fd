// SPDX-License-Identifier: BSD-3-Clause
within;
package ZRFile "Model parameters from INI files and tables from CSV files"

  type Severity = enumeration(
      silent "Say nothing",
      message "Print a message",
      warning "Print a warning",
      error "Stop with an error") "How a loaded INI file reports a missing section, key or value"
    annotation (Documentation(info="<html>
<p>Chosen when an <a href=\"modelica://ZRFile.INIFile\">INIFile</a> is loaded, it applies to every
query of that file that finds no value. The query then returns 0 (or the empty string) with
<code>exist = false</code>, after reporting with this severity; <code>Severity.error</code> stops
the simulation instead. The libraries take it as the integer 1, 2, 3 or 4, in this order.</p>
</html>"));

  class INIFile "An INI file, loaded once and then queried by key and section"
    extends ExternalObject;

    impure function constructor "Loads an INI file"
      input String fileName "The INI file"
        annotation (Dialog(loadSelector(filter="INI files (*.ini);;All files (*.*)",
          caption="Open an INI file")));
      input Boolean verbose = false "Print a notice when loading";
      input Severity severity = Severity.warning
        "How queries report a missing section, key or value";
      input String path = Modelica.Utilities.Files.loadResource(fileName)
        "The file as a local path; leave it to its default";
      output INIFile ini "The loaded file";
    external "C" ini = ZR_createINI(path, verbose, severity)
      annotation (
        Include = "#include \"ZR_INIFile.h\"",
        Library = {"ZR_INIFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>Reads the whole file once; a file that cannot be opened or read, or holds a bad line, stops
with an error that names the file and the line (see
<a href=\"modelica://ZRFile.UsersGuide.Errors\">Errors</a>).</p>
</html>"));
    end constructor;

    impure function destructor "Releases an INI file"
      input INIFile ini "The loaded file";
    external "C" ZR_destroyINI(ini)
      annotation (
        Include = "#include \"ZR_INIFile.h\"",
        Library = {"ZR_INIFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>Called by the tool when the object goes out of use; never call it yourself.</p>
</html>"));
    end destructor;

    annotation (Documentation(info="<html>
<p>Declare it as a parameter and query it with <a href=\"modelica://ZRFile.getReal\">getReal</a>,
<a href=\"modelica://ZRFile.getInteger\">getInteger</a>,
<a href=\"modelica://ZRFile.getString\">getString</a> and
<a href=\"modelica://ZRFile.getBoolean\">getBoolean</a>:</p>
<pre>
parameter ZRFile.INIFile ini = ZRFile.INIFile(fileName, severity = ZRFile.Severity.error);
parameter Real gain = ZRFile.getReal(ini, \"gain\", \"controller\");
</pre>
<p>The file is read once, however many values are asked for. What it may hold is described in
<a href=\"modelica://ZRFile.UsersGuide.INIFiles\">INI files</a>.</p>
</html>"));
  end INIFile;

  class CSVFile "A CSV table, loaded once and then read as a matrix of reals"
    extends ExternalObject;

    impure function constructor "Loads a CSV table"
      input String fileName "The CSV file"
        annotation (Dialog(loadSelector(filter="CSV files (*.csv);;Text files (*.txt);;All files (*.*)",
          caption="Open a CSV file")));
      input String delimiter = "," "Field delimiter, one character";
      input String quotation = "\"" "Quotation character, one character";
      input Integer headerLines = 0 "Lines to skip before the table";
      input Boolean verbose = false "Print a notice when loading";
      input String path = Modelica.Utilities.Files.loadResource(fileName)
        "The file as a local path; leave it to its default";
      output CSVFile csv "The loaded table";
    external "C" csv = ZR_createCSV(path, delimiter, quotation, headerLines, verbose)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>Reads the lines of the file once. Arguments that are not one character, a file that cannot be
opened or read and a file with fewer lines than <code>headerLines</code> stop with an error (see
<a href=\"modelica://ZRFile.UsersGuide.Errors\">Errors</a>). The fields are read as numbers only
when asked for.</p>
</html>"));
    end constructor;

    impure function destructor "Releases a CSV table"
      input CSVFile csv "The loaded table";
    external "C" ZR_destroyCSV(csv)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
      annotation (Documentation(info="<html>
<p>Called by the tool when the object goes out of use; never call it yourself.</p>
</html>"));
    end destructor;

    annotation (Documentation(info="<html>
<p>Declare it as a parameter and read it with <a href=\"modelica://ZRFile.getTableSize\">getTableSize</a>
and <a href=\"modelica://ZRFile.getTable\">getTable</a>:</p>
<pre>
parameter ZRFile.CSVFile csv = ZRFile.CSVFile(fileName, headerLines = 1);
parameter Integer rows = ZRFile.getTableSize(csv) \"its first output\";
parameter Real firstRows[2, 3] = ZRFile.getTable(csv, 2, 3);
</pre>
<p>To size an array from the file, use <a href=\"modelica://ZRFile.readTableSize\">readTableSize</a>
and <a href=\"modelica://ZRFile.readTable\">readTable</a>, which take the file name. What the file
may hold is described in <a href=\"modelica://ZRFile.UsersGuide.CSVFiles\">CSV files</a>.</p>
</html>"));
  end CSVFile;

  pure function getReal "The value of a key as a real"
    input INIFile ini "The loaded file";
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    input Boolean strict = true "A number followed by anything else is an error";
    output Real value "The value, or 0 when there is none";
    output Boolean exist "Whether the key has a value";
  external "C" value = ZR_getDoubleFromINI(ini, key, section, strict, exist)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>Reads the value with <code>.</code> as the decimal separator, whatever the language of the
computer. With <code>strict = false</code> the longest number at the start of the value is
taken (<code>12abc</code> gives 12); with <code>strict = true</code> such a value is an error.
A missing section, key or value gives 0 and <code>exist = false</code>, reported with the
file's <a href=\"modelica://ZRFile.Severity\">Severity</a>.</p>
</html>"));
  end getReal;

  pure function getInteger "The value of a key as an integer"
    input INIFile ini "The loaded file";
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    input Boolean strict = true "A number followed by anything else is an error";
    output Integer value "The value, or 0 when there is none";
    output Boolean exist "Whether the key has a value";
  external "C" value = ZR_getIntFromINI(ini, key, section, strict, exist)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>Reads a decimal integer; values beyond the range of 32 bits are clamped to it. With
<code>strict = true</code> anything after the number (<code>2.5</code>, <code>4 poles</code>) is
an error; otherwise the leading integer is taken. A missing value gives 0 and
<code>exist = false</code>.</p>
</html>"));
  end getInteger;

  pure function getString "The value of a key as a string"
    input INIFile ini "The loaded file";
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    output String value "The value, or the empty string when there is none";
    output Boolean exist "Whether the key has a value";
  external "C" value = ZR_getStringFromINI(ini, key, section, exist)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>The text after the separator, without the white space around it and without an inline
comment. A missing value gives the empty string and <code>exist = false</code>.</p>
</html>"));
  end getString;

  pure function getBoolean "The value of a key as a Boolean"
    input INIFile ini "The loaded file";
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    output Boolean value "The value, or false when there is none";
    output Boolean exist "Whether the key has a value";
  external "C" value = ZR_getBooleanFromINI(ini, key, section, exist)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>Reads <code>true</code>, <code>1</code>, <code>yes</code> and <code>on</code> as true,
<code>false</code>, <code>0</code>, <code>no</code> and <code>off</code> as false, written in
lower case; any other value is an error that names the file and the section. A missing value
gives false and <code>exist = false</code>.</p>
</html>"));
  end getBoolean;

  pure function getTableSize "The number of rows and of columns (fields of the first row) of a table"
    input CSVFile csv "The loaded table";
    output Integer rows "Rows after the header lines";
    output Integer columns "Fields of the first row";
  external "C" ZR_getArray2DDimensionsFromCSV(csv, rows, columns)
    annotation (
      Include = "#include \"ZR_CSVFile.h\"",
      Library = {"ZR_CSVFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>Every line after the header lines is a row, blank ones included; the number of columns is the
number of fields of the first row. A table without rows has the size 0 by 0.</p>
</html>"));
  end getTableSize;

  pure function getTable "A block of a table as reals; an empty field reads as 0"
    input CSVFile csv "The loaded table";
    input Integer rows "Rows to read";
    input Integer columns "Columns to read";
    input Integer start[2] = {1, 1} "First row and first column, counted from 1";
    output Real values[rows, columns] "The block, row after row";
  external "C" ZR_getDoubleArray2DFromCSV(csv, start, values, rows, columns)
    annotation (
      Include = "#include \"ZR_CSVFile.h\"",
      Library = {"ZR_CSVFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>Reads <code>rows</code> by <code>columns</code> fields from row <code>start[1]</code> and
column <code>start[2]</code> on. A block that reaches beyond the table, a start below 1 and a
field that is not a number stop with an error that names the row and column.</p>
</html>"));
  end getTable;

  impure function readReal "The value of a key of an INI file as a real; the file is read, queried and released"
    input String fileName "The INI file: a name or a modelica:// or file:// URI"
      annotation (Dialog(loadSelector(filter="INI files (*.ini);;All files (*.*)",
        caption="Open an INI file")));
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    input Boolean strict = true "A number followed by anything else is an error";
    input String path = Modelica.Utilities.Files.loadResource(fileName)
      "The file as a local path; leave it to its default";
    output Real value "The value";
  algorithm
    value := readRealAt(path, key, section, strict);
    annotation (Documentation(info="<html>
<p>For one value in a parameter binding: <code>parameter Real gain = ZRFile.readReal(fileName,
\"gain\", \"controller\");</code>. A missing file or value is an error. The tool may make the call
while it translates the model, so the value may also set a structural parameter. OpenModelica
makes it then only when the value sizes something or sets a structural parameter, and a missing
value stops the translation; otherwise it reads the file when the simulation starts, at every
start, and a missing value stops the simulation there (see
<a href=\"modelica://ZRFile.UsersGuide.WhenFilesAreRead\">When files are read</a>). To read many
values of one file at simulation time, load it once as an
<a href=\"modelica://ZRFile.INIFile\">INIFile</a>.</p>
</html>"));
  end readReal;

  impure function readInteger "The value of a key of an INI file as an integer; the file is read, queried and released"
    input String fileName "The INI file: a name or a modelica:// or file:// URI"
      annotation (Dialog(loadSelector(filter="INI files (*.ini);;All files (*.*)",
        caption="Open an INI file")));
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    input Boolean strict = true "A number followed by anything else is an error";
    input String path = Modelica.Utilities.Files.loadResource(fileName)
      "The file as a local path; leave it to its default";
    output Integer value "The value";
  algorithm
    value := readIntegerAt(path, key, section, strict);
    annotation (Documentation(info="<html>
<p>As <a href=\"modelica://ZRFile.readReal\">readReal</a>, for integers; a missing value is an
error. It may size an array: <code>parameter Integer n = ZRFile.readInteger(fileName, \"n\");
Real x[n];</code></p>
</html>"));
  end readInteger;

  impure function readString "The value of a key of an INI file as a string; the file is read, queried and released"
    input String fileName "The INI file: a name or a modelica:// or file:// URI"
      annotation (Dialog(loadSelector(filter="INI files (*.ini);;All files (*.*)",
        caption="Open an INI file")));
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    input String path = Modelica.Utilities.Files.loadResource(fileName)
      "The file as a local path; leave it to its default";
    output String value "The value";
  algorithm
    value := readStringAt(path, key, section);
    annotation (Documentation(info="<html>
<p>As <a href=\"modelica://ZRFile.readReal\">readReal</a>, for strings; a missing value is an
error.</p>
</html>"));
  end readString;

  impure function readBoolean "The value of a key of an INI file as a Boolean; the file is read, queried and released"
    input String fileName "The INI file: a name or a modelica:// or file:// URI"
      annotation (Dialog(loadSelector(filter="INI files (*.ini);;All files (*.*)",
        caption="Open an INI file")));
    input String key "The key";
    input String section = "" "The section; the empty string is the default section";
    input String path = Modelica.Utilities.Files.loadResource(fileName)
      "The file as a local path; leave it to its default";
    output Boolean value "The value";
  algorithm
    value := readBooleanAt(path, key, section);
    annotation (Documentation(info="<html>
<p>As <a href=\"modelica://ZRFile.readReal\">readReal</a>, for the Booleans that
<a href=\"modelica://ZRFile.getBoolean\">getBoolean</a> reads; a missing value is an error.</p>
</html>"));
  end readBoolean;

  impure function readTableSize "The number of rows and columns of a CSV table; the file is read and released"
    input String fileName "The CSV file: a name or a modelica:// or file:// URI"
      annotation (Dialog(loadSelector(filter="CSV files (*.csv);;Text files (*.txt);;All files (*.*)",
        caption="Open a CSV file")));
    input String delimiter = "," "Field delimiter, one character";
    input Integer headerLines = 0 "Lines to skip before the table";
    input String quotation = "\"" "Quotation character, one character";
    input String path = Modelica.Utilities.Files.loadResource(fileName)
      "The file as a local path; leave it to its default";
    output Integer dimensions[2] "Rows after the header lines, and fields of the first row";
  algorithm
    (dimensions[1], dimensions[2]) := readDimensionsAt(path, delimiter, quotation, headerLines);
    annotation (Documentation(info="<html>
<p>Sizes a parameter array from its file, when the model is translated:</p>
<pre>
parameter Integer size[2] = ZRFile.readTableSize(fileName, \",\", 1);
parameter Real table[size[1], size[2]] = ZRFile.readTable(fileName, size[1], size[2], \",\", 1);
</pre>
<p>The size is fixed then: after the file has gained or lost rows or columns, translate the model
again (<a href=\"modelica://ZRFile.readTable\">readTable</a> stops the old simulation program with
a message that says so).</p>
</html>"));
  end readTableSize;

  impure function readTable "A CSV table as a matrix of reals; the file is read and released"
    input String fileName "The CSV file: a name or a modelica:// or file:// URI"
      annotation (Dialog(loadSelector(filter="CSV files (*.csv);;Text files (*.txt);;All files (*.*)",
        caption="Open a CSV file")));
    input Integer rows "Rows to read, from the first on";
    input Integer columns "Columns to read, from the first on";
    input String delimiter = "," "Field delimiter, one character";
    input Integer headerLines = 0 "Lines to skip before the table";
    input String quotation = "\"" "Quotation character, one character";
    input Boolean exactSize = true
      "The table must have rows rows and columns columns; false reads the first ones of a larger table";
    input String path = Modelica.Utilities.Files.loadResource(fileName)
      "The file as a local path; leave it to its default";
    output Real values[rows, columns] "The table, row after row";
  protected
    Integer size[2] "Rows and columns of the file's table, as it is now";
  algorithm
    if exactSize then
      // rows and columns are mostly the file's size when the model was translated: a file
      // edited since then must not be read by its first rows, or fail on rows it no longer has.
      (size[1], size[2]) := readDimensionsAt(path, delimiter, quotation, headerLines);
      assert(size[1] == rows and size[2] == columns, "The table of file \"" + path + "\" has "
        + String(size[1]) + " rows and " + String(size[2]) + " columns, not the " + String(rows)
        + " rows and " + String(columns) + " columns that the model was translated for: translate"
        + " the model again (or read the first rows and columns of a larger table with exactSize = false)");
    end if;
    values := readBlockAt(path, delimiter, quotation, headerLines, {1, 1}, rows, columns);
    annotation (Documentation(info="<html>
<p>Reads the whole table, of <code>rows</code> by <code>columns</code> fields, sized by
<a href=\"modelica://ZRFile.readTableSize\">readTableSize</a>. An empty field reads as 0.</p>
<p>A table of another size stops with an error that gives both sizes. A model sized from the file
when it was translated keeps that size: after the file has gained or lost rows or columns, the
model must be translated again, and running the old simulation program stops with this error
instead of reading part of the table. With <code>exactSize = false</code> the function reads the
first <code>rows</code> by <code>columns</code> fields of a table that may be larger.</p>
</html>"));
  end readTable;

protected
  // The one-call entry points take a local path: the public functions resolve URIs first, since
  // an external call passes its arguments as they are.
  impure function readRealAt "The value of a key of an INI file as a real; the file is read and released"
    input String path "The INI file as a local path";
    input String key "The key";
    input String section "The section";
    input Boolean strict "A number followed by anything else is an error";
    output Real value "The value";
  external "C" value = ZR_readDoubleFromINI(path, key, section, strict)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.readReal\">readReal</a> returns, from a local path.</p>
</html>"));
  end readRealAt;

  impure function readIntegerAt "The value of a key of an INI file as an integer; the file is read and released"
    input String path "The INI file as a local path";
    input String key "The key";
    input String section "The section";
    input Boolean strict "A number followed by anything else is an error";
    output Integer value "The value";
  external "C" value = ZR_readIntFromINI(path, key, section, strict)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.readInteger\">readInteger</a> returns, from a local path.</p>
</html>"));
  end readIntegerAt;

  impure function readStringAt "The value of a key of an INI file as a string; the file is read and released"
    input String path "The INI file as a local path";
    input String key "The key";
    input String section "The section";
    output String value "The value";
  external "C" value = ZR_readStringFromINI(path, key, section)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.readString\">readString</a> returns, from a local path.</p>
</html>"));
  end readStringAt;

  impure function readDimensionsAt "The size of a CSV table; the file is read and released"
    input String path "The CSV file as a local path";
    input String delimiter "Field delimiter, one character";
    input String quotation "Quotation character, one character";
    input Integer headerLines "Lines to skip before the table";
    output Integer rows "Rows after the header lines";
    output Integer columns "Fields of the first row";
  external "C" ZR_readArray2DDimensionsFromCSV(path, delimiter, quotation, headerLines, rows,
    columns)
    annotation (
      Include = "#include \"ZR_CSVFile.h\"",
      Library = {"ZR_CSVFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.readTableSize\">readTableSize</a> returns, as two outputs,
from a local path.</p>
</html>"));
  end readDimensionsAt;

  impure function readBlockAt "A block of a CSV table as reals; the file is read and released"
    input String path "The CSV file as a local path";
    input String delimiter "Field delimiter, one character";
    input String quotation "Quotation character, one character";
    input Integer headerLines "Lines to skip before the table";
    input Integer start[2] "First row and first column, counted from 1";
    input Integer rows "Rows to read";
    input Integer columns "Columns to read";
    output Real values[rows, columns] "The block, row after row";
  external "C" ZR_readDoubleArray2DFromCSV(path, delimiter, quotation, headerLines, start,
    values, rows, columns)
    annotation (
      Include = "#include \"ZR_CSVFile.h\"",
      Library = {"ZR_CSVFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.readTable\">readTable</a> reads, from any start and a local
path.</p>
</html>"));
  end readBlockAt;

  impure function readBooleanAt "The value of a key of an INI file as a Boolean; the file is read and released"
    input String path "The INI file as a local path";
    input String key "The key";
    input String section "The section";
    output Boolean value "The value";
  external "C" value = ZR_readBooleanFromINI(path, key, section)
    annotation (
      Include = "#include \"ZR_INIFile.h\"",
      Library = {"ZR_INIFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
    annotation (Documentation(info="<html>
<p>What <a href=\"modelica://ZRFile.readBoolean\">readBoolean</a> returns, from a local path.</p>
</html>"));
  end readBooleanAt;

  annotation (
    version = "0.1.0",
    uses(Modelica(version = "4.0.0")),
    Documentation(info="<html>
<p>Parameters from INI files and tables from CSV files, read by two small C libraries that come
with the package for Linux and Windows (64-bit), as shared libraries and as static archives.</p>
<ul>
<li><a href=\"modelica://ZRFile.INIFile\">INIFile</a> loads an INI file once;
<a href=\"modelica://ZRFile.getReal\">getReal</a>, <a href=\"modelica://ZRFile.getInteger\">getInteger</a>,
<a href=\"modelica://ZRFile.getString\">getString</a> and <a href=\"modelica://ZRFile.getBoolean\">getBoolean</a>
read its values by key and section.</li>
<li><a href=\"modelica://ZRFile.CSVFile\">CSVFile</a> loads a delimited table once;
<a href=\"modelica://ZRFile.getTableSize\">getTableSize</a> and <a href=\"modelica://ZRFile.getTable\">getTable</a>
read its size and any block of it as reals.</li>
<li><a href=\"modelica://ZRFile.readReal\">readReal</a>, <a href=\"modelica://ZRFile.readInteger\">readInteger</a>,
<a href=\"modelica://ZRFile.readString\">readString</a>, <a href=\"modelica://ZRFile.readBoolean\">readBoolean</a>,
<a href=\"modelica://ZRFile.readTableSize\">readTableSize</a> and <a href=\"modelica://ZRFile.readTable\">readTable</a>
open, read and close in one call, for parameter bindings and for arrays sized from their file.</li>
<li><a href=\"modelica://ZRFile.Tables\">Tables</a>: <code>TimeTable</code>, <code>Table1Ds</code> and
<code>Table2D</code> interpolate tables of any size read from CSV files when the simulation starts,
as the Modelica Standard Library's table blocks do.</li>
</ul>
<p>Start with the <a href=\"modelica://ZRFile.UsersGuide\">UsersGuide</a> and the
<a href=\"modelica://ZRFile.Examples\">Examples</a>, whose files are in
<code>Resources/Data</code>.</p>
<p>Licensed under the BSD 3-Clause License: see
<a href=\"modelica://ZRFile.UsersGuide.License\">License</a>.</p>
</html>"));
end ZRFile;
