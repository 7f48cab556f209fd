// SPDX-License-Identifier: BSD-3-Clause
within ZRFile;
package UsersGuide "How to read parameters and tables from files"
  extends Modelica.Icons.Information;

  class INIFiles "INI files"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>An INI file holds values under keys, grouped in sections:</p>
<pre>
; comment
title = Test bench drive

[motor]
inertia = 0.02        ; kg.m2
poles: 4
</pre>
<ul>
<li><code>[section]</code> starts a section. Keys before the first section, or after
<code>[]</code>, are in the default section, which the functions name with the empty string
<code>\"\"</code>. Names are matched exactly, upper and lower case included.</li>
<li><code>key = value</code> or <code>key: value</code>; the white space around the key and the
value is dropped. A key written without <code>=</code> or <code>:</code> has no value: reading it
gives <code>exist = false</code>.</li>
<li>A line that starts with <code>;</code>, <code>#</code>, <code>!</code> or <code>$</code> is a
comment. A <code>;</code> after white space starts a comment at the end of a line:
<code>a = b ;c</code> is the value <code>b</code>, but <code>a = b;c</code> is <code>b;c</code>.</li>
<li>An indented line right after a key continues it: it adds a further value under the same
key.</li>
<li>Numbers are written with <code>.</code> as the decimal separator, whatever the language of
the computer. With <code>strict = true</code> (the default) a value must be a number from its
first character to its last: <code>12abc</code> and <code>1,5</code> are errors. With
<code>strict = false</code> the longest number at the start of the value is taken, without a
message: <code>1,5</code> reads as 1. Integers are decimal and clamped to 32 bits.</li>
<li>A byte order mark at the start of a UTF-8 file is skipped.</li>
</ul>
<h4>Limits</h4>
<ul>
<li>A line holds at most 510 characters before its line end. A line of 511 or more stops loading
with an error that names the line: split the value, or shorten the comment.</li>
<li>Section names, and the key that an indented line continues, are kept to their first 49
characters: keep them shorter, or two long names that begin alike become one.</li>
</ul>
</html>"));
  end INIFiles;

  class CSVFiles "CSV files"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>A CSV file holds a table of numbers, one row a line, after a number of header lines:</p>
<pre>
time,speed,torque
0,0,0
0.5,10,1.5
</pre>
<ul>
<li>The delimiter and the quotation character are one character each (by default
<code>,</code> and <code>\"</code>). The first <code>headerLines</code> lines are skipped; every
line after them is a row, blank lines included. White space at the end of a line is dropped.</li>
<li>A blank line at the end of the file is a row too: a table of two or more columns then stops
with <code>Error in line n: Cannot read double value at column 2</code> for that row, and a table
of one column gains a last row of 0. Delete blank lines after the last row (the line end of the
last row itself is fine). The table blocks of <a href=\"modelica://ZRFile.Tables\">ZRFile.Tables</a>
skip blank lines, a last one too, and name both in their errors: the line of the file and the
row as these functions count it.</li>
<li>A byte order mark at the start of a UTF-8 file (spreadsheet programs write one when they save
\"CSV UTF-8\") is skipped; with header lines it is part of the first, skipped line.</li>
<li>A field runs to the next delimiter that is not between quotation characters. A field that
begins and ends with the quotation character is read without them.</li>
<li>An empty field (<code>1,,3</code>, or the end of <code>1,2,</code>) reads as 0.</li>
<li>A field must be a number from its first to its last character, with <code>.</code> as the
decimal separator: <code>' 7'</code> is 7, but <code>'7 '</code> and <code>1,5</code> (with the
delimiter <code>;</code>) are errors.</li>
<li>The size of the table is its number of rows and the number of fields of its first row. Rows
and columns are counted from 1, after the header lines.</li>
</ul>
<p>To read a table into a <code>Modelica.Blocks.Sources.CombiTimeTable</code>, size a parameter
matrix with <a href=\"modelica://ZRFile.readTableSize\">readTableSize</a> and fill it with
<a href=\"modelica://ZRFile.readTable\">readTable</a>, as
<a href=\"modelica://ZRFile.Examples.TableIntoCombiTimeTable\">TableIntoCombiTimeTable</a>
does.</p>
</html>"));
  end CSVFiles;

  class Severities "Missing values"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>A query for a section, key or value that the INI file does not hold returns 0, the empty
string or false with <code>exist = false</code>. The
<a href=\"modelica://ZRFile.Severity\">Severity</a> given when the file was loaded says how it is
reported:</p>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>Severity</th><th>the simulation</th></tr>
<tr><td>silent</td><td>goes on; nothing is said</td></tr>
<tr><td>message</td><td>goes on after a message</td></tr>
<tr><td>warning (the default)</td><td>goes on after a warning</td></tr>
<tr><td>error</td><td>stops with the error</td></tr>
</table>
<p>Use <code>silent</code> or <code>message</code> for optional values with a default of the
model's (test <code>exist</code>), and <code>error</code> when every value must be there. The
functions <code>readReal</code> to <code>readBoolean</code> always use <code>error</code>.</p>
</html>"));
  end Severities;

  class Errors "What the errors mean"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>An error stops the simulation with one of these texts (the file name, line and column are
filled in):</p>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>error</th><th>what happened, and what to do</th></tr>
<tr><td>Error in line -1: Cannot read from file \"f\"</td>
<td>The INI file could not be opened. Check the name and that the file is readable; name files
inside a package by a <code>modelica://</code> URI.</td></tr>
<tr><td>Error in line n: Cannot read from file \"f\"</td>
<td>Line n of the INI file is too long (511 characters or more) or a section header lacks its
<code>]</code>, or the file failed while being read. Mend that line.</td></tr>
<tr><td>Cannot read double value \"v\" of section \"s\" from file \"f\"</td>
<td>With <code>strict = true</code>, the value v is not a number from its first to its last
character (<code>int value</code> for integers). Write the number alone, with <code>.</code> as the
decimal separator, or use <code>strict = false</code>.</td></tr>
<tr><td>Cannot read section, key or value ...</td>
<td>Reported with the file's severity: the section, key or value is missing. Check the spelling,
including upper and lower case.</td></tr>
<tr><td>The value \"v\" of key \"k\" of section \"s\" from file \"f\" is not a Boolean: write true or
false, 1 or 0, yes or no, on or off</td>
<td>A Boolean is one of these eight words, in lower case (<code>of default section</code> for a key
before the first section). Reported whatever the file's severity.</td></tr>
<tr><td>Not possible to open file \"f\": reason</td>
<td>The CSV file could not be opened; the reason is the system's: <code>No such file or
directory</code> (check the name), <code>Permission denied</code> (the file may not be read),
<code>Too many levels of symbolic links</code>, and so on.</td></tr>
<tr><td>Error reading line n from file \"f\": End-Of-File reached.</td>
<td>The CSV file has fewer lines than <code>headerLines</code>.</td></tr>
<tr><td>Error reading line n from file \"f\": The file could not be read.</td>
<td>The CSV file failed while being read (a folder, a device, a disk error).</td></tr>
<tr><td>Invalid column delimiter, must be a single character. / Invalid quotation, must be a
single character.</td>
<td>Give exactly one character.</td></tr>
<tr><td>The table of file \"f\" has r rows and c columns, not the m rows and n columns that the
model was translated for: translate the model again ...</td>
<td>The file of a table sized by <code>readTableSize</code> has changed since the model was
translated: translate it again. Reading the first rows of a larger table on purpose: give
<code>readTable</code> <code>exactSize = false</code>.</td></tr>
<tr><td>Error in line n: Cannot read line from file \"f\"</td>
<td>The block asked for reaches beyond the last row: read fewer rows, or size the block with
<code>readTableSize</code>.</td></tr>
<tr><td>Error in line n: Cannot read double value at column c from file \"f\"</td>
<td>The field is not a number, or row n has fewer than c fields. Rows are counted after the
header lines (the table blocks' errors name both, the line of the file with the header lines
included and the row as counted here: <code>Error reading line n (row r of the table) from file
...</code>, see <a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>).</td></tr>
<tr><td>Invalid line number, must be greater than or equal to one. / Invalid column number, must
be greater than or equal to one.</td>
<td>The start of a block is counted from 1.</td></tr>
<tr><td>Memory allocation error</td>
<td>The computer ran out of memory while reading the file.</td></tr>
<tr><td>Failed to evaluate function: ZRFile.CSVFile.constructor (OpenModelica)</td>
<td>A value of a loaded file sizes an array or sets a structural parameter; the tool cannot load
the file while it translates. Use <code>readTableSize</code>, <code>readInteger</code> and the
other one-call functions for such values (see
<a href=\"modelica://ZRFile.UsersGuide.WhenFilesAreRead\">When files are read</a>).</td></tr>
</table>
<p>When a one-call function stops the translation, OpenModelica shows the message above followed
by <code>Failed to evaluate function</code> and the function's name.</p>
</html>"));
  end Errors;

  class Libraries "Static and shared libraries"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>The functions call two C libraries, <code>ZR_INIFile</code> and <code>ZR_CSVFile</code>, which
come in <code>Resources/Library/linux64</code> and <code>Resources/Library/win64</code> in two
forms:</p>
<ul>
<li>static archives (<code>libZR_INIFile.a</code>, <code>libZR_CSVFile.a</code>), which a tool
links into the simulation program, so that the program and an exported FMU need nothing
beside them;</li>
<li>shared libraries (<code>libZR_INIFile.so</code> on Linux, <code>ZR_INIFile.dll</code> on
Windows), for tools that load the libraries while translating or evaluating parameters.</li>
</ul>
<p>Both call the tool's own <code>ModelicaExternalC</code> functions to report messages and
errors. The Windows DLLs import them from <code>ModelicaExternalC.dll</code>, which only some
tools provide; where a tool has none, it links the static archives. On Linux, a tool that links
from <code>linux64</code> must choose the archives (<code>-Wl,-Bstatic</code>), since the folder
also holds the shared libraries. <code>Resources/Library/x86_64-linux</code> (the name FMI 3.0
gives the platform) holds the archives alone: OpenModelica links from there, and still loads the
shared libraries from <code>linux64</code> when it evaluates a function while translating. See
<a href=\"modelica://ZRFile.UsersGuide.FMUs\">Exporting FMUs</a>.</p>
</html>"));
  end Libraries;

  class FMUs "Exporting FMUs"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>An FMU exported from a model that uses ZRFile carries its own copy of the libraries' code,
linked from the static archives (OpenModelica takes them from
<code>Resources/Library/x86_64-linux</code> on Linux and from <code>win64</code> on Windows, where
the folder holds no import libraries). The FMU needs no <code>libZR_INIFile.so</code> or
<code>libZR_CSVFile.so</code> and carries none, and the libraries' messages and errors go to the
FMU's own runtime. So any number of such FMUs, exported from one release of ZRFile or from
different ones, run in one FMI host, in any order of loading and freeing: each reports through its
own runtime, and an error in one (a missing key of a file loaded with
<code>Severity.error</code>, a file that cannot be read) ends that FMU's call with an error status
while the host and the other FMUs go on. OpenModelica's FMUs print the messages on standard
output; the host's logger gets the failed call.</p>
<p>Name the files with <code>modelica://</code> URIs. OpenModelica copies into the FMU's
<code>resources</code> folder (under their absolute path on the exporting computer) the files
whose URIs it knows while it translates the model, and the FMU reads them from there wherever it
runs, after the package and the model's library are gone. Every function of ZRFile that takes a
file name resolves it in its last input, <code>path</code>, whose default the tool fills in where
the function is called; so the tool knows the URI when the model writes it in the call or in a
constant:</p>
<pre>
parameter Real gain = ZRFile.readReal(\"modelica://MyLibrary/Resources/Data/rig.ini\", \"gain\", \"a\");
parameter ZRFile.CSVFile csv = ZRFile.CSVFile(\"modelica://MyLibrary/Resources/Data/rig.csv\");
</pre>
<p>A parameter that holds the URI as it is is not known while the model is translated, so the FMU
carries no file for it; once the package is gone it stops with <code>Error in line -1: Cannot
read from file</code> or <code>Not possible to open file</code>. There, resolve the URI in the
parameter's binding, as the <a href=\"modelica://ZRFile.Examples\">Examples</a> do, or make the
parameter evaluated:</p>
<pre>
parameter String fileName = Modelica.Utilities.Files.loadResource(
  \"modelica://MyLibrary/Resources/Data/rig.ini\");
parameter String tableName = \"modelica://MyLibrary/Resources/Data/rig.csv\" annotation (Evaluate=true);
</pre>
<p>The table blocks of <a href=\"modelica://ZRFile.Tables\">Tables</a> evaluate their
<code>fileName</code> for this reason: a block given
<code>fileName = \"modelica://MyLibrary/Resources/Data/cycle.csv\"</code> makes an FMU that carries
the file and reads it from its resources.</p>
<p>An absolute file name written in the call travels the same way. Nothing makes the tool carry a
file whose name the model only knows when it runs (a name read from an INI file, say): the FMU
looks for that file on the computer that runs it.</p>
<p>A tool that links the shared libraries instead makes an FMU that carries
<code>libZR_INIFile.so</code> and needs it by that name. A process loads a library of one name
once, so two such FMUs in one host share one copy, bound to the runtime of the FMU loaded first:
the second FMU's messages and errors then go through the first one's runtime, and its first
error can end the whole host. With such a tool, have it link the archives.</p>
</html>"));
  end FMUs;

  class FileNames "File names and URIs"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>Every function that takes a file name (<a href=\"modelica://ZRFile.readReal\">readReal</a> to
<a href=\"modelica://ZRFile.readTable\">readTable</a>, and the constructors of
<a href=\"modelica://ZRFile.INIFile\">INIFile</a> and <a href=\"modelica://ZRFile.CSVFile\">CSVFile</a>)
accepts:</p>
<ul>
<li>a <code>modelica://</code> URI, <code>modelica://MyLibrary/Resources/Data/parameters.ini</code>:
a file inside a loaded package, the way to ship data with a library;</li>
<li>a <code>file://</code> URI, <code>file:///home/me/parameters.ini</code>;</li>
<li>an absolute file name;</li>
<li>a relative file name, taken from the current folder: the tool's while it translates the model
(for a value that sizes an array or sets a structural parameter), the simulation's while it
runs.</li>
</ul>
<p>The functions resolve the name with <code>Modelica.Utilities.Files.loadResource</code> themselves;
a name the model already resolved is passed on as it is. Each keeps the resolved name in its last
input, <code>path</code>: leave it to its default.</p>
<p>The table blocks of <a href=\"modelica://ZRFile.Tables\">ZRFile.Tables</a> take the same names.
Their <code>fileName</code> is fixed when the model is translated: a URI or an absolute name is
resolved then, so that an FMU carries the file in its resources; a relative name is kept as it is
and taken from the folder the simulation runs in when it starts (an FMU's: its host's folder), so
that a model translated in one folder and run in another reads the second folder's file. A file
that cannot be opened is named as the model gave it and, for a resolved name, where it was looked
for: <code>Not possible to open file \"modelica://MyLibrary/Resources/Data/cycle.csv\" (looked for
at \"/tmp/run/resources/cycle.csv\"): No such file or directory</code>; a relative name with the
folder it was looked for in.</p>
<p>A file name read from a file, an INI value that names a table for instance, is taken as it is
written: a relative one is resolved against the folder that the simulation runs in (the tool's,
for a value that sizes something), not against the folder of the INI file. Write such names as
<code>modelica://</code> URIs or absolute names when the files must be found from anywhere.</p>
</html>"));
  end FileNames;

  class WhenFilesAreRead "When files are read: translation or simulation"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>The functions <a href=\"modelica://ZRFile.readReal\">readReal</a>,
<a href=\"modelica://ZRFile.readInteger\">readInteger</a>,
<a href=\"modelica://ZRFile.readString\">readString</a>,
<a href=\"modelica://ZRFile.readBoolean\">readBoolean</a>,
<a href=\"modelica://ZRFile.readTableSize\">readTableSize</a> and
<a href=\"modelica://ZRFile.readTable\">readTable</a> open, read and close their file in one call,
which a tool can make while it translates the model. Their values may therefore size arrays and
set structural parameters:</p>
<pre>
parameter Integer cells = ZRFile.readInteger(fileName, \"cells\", \"grid\");
Real x[cells];
parameter Integer size[2] = ZRFile.readTableSize(tableFile, \",\", 1);
parameter Real table[size[1], size[2]] = ZRFile.readTable(tableFile, size[1], size[2], \",\", 1);
</pre>
<p>OpenModelica makes a call while it translates the model only when its value sizes an array or
sets a structural parameter: a missing file or value then stops the translation with the
library's message, followed by <code>Failed to evaluate function: ZRFile.readDimensionsAt</code>
or the like. Every other call is made when the simulation starts, and again at every start of the
simulation program: a missing file or value then stops the simulation at its start, and a file
edited between two runs is read as it is now.</p>
<p>A value that sized something keeps the value it had at the translation, whatever the file
says later: after the file has changed, translate the model again. The sizing pattern above says
so itself: when its file has gained or lost rows or columns since the translation,
<a href=\"modelica://ZRFile.readTable\">readTable</a> stops the simulation at its start with
<code>The table of file \"f\" has r rows and c columns, not the ... that the model was translated
for: translate the model again</code>. To read the first rows of a table that may be larger, give
it <code>exactSize = false</code>.</p>
<p>An <a href=\"modelica://ZRFile.INIFile\">INIFile</a> or a
<a href=\"modelica://ZRFile.CSVFile\">CSVFile</a> is loaded when the simulation starts and lives
as long as it: it is for many queries of one file at simulation time, in parameter bindings and in
equations evaluated at every step. Its values cannot size an array, since a tool does not load it
while it translates (OpenModelica stops with <code>Failed to evaluate function:
ZRFile.CSVFile.constructor</code>): size arrays with <code>readTableSize</code> or
<code>readInteger</code>.</p>
</html>"));
  end WhenFilesAreRead;

  class TableBlocks "Table blocks"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>The blocks of <a href=\"modelica://ZRFile.Tables\">ZRFile.Tables</a> interpolate a table read
from a CSV file: <a href=\"modelica://ZRFile.Tables.TimeTable\">TimeTable</a> over time (as
<code>Modelica.Blocks.Sources.CombiTimeTable</code>),
<a href=\"modelica://ZRFile.Tables.Table1Ds\">Table1Ds</a> over one input (as
<code>Modelica.Blocks.Tables.CombiTable1Ds</code>),
<a href=\"modelica://ZRFile.Tables.Table1Dv\">Table1Dv</a> each output over its own input (as
<code>CombiTable1Dv</code>), <a href=\"modelica://ZRFile.Tables.Table2D\">Table2D</a> over two (as
<code>CombiTable2Ds</code>) and <a href=\"modelica://ZRFile.Tables.Table2Dv\">Table2Dv</a> over n
pairs of inputs (as <code>CombiTable2Dv</code>). The file is read when the simulation starts,
never when the model is translated, and kept as reals, one table object a block.</p>
<h4>Which way to read a table</h4>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>the table</th><th>use</th></tr>
<tr><td>drives the model as a function of time or of inputs (a drive cycle, weather, a measured
characteristic, a map), of any size</td><td>a table block</td></tr>
<tr><td>a few thousand rows whose values the model needs as parameters (sizes, sums, a matrix
that sets other parameters), or an MSL block fed <code>table=...</code></td><td>a parameter matrix from
<a href=\"modelica://ZRFile.readTable\">readTable</a></td></tr>
<tr><td>read by the model's own functions at simulation time, in blocks of rows</td><td>a
<a href=\"modelica://ZRFile.CSVFile\">CSVFile</a> (see
<a href=\"modelica://ZRFile.UsersGuide.LargeTables\">Large tables</a>)</td></tr>
</table>
<h4>From the library's blocks to these</h4>
<p>The parameters have the names, meanings and defaults of the Modelica Standard Library 4.1.0's
blocks with <code>tableOnFile = true</code>: <code>fileName</code>, <code>delimiter</code>,
<code>nHeaderLines</code>, <code>columns</code>, <code>smoothness</code>,
<code>extrapolation</code>, <code>verboseRead</code>, <code>verboseExtrapolation</code> and, for
<code>TimeTable</code>, <code>timeScale</code>, <code>offset</code>, <code>startTime</code>,
<code>shiftTime</code> and <code>timeEvents</code>, with the library's enumerations
(<code>Modelica.Blocks.Types.Smoothness</code>, <code>Extrapolation</code>,
<code>TimeEvents</code>); <code>tableOnFile</code>, <code>tableName</code> and <code>table</code>
are there too, so that a model may name them. So are the variables a model reads:
<code>t_min</code>, <code>t_max</code> (times <code>timeScale</code>, not shifted),
<code>t_minScaled</code>, <code>t_maxScaled</code> (as the file gives them) and <code>nout</code>
of <code>TimeTable</code>; <code>u_min</code>, <code>u_max</code> of the others (two each for the
2-D blocks); <code>nout</code> of <code>Table1Ds</code>, <code>n</code> of the vector blocks. A
model that reads a CSV file with the library's block switches by its class name:</p>
<pre>
ZRFile.Tables.TimeTable cycle(tableOnFile = true, fileName = \"modelica://MyLibrary/Resources/Data/cycle.csv\",
  nHeaderLines = 1, columns = {2, 3},
  smoothness = Modelica.Blocks.Types.Smoothness.MonotoneContinuousDerivative1);
ZRFile.Tables.Table2D efficiency(fileName = \"modelica://MyLibrary/Resources/Data/map.csv\",
  u1 = speed, u2 = torque);
</pre>
<p><code>fileName</code> takes what the package's other functions take (see
<a href=\"modelica://ZRFile.UsersGuide.FileNames\">File names and URIs</a>): a
<code>modelica://</code> or a <code>file://</code> URI and an absolute name are resolved when the
model is translated (the file is not read then), so that an FMU exported by OpenModelica carries
the file in its resources and reads it from there; a relative name is taken from the folder the
simulation runs in, when it starts (an FMU: its host's folder), as the library's blocks take it.
The name itself is fixed at the translation: change it and translate again. The fields are read
with <code>.</code> as the decimal separator and <code>\"</code> as the quotation character; blank
lines are skipped, a blank last line too (which <code>readTable</code> and a
<code>CSVFile</code> read as a row, see <a href=\"modelica://ZRFile.UsersGuide.CSVFiles\">CSV
files</a>). <code>tableName</code> is accepted with a CSV file and not used, since a CSV file holds
one table.</p>
<p>What the library's blocks read and these do not stops the translation with a message that says
what to write instead: a <code>table</code> written in the model and <code>tableOnFile =
false</code> (write the table to a CSV file and name it as <code>fileName</code>), a MAT file and
a table of a text file in the library's own format (a <code>tableName</code> with a file that is
not <code>.csv</code>: save the table as CSV), no <code>fileName</code> at all.</p>
<h4>Columns by name, and columns of text</h4>
<p><code>TimeTable</code> and <code>Table1Ds</code> also take <code>columnNames</code>, the
alternative to <code>columns</code>: the outputs' columns named by the fields of the last header
line (blanks around a field, then a <code>\"</code> at both its ends, are not part of its name).
Given, it replaces <code>columns</code>, and the outputs follow its order:</p>
<pre>
// time;stamp;v_ref;unit;grade
// 0;2026-01-01 00:00;1;m/s;0.5
ZRFile.Tables.TimeTable drive(fileName = \"modelica://MyLibrary/Resources/Data/weather.csv\",
  delimiter = \";\", nHeaderLines = 1, columnNames = {\"v_ref\", \"grade\"});
</pre>
<p>A name the header line does not have stops the simulation with the names it has, the nearest
first: <code>Error reading line 1 from file \"f\": No column of the header line is named
\"vref\"; it has \"v_ref\", \"time\", \"grade\", \"unit\", \"stamp\".</code> A name that two
fields of the header have is an error when it is asked for, and names without a header line
(<code>nHeaderLines = 0</code>) too.</p>
<p>A block reads as numbers only the first column (time or the abscissa) and the columns it
outputs: the others may hold any text (a timestamp, a label, a unit), as above. They are still
cut by the delimiter and the quotation, so every row must still have as many fields as the
first.</p>
<h4>The options</h4>
<ul>
<li><code>smoothness</code>: <code>LinearSegments</code>, <code>ConstantSegments</code>,
<code>ContinuousDerivative</code> (Akima), <code>ModifiedContinuousDerivative</code> (the modified
Akima curve: a flat stretch stays flat, and equal secants on one side no longer decide the slope
alone), <code>MonotoneContinuousDerivative1</code> (Fritsch-Butland) and
<code>MonotoneContinuousDerivative2</code> (Steffen), computed as the library's blocks compute
them; each cubic kind is linear on a table of two rows. A grid (<code>Table2D</code>,
<code>Table2Dv</code>) takes <code>LinearSegments</code>, <code>ConstantSegments</code> and
<code>ContinuousDerivative</code> only, as the library's 2-D blocks: the others stop the
translation.</li>
<li><code>extrapolation</code>: <code>HoldLastPoint</code>, <code>LastTwoPoints</code>,
<code>Periodic</code>, <code>NoExtrapolation</code> (an input outside the table stops the
simulation).</li>
<li><code>timeEvents</code> (<code>TimeTable</code>): with <code>LinearSegments</code>, an event at
every row (<code>Always</code>, the default), at repeated times only
(<code>AtDiscontinuities</code>) or none (<code>NoTimeEvents</code>, the fastest for long tables);
<code>ConstantSegments</code> always has them and the smooth kinds none at the rows. Under
<code>Periodic</code> extrapolation every kind, the smooth ones and <code>NoTimeEvents</code>
included, has an event where a period starts again, since the curve wraps there from the table's
last row to its first.</li>
<li>Derivatives: the outputs have a first derivative (not with <code>ConstantSegments</code>) and a
second one with the smooth kinds, so that a tool may differentiate them.</li>
</ul>
<h4>Where these blocks differ from the library's, on purpose</h4>
<p>Compared with the library's blocks at every output point, the values and derivatives agree
within 1e-9 (most bit for bit) but for these, where the package gives the derivative of its own
value:</p>
<ul>
<li>At the instant a periodic time table with a cubic kind starts a period, the derivative is
that of the period starting there; the library's block takes the cubic one period too late and
may give a huge value there (-3.4e7 for a slope of 16).</li>
<li>A 2-D table under <code>HoldLastPoint</code> with one input off the grid: the derivative is
the slope of the value, 0 along the held input and the grid's slope along the other; the
library's is 0 in both.</li>
<li>Akima's surface under <code>LastTwoPoints</code> below the grid's first <code>u2</code> with
<code>u1</code> inside the grid: the second derivative is the derivative of the first; the
library's is not (its first derivatives agree with the package's, its second is off by up to
some hundreds on a smooth map).</li>
</ul>
<h4>Speed and size</h4>
<p>A model translates alike with a table of 10 rows and one of 10,000,000: the file is read when
the simulation starts. Measured with OpenModelica on a table of 1,000,000 x 3 (time 0 to 10 and
two smooth columns), <code>TimeTable</code> without time events, 1,000 output intervals (see
<code>bench/openmodelica_tables.py</code> of the project's source tree, not in the release
archive; medians of 7 runs interleaved with the standard library's, with their ranges, on a
shared machine of 15 cores with a load average of 10 to 19):</p>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>block</th><th>simulation (the executable, reading the file included)</th><th>peak memory</th></tr>
<tr><td><code>ZRFile.Tables.TimeTable</code></td><td>0.041 s (0.033 to 0.080)</td><td>31.6 MiB (31.2 to 32.0)</td></tr>
<tr><td>MSL 4.1.0 <code>CombiTimeTable(tableOnFile = true)</code></td><td>0.276 s (0.250 to 0.309)</td><td>30.0 MiB (29.8 to 30.0)</td></tr>
</table>
<p>That is 0.15 of the library's time and 1.05 of its memory, most of which is the table's 24 MB
of reals. Translating the model took 0.05 s with a table of 10 rows and 0.06 s with one of
10,000,000 (280 MB), before 0.6 and 0.5 s of C compilation, and gave the same code.</p>
<p>That is the start. Over a whole simulation the lookups count (see
<code>bench/openmodelica_runs.py</code> of the project's source tree, not in the release archive;
medians of 5 runs interleaved with the standard library's blocks, with their ranges, the same
solver steps for both; load average 18 to 50; the spreads overlap, and a figure moves by 5 to 15 % between sessions on that machine):</p>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>simulation</th><th>ZRFile.Tables</th><th>MSL 4.1.0</th><th>ratio</th></tr>
<tr><td>vehicle on a drive cycle of 1,000,000 rows x 4, <code>Always</code> (7 runs)</td><td>44.5 s (44.0 to 45.9)</td><td>45.8 s (44.9 to 46.4)</td><td>0.97</td></tr>
<tr><td>the same, <code>NoTimeEvents</code></td><td>29.8 s (29.2 to 30.7)</td><td>30.8 s (30.0 to 31.4)</td><td>0.97</td></tr>
<tr><td>building on a year of hourly weather, 8,760 x 15, <code>LinearSegments</code></td><td>0.34 s (0.32 to 0.37)</td><td>0.33 s (0.32 to 0.37)</td><td>1.03</td></tr>
<tr><td>the same, <code>ContinuousDerivative</code></td><td>0.10 s (0.09 to 0.11)</td><td>0.10 s (0.09 to 0.10)</td><td>0.95</td></tr>
<tr><td>2-D map of 50 x 50 swept by two inputs, <code>LinearSegments</code></td><td>0.48 s (0.46 to 0.54)</td><td>0.46 s (0.45 to 0.51)</td><td>1.04</td></tr>
</table>
<p>These runs were measured before the lookups answered the interval of the call before inline
and a 2-D table kept its last cell; what each lookup costs now beside the standard library's is
given in <code>docs/modelica.md</code> of the project's source tree
(<code>bench/table_lookups</code>).</p>
<p>A time table with time events takes the memory of one without, but for a bit a row that marks
its jumps: its event intervals follow from its rows.</p>
<h4>Errors</h4>
<p>A message about a field or about the fields of a row ends in one hint, when the file shows how
to mend it: the delimiter that cuts the row into numbers, a header line to skip, a decimal comma,
a byte order mark inside the file, a file saved as UTF-16. For example, a file of <code>;</code>
read with the default delimiter:</p>
<pre>
Error reading line 1 (row 1 of the table) from file \"f\": The column index 2 is out of range: the table has 1 columns.
Hint: line 1 splits by ';' into 3 numbers: read the file with delimiter = \";\".
</pre>
<p>The command-line tool shows what a block will get before a simulation: <code>zrfile table
FILE</code> with the block's options (<code>--kind time|1d|2d</code>, <code>--columns</code> or
<code>--column-names</code>, <code>--smoothness</code>, <code>--extrapolation</code>,
<code>--time-events</code>, <code>--header-lines</code>, <code>--delimiter</code>,
<code>--time-scale</code>, <code>--shift-time</code>) reads the file through the block's own
create, with its messages and hints, and prints the rows, the outputs, the bounds and the number
of time events; <code>--at X...</code> prints the outputs at the points given (with
<code>--derivatives</code> their derivatives), and <code>--plot FILE.svg</code> draws them.</p>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>error</th><th>what happened, and what to do</th></tr>
<tr><td>Assertion triggered during translation: \"tableOnFile = false is not supported ...\", \"The
parameter table is not supported ...\", \"MAT files are not read ...\", \"tableName names a table in
a text file ...\", \"No fileName given ...\", \"A grid (ZRFile.Tables.Table2D, Table2Dv) takes
smoothness ...\"</td>
<td>What the library's blocks read and these do not, or an option a grid does not take: the message
says what to write instead; the translation stops before any file is read.</td></tr>
<tr><td>Not possible to open file \"f\": reason<br>Not possible to open file \"f\" (looked for in
the folder \"d\"): reason<br>Not possible to open file \"f\" (looked for at \"p\"): reason</td>
<td>The file could not be opened when the simulation started; f is the <code>fileName</code> the
model gave. A relative name was looked for in the folder d, the one the simulation (or an FMU's
host) runs in; a URI or an absolute name that was resolved to another file was looked for at p
(in an FMU, the copy in its <code>resources</code> folder). Check the name, run from the folder that holds the file, or use a
<code>modelica://</code> URI for a file inside a library (an FMU then carries it).</td></tr>
<tr><td>Error reading file \"f\": The file holds no table rows.</td>
<td>The file is empty, or holds only its header lines and blank lines.</td></tr>
<tr><td>Error reading line n (row r of the table) from file \"f\": Field k is not a number.</td>
<td>Line n holds a field that is not a number (with <code>.</code> as the decimal separator).
The blocks give both counts: line n is the file's nth line, as an editor shows it (header lines
and blank lines included), and row r the same line counted after the header lines, as
<code>readTable</code> and a <code>CSVFile</code> count rows (see
<a href=\"modelica://ZRFile.UsersGuide.Errors\">What the errors mean</a>). A fault in the header
lines names the line alone.</td></tr>
<tr><td>Error reading line n (row r of the table) from file \"f\": Field 1 is an abscissa and must
not be NaN. / ... must not be infinite.</td>
<td>A time or abscissa reads as <code>nan</code>, <code>inf</code> or <code>-inf</code> (values
may be infinite). Finite tables looked up at finite points give finite answers, also where the
differences of their numbers overflow (abscissas -1e308 and 1e308).</td></tr>
<tr><td>Error reading line n (row r of the table) from file \"f\": The abscissa in field 1 (a) is
less than the one before it (b).</td>
<td>Time or the abscissa goes back at line n. Times may repeat (a jump) with
<code>LinearSegments</code> and <code>ConstantSegments</code> only; the abscissas of 1-D and 2-D
tables must increase.</td></tr>
<tr><td>Error reading line n (row r of the table) from file \"f\": The row has m fields, ...</td>
<td>Every row must have as many fields as the first.</td></tr>
<tr><td>Error reading line n (row r of the table) from file \"f\": The column index c is out of
range: the table has m columns.</td>
<td><code>columns</code> names a column beyond the file's; columns are counted from 1, the first
being time or the abscissa.</td></tr>
<tr><td>Error reading line n from file \"f\": No column of the header line is named \"x\"; it
has ... / The column name \"x\" is the header line's field i and field j.</td>
<td>A name of <code>columnNames</code> is not in the last header line, or is there twice: the
message lists the header's names, the nearest first.</td></tr>
<tr><td>Error reading file \"f\": The columns are asked for by name, but no header line is read to
hold the names.</td>
<td><code>columnNames</code> needs <code>nHeaderLines</code> of 1 or more: the names are those of
the last header line.</td></tr>
<tr><td>Extrapolation error: Time (=t) must be less than the last time (=T) of the table of
file \"f\". (and the like, greater or equal, for the first time; less or equal for u, u1 and u2)</td>
<td>With <code>NoExtrapolation</code>, the input left the table during the simulation: widen the
table or choose another extrapolation. A time table holds its last time only up to the event there,
as <code>CombiTimeTable</code> does: from that event on, the time is past the table, while a 1-D or
2-D table answers at its last abscissa.</td></tr>
<tr><td>The table of file \"f\" is 1 x 3: a 2-D table needs its two axes and at least one value
(2 x 2). / ... has 1 column: ...</td>
<td>The grid lacks its u1 or u2 axis or its values.</td></tr>
<tr><td>Invalid number of header lines (-1), must be zero or more. / The time scale (0) must be a
finite number greater than zero. / The start time (nan) (or shift time) must be a finite
number.</td>
<td>A parameter of the block that no table can use.</td></tr>
<tr><td>The times of the table of file \"f\" span no period (a to b), which periodic extrapolation
needs.</td>
<td>A periodic time table of two rows or more needs two times that differ (a table of one row is
one value at every time, periodic or not).</td></tr>
</table>
</html>"));
  end TableBlocks;

  class LargeTables "Large tables"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>A parameter matrix filled by <a href=\"modelica://ZRFile.readTable\">readTable</a> becomes part
of the translated model: the tool writes every element into the code it generates. That is
convenient for small tables (a <code>CombiTimeTable</code> takes the matrix as it is) and slow for
large ones. Measured in OpenModelica (see <a href=\"modelica://ZRFile.UsersGuide.Tools\">Tested
tools</a>) with <code>bench/openmodelica_scaling.py</code> (in the project's source tree, not in
the release archive), with the matrix of <code>rows</code> by 3 reals sized by
<a href=\"modelica://ZRFile.readTableSize\">readTableSize</a>: medians of five runs, with their
range, on a shared virtual machine (15 cores of an AMD EPYC) while other work ran on it (load
average 4 to 22), so read the ratios more than the seconds:</p>
<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">
<tr><th>table</th><th>translation</th><th>of which code generation</th><th>the whole
<code>simulate()</code></th></tr>
<tr><td>1,000 x 3</td><td>0.06 s (0.05 to 0.13)</td><td>0.05 s</td><td>0.6 s (0.5 to 0.9)</td></tr>
<tr><td>3,000 x 3</td><td>0.27 s (0.25 to 0.42)</td><td>0.24 s</td><td>1.0 s (0.8 to 1.2)</td></tr>
<tr><td>10,000 x 3</td><td>6.9 s (5.9 to 8.9)</td><td>6.9 s</td><td>7.9 s (6.7 to 9.7)</td></tr>
<tr><td>30,000 x 3</td><td>101 s (83 to 107)</td><td>100 s</td><td></td></tr>
</table>
<p>The time grows much faster than the table: ten times the rows of 1,000 took 75 to 120 times as
long to translate, and three times the rows of 10,000 about 20 times as long, nearly all of it
spent generating code. (The 30,000 rows come from an earlier run of five, in which 1,000 rows took
0.06 s and 10,000 rows 4.7 s.)</p>
<p>A <a href=\"modelica://ZRFile.CSVFile\">CSVFile</a> read in a function at simulation time does
not enter the translated model: loading a table of 1,000,000 x 3 values and reading all of it
took 0.12 s to 0.15 s (medians of the same two runs) of the simulation's start, and its
translation takes as long as for a table of one row.</p>
<p>A table that drives the model, over time or over inputs, belongs in a table block of
<a href=\"modelica://ZRFile.Tables\">ZRFile.Tables</a> (see
<a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>), whatever its size: the
block reads the file when the simulation starts and interpolates it as the Modelica Standard
Library's blocks do. For parameters computed from a table, keep tables of up to about 3,000 rows
(some 10,000 values) in a parameter matrix; beyond that, load the file as a <code>CSVFile</code>
and compute what the model needs from it in a function, whose arrays are sized when it runs:</p>
<pre>
function columnSums \"The sum of each of the 3 columns of a table\"
  input ZRFile.CSVFile csv;
  input Integer rows;
  output Real sums[3];
protected
  Real values[rows, 3];
algorithm
  values := ZRFile.getTable(csv, rows, 3);
  sums := {sum(values[:, j]) for j in 1:3};
end columnSums;

model LargeTable
  parameter ZRFile.CSVFile csv = ZRFile.CSVFile(\"modelica://MyLibrary/Resources/Data/large.csv\");
  parameter Integer rows = ZRFile.getTableSize(csv) \"not structural: known when the simulation starts\";
  parameter Real sums[3] = columnSums(csv, rows);
end LargeTable;
</pre>
<p>A function may equally read one block of rows at a time, with
<a href=\"modelica://ZRFile.getTable\">getTable</a> and its start, in an equation evaluated at
every step.</p>
</html>"));
  end LargeTables;

  class Tools "Tested tools"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>The package is tested with OpenModelica: omc built from its development sources of June 2026
(it gives its version as <code>-cmake</code>), with the Modelica Standard Library 4.0.0, on 64-bit
Linux. Every model of <a href=\"modelica://ZRFile.Examples\">Examples</a> and of the project's
test package, which uses each pattern of this guide, is translated and simulated there and its
results compared with its files; the errors of <a href=\"modelica://ZRFile.UsersGuide.Errors\">Errors</a>
for missing files and values, bad numbers and blocks beyond a table stop its translation or its
simulation with their texts. Two models are also linked again from the code omc generated, with
the static archives named explicitly; the simulation program of a table sized by
<code>readTableSize</code> is run again after its file was edited; and the examples' FMUs, with a
model that hands URIs to every function, exported by omc, run in an FMI host after the packages
they came from are gone (see <a href=\"modelica://ZRFile.UsersGuide.FMUs\">Exporting FMUs</a>).</p>
<p>Each block of <a href=\"modelica://ZRFile.Tables\">Tables</a>, with each smoothness and
extrapolation, is simulated beside the standard library's block fed the same matrix, on tables of
up to 1,000 rows with uneven steps; their outputs and derivatives agree within 1e-9 at every
output point (0.005 s apart) and event, over and beyond the table. A model with each block runs as
an FMU that carries its files, after its library is deleted.</p>
<p>The Windows libraries are tested under wine with a stand-in for the tool's host functions, not
in a Modelica tool.</p>
</html>"));
  end Tools;

  class License "BSD 3-Clause License"
    extends Modelica.Icons.Information;
    annotation (Documentation(info="<html>
<p>Copyright (c) 2026, The ZRFile authors. All rights reserved.</p>
<p>Redistribution and use in source and binary forms, with or without modification, are
permitted provided that the following conditions are met:</p>
<ol>
<li>Redistributions of source code must retain the above copyright notice, this list of
conditions and the following disclaimer.</li>
<li>Redistributions in binary form must reproduce the above copyright notice, this list of
conditions and the following disclaimer in the documentation and/or other materials provided
with the distribution.</li>
<li>Neither the name of the copyright holder nor the names of its contributors may be used to
endorse or promote products derived from this software without specific prior written
permission.</li>
</ol>
<p>THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\" AND ANY EXPRESS
OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY
AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR
CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL
DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,
DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY,
WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY
WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.</p>
<p>The same text is in the file <code>LICENSE</code> beside this package.</p>
</html>"));
  end License;

  annotation (DocumentationClass = true, Documentation(info="<html>
<p>ZRFile reads model parameters from INI files and tables from CSV files.</p>
<h4>Loading the package</h4>
<p>Open <code>ZRFile/package.mo</code> of the unpacked release in the tool. To load it by name
instead, put the folder that holds <code>ZRFile</code> (the unpacked <code>ZRFile-&lt;version&gt;</code>)
on the tool's library path:</p>
<ul>
<li>OpenModelica (omc and OMEdit) reads that path from the environment variable
<code>OPENMODELICALIBRARY</code> (folders separated by <code>:</code> on Linux; it takes the place of
omc's own path, so list the folder of the Modelica Standard Library in it too) or, in a script,
from <code>setModelicaPath(getModelicaPath() + \":/path/to/ZRFile-0.1.0\")</code>; then
<code>loadModel(ZRFile)</code>. It does not read a <code>MODELICAPATH</code> environment
variable. <code>loadFile(\"/path/to/ZRFile-0.1.0/ZRFile/package.mo\")</code> loads it without the
path.</li>
<li>Other tools have a library path of their own, set in their options or, in some, through the
<code>MODELICAPATH</code> environment variable: see the tool's manual.</li>
</ul>
<h4>Reading one value</h4>
<pre>
parameter String fileName = \"modelica://MyLibrary/Resources/Data/parameters.ini\";
parameter Real gain = ZRFile.readReal(fileName, \"gain\", \"controller\");
</pre>
<p>File names may be <code>modelica://</code> and <code>file://</code> URIs, absolute or relative
names (see <a href=\"modelica://ZRFile.UsersGuide.FileNames\">File names and URIs</a>).</p>
<h4>Reading many values of one file</h4>
<pre>
parameter ZRFile.INIFile ini = ZRFile.INIFile(fileName, severity = ZRFile.Severity.error);
parameter Real gain = ZRFile.getReal(ini, \"gain\", \"controller\");
parameter Integer poles = ZRFile.getInteger(ini, \"poles\", \"motor\");
</pre>
<h4>A table sized from its file</h4>
<pre>
parameter Integer size[2] = ZRFile.readTableSize(tableFile, \",\", 1);
parameter Real table[size[1], size[2]] = ZRFile.readTable(tableFile, size[1], size[2], \",\", 1);
</pre>
<p>The one-call functions may size arrays; a loaded <code>INIFile</code> or <code>CSVFile</code>
serves at simulation time (see <a href=\"modelica://ZRFile.UsersGuide.WhenFilesAreRead\">When
files are read</a>). Tables of more than a few thousand rows belong in a <code>CSVFile</code>, not in
a parameter matrix (see <a href=\"modelica://ZRFile.UsersGuide.LargeTables\">Large tables</a>).</p>
<p>Read on in <a href=\"modelica://ZRFile.UsersGuide.INIFiles\">INI files</a>,
<a href=\"modelica://ZRFile.UsersGuide.CSVFiles\">CSV files</a>,
<a href=\"modelica://ZRFile.UsersGuide.FileNames\">File names and URIs</a>,
<a href=\"modelica://ZRFile.UsersGuide.WhenFilesAreRead\">When files are read</a>,
<a href=\"modelica://ZRFile.UsersGuide.TableBlocks\">Table blocks</a>,
<a href=\"modelica://ZRFile.UsersGuide.LargeTables\">Large tables</a>,
<a href=\"modelica://ZRFile.UsersGuide.Severities\">Missing values</a>,
<a href=\"modelica://ZRFile.UsersGuide.Errors\">What the errors mean</a>,
<a href=\"modelica://ZRFile.UsersGuide.Libraries\">Static and shared libraries</a>,
<a href=\"modelica://ZRFile.UsersGuide.FMUs\">Exporting FMUs</a> and
<a href=\"modelica://ZRFile.UsersGuide.Tools\">Tested tools</a>; try the
<a href=\"modelica://ZRFile.Examples\">Examples</a>.</p>
</html>"));
end UsersGuide;
