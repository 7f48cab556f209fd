within;
package ZRFile "Model parameters from INI files and tables from CSV files"

  class INIFile "An INI file, loaded once and then queried by key and section"
    extends ExternalObject;

    function constructor "Loads an INI file"
      input String fileName "The INI file";
      input Boolean verbose = false "Print a notice when loading";
      input Integer severity = 3
        "How failed lookups are reported: 1 silent, 2 message, 4 error, otherwise warning";
      output INIFile ini "The loaded file";
    external "C" ini = ZR_createINI(fileName, verbose, severity)
      annotation (
        Include = "#include \"ZR_INIFile.h\"",
        Library = {"ZR_INIFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
    end constructor;

    function destructor "Releases an INI file"
      input INIFile ini "The loaded file";
    external "C" ZR_destroyINI(ini)
      annotation (
        Include = "#include \"ZR_INIFile.h\"",
        Library = {"ZR_INIFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
    end destructor;
  end INIFile;

  class CSVFile "A CSV table, loaded once and then read as a matrix of reals"
    extends ExternalObject;

    function constructor "Loads a CSV table"
      input String fileName "The CSV file";
      input String delimiter = "," "Field delimiter, one character";
      input String quotation = "\"" "Quotation character, one character";
      input Integer headerLines = 0 "Lines to skip before the table";
      input Boolean verbose = false "Print a notice when loading";
      output CSVFile csv "The loaded table";
    external "C" csv = ZR_createCSV(fileName, delimiter, quotation, headerLines, verbose)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
    end constructor;

    function destructor "Releases a CSV table"
      input CSVFile csv "The loaded table";
    external "C" ZR_destroyCSV(csv)
      annotation (
        Include = "#include \"ZR_CSVFile.h\"",
        Library = {"ZR_CSVFile", "ModelicaExternalC"},
        IncludeDirectory = "modelica://ZRFile/Resources/Include",
        LibraryDirectory = "modelica://ZRFile/Resources/Library");
    end destructor;
  end CSVFile;

  function getReal "The value of a key as a real"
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
  end getReal;

  function getInteger "The value of a key as an integer"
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
  end getInteger;

  function getString "The value of a key as a string"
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
  end getString;

  function getTableSize "The number of rows and of columns (fields of the first row) of a table"
    input CSVFile csv "The loaded table";
    output Integer rows "Rows after the header lines";
    output Integer columns "Fields of the first row";
  external "C" ZR_getArray2DDimensionsFromCSV(csv, rows, columns)
    annotation (
      Include = "#include \"ZR_CSVFile.h\"",
      Library = {"ZR_CSVFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
  end getTableSize;

  function getTable "A block of a table as reals; an empty field reads as 0"
    input CSVFile csv "The loaded table";
    input Integer rows "Rows to read";
    input Integer columns "Columns to read";
    input Integer start[2] = {1, 1} "First row and first column, counted from 1";
    output Real values[rows, columns] "The block, row after row";
  external "C" ZR_getDoubleArray2DFromCSV(csv, start, values, size(values, 1), size(values, 2))
    annotation (
      Include = "#include \"ZR_CSVFile.h\"",
      Library = {"ZR_CSVFile", "ModelicaExternalC"},
      IncludeDirectory = "modelica://ZRFile/Resources/Include",
      LibraryDirectory = "modelica://ZRFile/Resources/Library");
  end getTable;

  annotation (version = "0.1.0");
end ZRFile;
