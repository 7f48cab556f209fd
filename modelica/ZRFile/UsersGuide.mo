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
<code>strict = false</code> the longest number at the start of the value is taken. Integers are
decimal and clamped to 32 bits.</li>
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
<td>The INI file could not be opened. Check the name and that the file is readable; use
<code>Modelica.Utilities.Files.loadResource</code> for files inside a package.</td></tr>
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
<tr><td>Error in line n: Cannot read line from file \"f\"</td>
<td>The block asked for reaches beyond the last row: read fewer rows, or size the block with
<code>readTableSize</code>.</td></tr>
<tr><td>Error in line n: Cannot read double value at column c from file \"f\"</td>
<td>The field is not a number, or row n has fewer than c fields. Rows are counted after the
header lines.</td></tr>
<tr><td>Invalid line number, must be greater than or equal to one. / Invalid column number, must
be greater than or equal to one.</td>
<td>The start of a block is counted from 1.</td></tr>
<tr><td>Memory allocation error</td>
<td>The computer ran out of memory while reading the file.</td></tr>
</table>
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
must choose the archives (<code>-Wl,-Bstatic</code>), since the folder also holds the shared
libraries.</p>
</html>"));
  end Libraries;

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
<h4>Reading one value</h4>
<pre>
parameter String fileName = Modelica.Utilities.Files.loadResource(\"modelica://MyLibrary/Resources/Data/parameters.ini\");
parameter Real gain = ZRFile.readReal(fileName, \"gain\", \"controller\");
</pre>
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
<p>Read on in <a href=\"modelica://ZRFile.UsersGuide.INIFiles\">INI files</a>,
<a href=\"modelica://ZRFile.UsersGuide.CSVFiles\">CSV files</a>,
<a href=\"modelica://ZRFile.UsersGuide.Severities\">Missing values</a>,
<a href=\"modelica://ZRFile.UsersGuide.Errors\">What the errors mean</a> and
<a href=\"modelica://ZRFile.UsersGuide.Libraries\">Static and shared libraries</a>; try the
<a href=\"modelica://ZRFile.Examples\">Examples</a>.</p>
</html>"));
end UsersGuide;
