// SPDX-License-Identifier: BSD-3-Clause
// Every error path, left the way real hosts leave: by longjmp, with no destructor run in between.
// Each path must have released what it allocated before raising, and leave the registry intact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "csv_test_support.h"
#include "failing_allocator.h"
#include "libraries_under_test.h"
#include "longjmp_host.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

using zrtest::printToString;

// What a raising call works on; plain pointers only, since the call's frame is jumped over.
struct Subject {
    // Points into a std::string of the test that builds the subject, so that string has to outlive
    // the call.
    const char *path;
    // Made before allocations are counted, so that only the raising call is measured; null where
    // the call is itself a create or a one-call read.
    void *handle;
    const void *arguments;  // what a one-call read is asked, or none
};

struct ErrorPath {
    const char *name;
    const char *content;  // written to the subject's file; none for no file
    // Receives the Subject as a void pointer. Its frame is left by longjmp, so it may hold only
    // objects without destructors, such as the int and int[2] locals of the calls below.
    zrtest::RaisingCall call;
    // Used as a format even where the text names no file: the path argument is then ignored. A
    // literal percent sign in the text would have to be doubled.
    const char *expected;  // printf format of the error text, with the path as its argument
};

// The returned handle is dropped, since a create that raises returns none. If it did succeed, the
// error comparison would fail for want of a text.
void createIni(void *context) { ZR_createINI(static_cast<Subject *>(context)->path, 1, 3); }

// The 1 asks for strict reading, and the sample's text = abc is no number at all.
void strictDouble(void *context)
{
    int exist = 0;
    ZR_getDoubleFromINI(static_cast<Subject *>(context)->handle, "text", "s", 1, &exist);
}

// The value 1.5 is a number but no integer, so the strict read has to refuse it and not cut it
// down to 1.
void strictInt(void *context)
{
    int exist = 0;
    ZR_getIntFromINI(static_cast<Subject *>(context)->handle, "real", "s", 1, &exist);
}

void notBoolean(void *context)
{
    int exist = 0;
    ZR_getBooleanFromINI(static_cast<Subject *>(context)->handle, "text", "s", &exist);
}

// Strict is 0 here and in the next function, so the error can only come from the lookup. It relies
// on a handle opened by createSevereIni.
void severeMissingSection(void *context)
{
    int exist = 0;
    ZR_getDoubleFromINI(static_cast<Subject *>(context)->handle, "k", "nowhere", 0, &exist);
}

void severeMissingKey(void *context)
{
    int exist = 0;
    ZR_getIntFromINI(static_cast<Subject *>(context)->handle, "nokey", "", 0, &exist);
}

// The key flag stands in section s without an equals sign: the section and the key are found, and
// only the value is missing.
void severeMissingValue(void *context)
{
    int exist = 0;
    ZR_getStringFromINI(static_cast<Subject *>(context)->handle, "flag", "s", &exist);
}

// The third line is 7 + 600 = 607 characters long and follows a section and a good key, so the
// load fails with entries already read. It is defined before kIniPaths, which takes its c_str()
// during static initialization.
const std::string kOverlongIni = "[a]\nk = 1\nlong = " + std::string(600, 'x') + "\n";
// One file serves every lookup path: text is neither a number nor a Boolean, real is no integer,
// and flag has no value. Changing a line here changes the expected texts below.
constexpr const char *kGoodIni = "top = 1\n[s]\ntext = abc\nreal = 1.5\nflag\n";

// The rows that call createIni fail while loading their own content; the others load kGoodIni
// first and fail in the lookup. IniErrorPath tells them apart by the call.
const ErrorPath kIniPaths[] = {
    {"MissingFile", nullptr, createIni, "Error in line -1: Cannot read from file \"%s\"\n"},
    {"HeaderWithoutBracket", "a = 1\n[b]\nc = 2\n[broken\n", createIni,
     "Error in line 4: Cannot read from file \"%s\"\n"},
    {"OverlongLine", kOverlongIni.c_str(), createIni,
     "Error in line 3: Cannot read from file \"%s\"\n"},
    {"StrictDouble", kGoodIni, strictDouble,
     "Cannot read double value \"abc\" of section \"s\" from file \"%s\"\n"},
    {"StrictInt", kGoodIni, strictInt,
     "Cannot read int value \"1.5\" of section \"s\" from file \"%s\"\n"},
    {"NotBoolean", kGoodIni, notBoolean,
     "The value \"abc\" of key \"text\" of section \"s\" from file \"%s\" is not a Boolean: write "
     "true or false, 1 or 0, yes or no, on or off\n"},
    {"SevereMissingSection", kGoodIni, severeMissingSection,
     "Cannot read section \"nowhere\" from file \"%s\"\n"},
    {"SevereMissingKey", kGoodIni, severeMissingKey,
     "Cannot read key \"nokey\" of default section from file \"%s\"\n"},
    {"SevereMissingValue", kGoodIni, severeMissingValue,
     "Cannot read value for key \"flag\" of section \"s\" from file \"%s\"\n"},
};

// Test names print a path's name (instead of its bytes, padding included).
void PrintTo(const ErrorPath &path, std::ostream *out) { *out << path.name; }

// Runs one error path with a live witness handle of the same library beside it.
void checkErrorPath(const zrtest::LibraryUnderTest &library, const ErrorPath &path,
                    void *(*createSubject)(const char *path), const void *arguments = nullptr)
{
    zrtest::TempFolder folder;
    // Nothing writes the "none" name into the new folder, which is what makes the missing file
    // certain.
    const std::string file = path.content
                                 ? folder.write(std::string("f") + library.extension, path.content)
                                 : folder.path(std::string("none") + library.extension);
    const std::string witnessFile =
        folder.write(std::string("witness") + library.extension, library.sampleContent);
    // Loaded from a file of its own before counting starts, so its blocks stay out of the report
    // while its registry entry stands beside the subject's during the jump.
    void *witness = library.create(witnessFile.c_str());
    Subject subject{file.c_str(), createSubject ? createSubject(file.c_str()) : nullptr, arguments};

    // Where tracking does not work the path still runs, and its error text and the registry are
    // still checked; only the count of blocks is left out.
    const bool tracking = zrtest::allocationTrackingWorks();
    // With 0 no allocation is made to fail, they are only counted. This has to follow the loading
    // of witness and subject, whose live blocks would otherwise look like leaks.
    if (tracking) zrtest::armAllocations(0);
    const bool raised = zrtest::raisedViaLongjmp(path.call, &subject);
    // Taken directly after the call: the strings built below allocate too and would be counted as
    // left by the error path.
    const zrtest::AllocationReport report = zrtest::disarmAllocations();
    // A call that returns normally yields no text and so fails the comparison, instead of being
    // compared with whatever error was raised last.
    const std::string error = raised ? zrtest::lastLongjmpError() : "";

    EXPECT_EQ(printToString(path.expected, file.c_str()), error);
    if (tracking) {
        EXPECT_EQ(0, report.live) << "blocks left allocated by the error path";
    }
    // Asked after the jump and before any destroy: a registry left half changed by the raising
    // call would show here on a handle that had no part in it.
    EXPECT_TRUE(library.answers(witness)) << "the registry lost a live handle";
    // For creates and one-call reads the handle is null, so destroy is called with null on those
    // paths.
    library.destroy(subject.handle);
    library.destroy(witness);
    // The pointer is stale by now, so the answer has to come from the registry and not from the
    // memory it points to.
    EXPECT_FALSE(library.answers(witness)) << "a destroyed handle is still registered";
}

// The Severe paths expect a missing section, key or value to raise on this handle; it is opened
// with 4, where the other INI loads of this file pass 3.
void *createSevereIni(const char *path) { return ZR_createINI(path, 0, 4); }

class IniErrorPath : public ::testing::TestWithParam<ErrorPath> {};

TEST_P(IniErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    // A create's path gets no subject, since its file is meant not to load; every other path needs
    // the loaded handle before counting starts.
    checkErrorPath(zrtest::kIniLibrary, GetParam(),
                   GetParam().call == createIni ? nullptr : createSevereIni);
}

std::string nameOfPath(const ::testing::TestParamInfo<ErrorPath> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Ini, IniErrorPath, ::testing::ValuesIn(kIniPaths), nameOfPath);

// The CSV library's paths.

void createCsv(void *context)
{
    // Verbose is 1 here, unlike in the other creates of this group, so the missing file is met
    // with verbose on.
    zrtest::createCsv(static_cast<Subject *>(context)->path, ",", "|", 0, 1);
}
void createCsvTwoHeaders(void *context)
{
    zrtest::createCsv(static_cast<Subject *>(context)->path, ",", "|", 2, 0);
}
void createCsvBadDelimiter(void *context)
{
    // The file itself is a good table, which leaves the two-character delimiter as the only fault.
    zrtest::createCsv(static_cast<Subject *>(context)->path, ",,", "|", 0, 0);
}
void createCsvBadQuotation(void *context)
{
    zrtest::createCsv(static_cast<Subject *>(context)->path, ",", "", 0, 0);
}

// Reads rows x columns from (row, column) into a buffer of the subject's.
void readBlock(void *handle, int row, int column, size_t rows, size_t columns)
{
    // Static, so it does not lie in the frame that is jumped over. The largest requests here are 5
    // x 2 = 10 and 3 x 3 = 9 elements; a block of more than 64 would need a larger array, as the
    // library learns only rows and columns.
    static double values[64];
    int start[2] = {row, column};
    ZR_getDoubleArray2DFromCSV(handle, start, values, rows, columns);
}

// Rows and columns count from one, so 0 is the nearest value outside the range; this function
// tries it for the row and the next one for the column.
void readFromRowZero(void *context)
{
    readBlock(static_cast<Subject *>(context)->handle, 0, 1, 1, 1);
}
void readFromColumnZero(void *context)
{
    readBlock(static_cast<Subject *>(context)->handle, 1, 0, 1, 1);
}
void readMissingRow(void *context)
{
    // Rows 2 to 6 of a three-row table: rows 2 and 3 are read, and row 4 is the first one missing.
    // Two columns keep the read clear of the x in column 3.
    readBlock(static_cast<Subject *>(context)->handle, 2, 1, 5, 2);
}
void readMissingColumn(void *context)
{
    // Columns 2 to 4 of the first row: 2 and 3 are read and column 4 does not exist.
    readBlock(static_cast<Subject *>(context)->handle, 1, 2, 1, 3);
}
void readBadNumber(void *context)
{
    // The first row converts whole, then 4 and 5 of the second, and the x in row 2, column 3 stops
    // the read.
    readBlock(static_cast<Subject *>(context)->handle, 1, 1, 3, 3);
}

// The x in row 2, column 3 is the one bad field. A read that aims at another fault has to stay
// clear of it or meet its own fault first.
constexpr const char *kTable = "1,2,3\n4,5,x\n7,8,9\n";

const ErrorPath kCsvPaths[] = {
    {"BadDelimiter", kTable, createCsvBadDelimiter,
     "Invalid column delimiter, must be a single character.\n"},
    {"BadQuotation", kTable, createCsvBadQuotation,
     "Invalid quotation, must be a single character.\n"},
    {"MissingFile", nullptr, createCsv,
     "Not possible to open file \"%s\": No such file or directory\n"},
    {"MissingHeaderLine", "only\n", createCsvTwoHeaders,
     "Error reading line 2 from file \"%s\": End-Of-File reached.\n"},
    {"RowZero", kTable, readFromRowZero,
     "Invalid line number, must be greater than or equal to one.\n"},
    {"ColumnZero", kTable, readFromColumnZero,
     "Invalid column number, must be greater than or equal to one.\n"},
    {"MissingRow", kTable, readMissingRow, "Error in line 4: Cannot read line from file \"%s\"\n"},
    {"MissingColumn", kTable, readMissingColumn,
     "Error in line 1: Cannot read double value at column 4 from file \"%s\"\n"},
    {"BadNumber", kTable, readBadNumber,
     "Error in line 2: Cannot read double value at column 3 from file \"%s\"\n"},
};

void *createCsvSubject(const char *path) { return zrtest::createCsv(path, ",", "|", 0, 0); }

class CsvErrorPath : public ::testing::TestWithParam<ErrorPath> {};

TEST_P(CsvErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    const zrtest::RaisingCall call = GetParam().call;
    // These four take only the path and fail before there is a handle; the reads need one, made by
    // createCsvSubject ahead of the counting. A new create function has to be added to this list,
    // or it would be given a subject as well.
    const bool creates = call == createCsv || call == createCsvTwoHeaders ||
                         call == createCsvBadDelimiter || call == createCsvBadQuotation;
    checkErrorPath(zrtest::kCsvLibrary, GetParam(), creates ? nullptr : createCsvSubject);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvErrorPath, ::testing::ValuesIn(kCsvPaths), nameOfPath);

// The table objects' paths: the creates' faults, and the two faults a lookup raises.

void *createTime(const char *path)
{
    static const int columns[] = {2};
    return ZR_createTimeTable(path, ",", 0, columns, 1, 1, 4, 0, 0, 1, 1, 0);
}
void *createOneD(const char *path)
{
    // Selects field 2 of the file. A file that gives a single column under ',' therefore fails on
    // the index, as "0;1" does in OneDHint.
    static const int columns[] = {2};
    return ZR_createTable1D(path, ",", 0, columns, 1, 2, 4, 0);
}
void *createTwoD(const char *path) { return ZR_createTable2D(path, ",", 0, 1, 4, 0, nullptr); }

void createNamed(void *context)
{
    // With the header u,v,x the first name is found and w is not. With u;v;w the comma leaves one
    // column named "u;v;w", so the search already fails at v.
    static const char *names[] = {"v", "w"};
    ZR_createTable1DNamed(static_cast<Subject *>(context)->path, ",", 1, nullptr, 0, names, 2, 1, 4,
                          0, nullptr);
}
void createTwoDGiven(void *context)
{
    // The last argument is the name the user gave. The error quotes it along with the path that
    // was really opened, while createTwoD passes null and has only the path to name.
    ZR_createTable2D(static_cast<Subject *>(context)->path, ",", 0, 1, 4, 0,
                     "modelica://Pkg/Data/map.csv");
}
// Adapts createTime to the form of a raising call, so that the same create serves as the fault
// itself and as the maker of a subject; the two functions below do so for the other kinds.
void createTimeTable(void *context) { createTime(static_cast<Subject *>(context)->path); }
void createOneDTable(void *context) { createOneD(static_cast<Subject *>(context)->path); }
void createTwoDTable(void *context) { createTwoD(static_cast<Subject *>(context)->path); }
void timeBeyond(void *context)
{
    // Time 9 lies past the table's last abscissa, 2, and this table is created so that going
    // beyond it is an error.
    ZR_getTimeTableValue(static_cast<Subject *>(context)->handle, 1, 9.0, 1e60, 1e60);
}
void oneDOutputOutOfRange(void *context)
{
    // The table has one output, so 2 is out of range, while 0.5 lies inside the abscissae 0 to 2
    // and cannot be the cause.
    ZR_getTable1DDerValue(static_cast<Subject *>(context)->handle, 2, 0.5, 1.0);
}
void twoDBeyond(void *context)
{
    // The first coordinate, 0, lies on its axis of 0 to 1; the second, -1, is below the smallest
    // abscissa of the header row, 1, so the error names u2.
    ZR_getTable2DDer2Value(static_cast<Subject *>(context)->handle, 0.0, -1.0, 1, 1, 0, 0);
}

struct TablePath {
    ErrorPath path;
    void *(*createSubject)(const char *path);  // none for a create's path
    // Each kind of table is released by its own function. After a create's path it is called with
    // null.
    void (*destroy)(void *table);
};

// Each content holds one fault at a known place. In TimeDecreases the abscissae run 0, 2, 1, so
// row 3 is refused because 1 is less than 2. In OneDHint "0;1" is one field under ',', so column 2
// is missing, and the hint comes from the line splitting by ';' into two numbers.
const TablePath kTablePaths[] = {
    {{"TimeMissingFile", nullptr, createTimeTable,
      "Not possible to open file \"%s\": No such file or directory\n"},
     nullptr,
     ZR_destroyTimeTable},
    {{"TwoDMissingFileGiven", nullptr, createTwoDGiven,
      "Not possible to open file \"modelica://Pkg/Data/map.csv\" (looked for at \"%s\"): No such "
      "file or directory\n"},
     nullptr,
     ZR_destroyTable2D},
    {{"TimeDecreases", "0,1\n2,1\n1,1\n", createTimeTable,
      "Error reading line 3 (row 3 of the table) from file \"%s\": The abscissa in field 1 (1) "
      "is less than the one before it (2).\n"},
     nullptr,
     ZR_destroyTimeTable},
    {{"OneDNotANumber", "0,1\n1,x\n2,2\n", createOneDTable,
      "Error reading line 2 (row 2 of the table) from file \"%s\": Field 2 is not a number.\n"},
     nullptr,
     ZR_destroyTable1D},
    {{"NamedUnknown", "u,v,x\n0,1,2\n", createNamed,
      "Error reading line 1 from file \"%s\": No column of the header line is named \"w\"; it "
      "has \"u\", \"v\", \"x\".\n"},
     nullptr,
     ZR_destroyTable1D},
    {{"NamedWithAHint", "u;v;w\n0;1;2\n", createNamed,
      "Error reading line 1 from file \"%s\": No column of the header line is named \"v\"; it "
      "has \"u;v;w\".\n"},
     nullptr,
     ZR_destroyTable1D},
    {{"OneDHint", "0;1\n1;2\n", createOneDTable,
      "Error reading line 1 (row 1 of the table) from file \"%s\": The column index 2 is out of "
      "range: the table has 1 columns.\nHint: line 1 splits by ';' into 2 numbers: read the file "
      "with delimiter = "
      "\";\".\n"},
     nullptr,
     ZR_destroyTable1D},
    {{"TwoDTooSmall", "x,1\n", createTwoDTable,
      "The table of file \"%s\" is 1 x 2: a 2-D table needs its two axes and at least one value "
      "(2 x 2).\n"},
     nullptr,
     ZR_destroyTable2D},
    {{"TimeBeyond", "0,1\n2,1\n", timeBeyond,
      "Extrapolation error: Time (=9) must be less than the last time (=2) of the table "
      "of file \"%s\".\n"},
     createTime,
     ZR_destroyTimeTable},
    {{"OneDOutputOutOfRange", "0,1\n1,2\n2,2\n", oneDOutputOutOfRange,
      "The output 2 is out of range: the table of file \"%s\" has 1 outputs.\n"},
     createOneD,
     ZR_destroyTable1D},
    {{"TwoDBeyond", "x,1,2\n0,1,2\n1,3,4\n", twoDBeyond,
      "Extrapolation error: The value u2 (=-1) must be greater or equal than the minimum abscissa "
      "(=1) of the table of file \"%s\".\n"},
     createTwoD,
     ZR_destroyTable2D},
};

void PrintTo(const TablePath &path, std::ostream *out) { *out << path.path.name; }

class TableErrorPath : public ::testing::TestWithParam<TablePath> {};

// As checkErrorPath, with the subject a table object (destroyed by its own function) beside a
// live CSV handle.
TEST_P(TableErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    const TablePath &table = GetParam();
    zrtest::TempFolder folder;
    const std::string file =
        table.path.content ? folder.write("t.csv", table.path.content) : folder.path("none.csv");
    const std::string witnessFile = folder.write("witness.csv", zrtest::kCsvLibrary.sampleContent);
    void *witness = zrtest::kCsvLibrary.create(witnessFile.c_str());
    // The table is built before the counting is armed, so a lookup's path measures only what the
    // lookup itself allocates.
    Subject subject{file.c_str(), table.createSubject ? table.createSubject(file.c_str()) : nullptr,
                    nullptr};
    const bool tracking = zrtest::allocationTrackingWorks();
    if (tracking) zrtest::armAllocations(0);
    const bool raised = zrtest::raisedViaLongjmp(table.path.call, &subject);
    // Disarmed before the expectations, whose strings would otherwise count as blocks left by the
    // call.
    const zrtest::AllocationReport report = zrtest::disarmAllocations();
    EXPECT_EQ(printToString(table.path.expected, file.c_str()),
              raised ? zrtest::lastLongjmpError() : "");
    if (tracking) {
        EXPECT_EQ(0, report.live) << "blocks left allocated by the error path";
    }
    EXPECT_TRUE(zrtest::kCsvLibrary.answers(witness)) << "the registry lost a live handle";
    table.destroy(subject.handle);
    zrtest::kCsvLibrary.destroy(witness);
}

std::string nameOfTablePath(const ::testing::TestParamInfo<TablePath> &info)
{
    return info.param.path.name;
}

INSTANTIATE_TEST_SUITE_P(Tables, TableErrorPath, ::testing::ValuesIn(kTablePaths), nameOfTablePath);

// The one-call reads: every error of each, left by longjmp with nothing allocated. Their table
// names each read's arguments; the file is the subject's.

enum class IniRead { real, integer, string, boolean };

struct IniOneCallRead {
    IniRead read;
    const char *key;
    const char *section;
    // Reaches only the double and int reads; readIniInOneCall does not pass it to the string and
    // Boolean ones.
    int strict;
};

// The values read are thrown away: the tests look at how the call ends and what it leaves
// allocated. The kind of read comes from the arguments, so one function serves every row of the
// tables.
void readIniInOneCall(void *context)
{
    const auto *subject = static_cast<Subject *>(context);
    const auto *a = static_cast<const IniOneCallRead *>(subject->arguments);
    switch (a->read) {
    case IniRead::real: ZR_readDoubleFromINI(subject->path, a->key, a->section, a->strict); return;
    case IniRead::integer: ZR_readIntFromINI(subject->path, a->key, a->section, a->strict); return;
    case IniRead::string: ZR_readStringFromINI(subject->path, a->key, a->section); return;
    case IniRead::boolean: ZR_readBooleanFromINI(subject->path, a->key, a->section); return;
    }
}

struct OneCallPath {
    // Owns its text because the names are put together at run time, such as "Real" +
    // "MissingFile"; the plain pointer in ErrorPath could not keep such a string alive.
    std::string name;
    ErrorPath path;
    // Points into a static array of the function that builds the paths, since the test parameters
    // are used long after that function has returned.
    const void *arguments;
    // The CSV library's threads, or 0 for its own choice (and then no ZR_CSV_THREADS). The C
    // library keeps memory for the threads it has made (their stacks and thread-local blocks, up
    // to a limit), which would count as left allocated once a call starts more threads than it
    // keeps.
    unsigned threads = 0;
};

void PrintTo(const OneCallPath &path, std::ostream *out) { *out << path.name; }
std::string nameOfOneCallPath(const ::testing::TestParamInfo<OneCallPath> &info)
{
    return info.param.name;
}

// A value on the longest line there may be, named whole by the strict error.
const std::string kLongestValue = "1" + std::string(509 - 10, 'x');
// The line is 10 characters of "longest = " and a value of 1 + 499 = 500, together 510, where
// kOverlongIni's line of 607 is refused.
const std::string kLongestIni = "[s]\nlongest = " + kLongestValue + "\n";
// The paths keep only c_str() of this text and the next, so both need static lifetime. They serve
// as printf formats, which works because the value holds no percent sign.
const std::string kLongestError =
    "Cannot read double value \"" + kLongestValue + "\" of section \"s\" from file \"%s\"\n";
const std::string kLongestBooleanError =
    "The value \"" + kLongestValue +
    "\" of key \"longest\" of section \"s\" from file \"%s\" is not a Boolean: write true or "
    "false, 1 or 0, yes or no, on or off\n";

// Each failure of loading and of the lookup for every read, and the strict errors of the numbers.
std::vector<OneCallPath> iniOneCallPaths()
{
    // The paths below pick rows by position, so the order matters. Rows 0 to 11 are groups of
    // real, integer and string for the loading failures, the missing section, the missing key and
    // the missing value; 12 to 14 are the strict numbers; 15 to 20 are the Boolean reads in the
    // same sequence.
    static const IniOneCallRead reads[] = {
        {IniRead::real, "k", "s", 1},          {IniRead::integer, "k", "s", 1},
        {IniRead::string, "k", "s", 1},        {IniRead::real, "k", "nowhere", 0},
        {IniRead::integer, "k", "nowhere", 0}, {IniRead::string, "k", "nowhere", 0},
        {IniRead::real, "nokey", "", 0},       {IniRead::integer, "nokey", "", 0},
        {IniRead::string, "nokey", "", 0},     {IniRead::real, "flag", "s", 0},
        {IniRead::integer, "flag", "s", 0},    {IniRead::string, "flag", "s", 0},
        {IniRead::real, "text", "s", 1},       {IniRead::integer, "real", "s", 1},
        {IniRead::real, "longest", "s", 1},    {IniRead::boolean, "k", "s", 0},
        {IniRead::boolean, "k", "nowhere", 0}, {IniRead::boolean, "nokey", "", 0},
        {IniRead::boolean, "flag", "s", 0},    {IniRead::boolean, "text", "s", 0},
        {IniRead::boolean, "longest", "s", 0},
    };
    // Where each kind's reads of the loading failures, the missing section, key and value are.
    const struct {
        const char *name;
        int first;
        // The distance between two cases of one kind. The integer read of a missing key is row 1 +
        // 2 * 3 = 7, and the Boolean one is row 15 + 2 * 1 = 17.
        int stride;
    } kinds[] = {{"Real", 0, 3}, {"Integer", 1, 3}, {"String", 2, 3}, {"Boolean", 15, 1}};
    std::vector<OneCallPath> paths;
    for (const auto &kind : kinds) {
        const std::string read = kind.name;
        // Shared by the three loading failures: the file is refused before the key is looked up,
        // so which key is asked makes no difference.
        const void *arguments = &reads[kind.first];
        paths.push_back(
            {read + "MissingFile",
             {"", nullptr, readIniInOneCall, "Error in line -1: Cannot read from file \"%s\"\n"},
             arguments});
        paths.push_back({read + "HeaderWithoutBracket",
                         {"", "a = 1\n[b]\nc = 2\n[broken\n", readIniInOneCall,
                          "Error in line 4: Cannot read from file \"%s\"\n"},
                         arguments});
        paths.push_back({read + "OverlongLine",
                         {"", kOverlongIni.c_str(), readIniInOneCall,
                          "Error in line 3: Cannot read from file \"%s\"\n"},
                         arguments});
        // From here on the file is good and the lookup fails. Strict is 0 in these rows, so a
        // missing section, key or value raises in a one-call read without it.
        paths.push_back(
            {read + "MissingSection",
             {"", kGoodIni, readIniInOneCall, "Cannot read section \"nowhere\" from file \"%s\"\n"},
             &reads[kind.first + kind.stride]});
        paths.push_back({read + "MissingKey",
                         {"", kGoodIni, readIniInOneCall,
                          "Cannot read key \"nokey\" of default section from file \"%s\"\n"},
                         &reads[kind.first + 2 * kind.stride]});
        paths.push_back({read + "MissingValue",
                         {"", kGoodIni, readIniInOneCall,
                          "Cannot read value for key \"flag\" of section \"s\" from file \"%s\"\n"},
                         &reads[kind.first + 3 * kind.stride]});
    }
    // The conversion failures differ from kind to kind, so they are listed singly with their row
    // numbers. Strings have none, as they are not converted.
    paths.push_back({"RealStrict",
                     {"", kGoodIni, readIniInOneCall,
                      "Cannot read double value \"abc\" of section \"s\" from file \"%s\"\n"},
                     &reads[12]});
    paths.push_back({"IntegerStrict",
                     {"", kGoodIni, readIniInOneCall,
                      "Cannot read int value \"1.5\" of section \"s\" from file \"%s\"\n"},
                     &reads[13]});
    // The error repeats a value of 500 characters, which shows that the text is neither cut short
    // nor taken from a document already released.
    paths.push_back({"RealStrictLongestValue",
                     {"", kLongestIni.c_str(), readIniInOneCall, kLongestError.c_str()},
                     &reads[14]});
    paths.push_back({"BooleanNotBoolean",
                     {"", kGoodIni, readIniInOneCall,
                      "The value \"abc\" of key \"text\" of section \"s\" from file \"%s\" is not "
                      "a Boolean: write true or false, 1 or 0, yes or no, on or off\n"},
                     &reads[19]});
    paths.push_back({"BooleanNotBooleanLongestValue",
                     {"", kLongestIni.c_str(), readIniInOneCall, kLongestBooleanError.c_str()},
                     &reads[20]});
    return paths;
}

class IniOneCallErrorPath : public ::testing::TestWithParam<OneCallPath> {};

TEST_P(IniOneCallErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    // There is no subject to create: loading, lookup and release all happen inside the counted
    // call, so anything kept from the loaded file shows as live.
    checkErrorPath(zrtest::kIniLibrary, GetParam().path, nullptr, GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniOneCallErrorPath, ::testing::ValuesIn(iniOneCallPaths()),
                         nameOfOneCallPath);

// For a size read only the delimiter, the quotation and the header lines count; the remaining
// fields are filled in but not passed on.
struct CsvOneCallRead {
    bool block;  // the block read, else the size
    const char *delimiter;
    const char *quotation;
    int headerLines;
    // May be null, which the NoStart path uses; the library answers that with the same text as for
    // row zero.
    const int *start;
    size_t m;
    size_t n;
    bool noArray;
};

void readCsvInOneCall(void *context)
{
    const auto *subject = static_cast<Subject *>(context);
    const auto *a = static_cast<const CsvOneCallRead *>(subject->arguments);
    if (!a->block) {
        int rows = 0;
        int columns = 0;
        zrtest::readCsvDimensions(subject->path, a->delimiter, a->quotation, a->headerLines, &rows,
                                  &columns);
        return;
    }
    // Holds 280007 doubles, over 2 MB, which is too much to put on the stack lightly. A row of the
    // table below that asks for a larger block has to enlarge it.
    static double values[40001 * 7];  // the largest block of the table below
    zrtest::readCsvBlock(subject->path, a->delimiter, a->quotation, a->headerLines, a->start,
                         a->noArray ? nullptr : values, a->m, a->n);
}

// A table read on several threads, with a field that is no number near its end.
std::string largeCsvTable()
{
    std::string content;
    for (int row = 0; row < 40000; ++row) {
        content += std::to_string(row) + ",2.5,3.25,4.125,5e3,6,7,8\n";
        if (row == 39990) content += "1,2,3,4,5,6,x,8\n";
    }
    return content;
}
// Kept for the whole program: a path holds its c_str(), and csvOneCallPaths recognizes the
// threaded case by that very pointer.
const std::string kLargeCsvTable = largeCsvTable();

std::vector<OneCallPath> csvOneCallPaths()
{
    static const int first[2] = {1, 1};
    static const int rowZero[2] = {0, 1};
    static const int columnZero[2] = {1, 0};
    static const int secondRow[2] = {2, 1};
    static const int secondColumn[2] = {1, 2};
    // Picked by position as well. Rows 0 to 7 are pairs of a size read and a block read with the
    // same fault; rows 8 to 15 are block reads in the order of blockPaths. A row added to one list
    // has to be added at the same place in the other.
    static const CsvOneCallRead reads[] = {
        {false, ",,", "|", 0, first, 1, 1, false},
        {true, ",,", "|", 0, first, 1, 1, false},
        {false, ",", "", 0, first, 1, 1, false},
        {true, ",", "", 0, first, 1, 1, false},
        {false, ",", "|", 0, first, 1, 1, false},
        {true, ",", "|", 0, first, 1, 1, false},
        {false, ",", "|", 2, first, 1, 1, false},
        {true, ",", "|", 2, first, 1, 1, false},
        {true, ",", "|", 0, rowZero, 1, 1, false},
        {true, ",", "|", 0, columnZero, 1, 1, false},
        {true, ",", "|", 0, nullptr, 1, 1, false},
        {true, ",", "|", 0, first, 2, 2, true},
        {true, ",", "|", 0, secondRow, 5, 2, false},
        {true, ",", "|", 0, secondColumn, 1, 3, false},
        {true, ",", "|", 0, first, 3, 3, false},
        {true, ",", "|", 0, secondColumn, 40001, 7, false},
    };
    std::vector<OneCallPath> paths;
    const char *kinds[] = {"Size", "Block"};
    // Kind 0 takes the even rows and kind 1 the odd ones, so the missing header line of the block
    // read is row 6 + 1 = 7.
    for (int kind = 0; kind < 2; ++kind) {
        const std::string read = kinds[kind];
        paths.push_back({read + "BadDelimiter",
                         {"", kTable, readCsvInOneCall,
                          "Invalid column delimiter, must be a single character.\n"},
                         &reads[kind]});
        paths.push_back(
            {read + "BadQuotation",
             {"", kTable, readCsvInOneCall, "Invalid quotation, must be a single character.\n"},
             &reads[2 + kind]});
        paths.push_back({read + "MissingFile",
                         {"", nullptr, readCsvInOneCall,
                          "Not possible to open file \"%s\": No such file or directory\n"},
                         &reads[4 + kind]});
        paths.push_back({read + "MissingHeaderLine",
                         {"", "only\n", readCsvInOneCall,
                          "Error reading line 2 from file \"%s\": End-Of-File reached.\n"},
                         &reads[6 + kind]});
    }
    const struct {
        const char *name;
        const char *content;
        const char *expected;
    } blockPaths[] = {
        {"RowZero", kTable, "Invalid line number, must be greater than or equal to one.\n"},
        {"ColumnZero", kTable, "Invalid column number, must be greater than or equal to one.\n"},
        {"NoStart", kTable, "Invalid line number, must be greater than or equal to one.\n"},
        {"NoArray", kTable, "No array given for the 2 x 2 values to read from file \"%s\"\n"},
        {"MissingRow", kTable, "Error in line 4: Cannot read line from file \"%s\"\n"},
        {"MissingColumn", kTable,
         "Error in line 1: Cannot read double value at column 4 from file \"%s\"\n"},
        {"BadNumber", kTable,
         "Error in line 2: Cannot read double value at column 3 from file \"%s\"\n"},
        {"BadNumberOnThreads", kLargeCsvTable.c_str(),
         "Error in line 39992: Cannot read double value at column 7 from file \"%s\"\n"},
    };
    for (size_t k = 0; k < sizeof blockPaths / sizeof blockPaths[0]; ++k) {
        // Entry k goes with reads[8 + k]: BadNumber, the seventh, takes row 14, the 3 x 3 block.
        // Contents are compared by address, which is enough to find the one path that uses the
        // large table and give it four threads.
        paths.push_back({std::string("Block") + blockPaths[k].name,
                         {"", blockPaths[k].content, readCsvInOneCall, blockPaths[k].expected},
                         &reads[8 + k],
                         blockPaths[k].content == kLargeCsvTable.c_str() ? 4u : 0u});
    }
    return paths;
}

class CsvOneCallErrorPath : public ::testing::TestWithParam<OneCallPath> {};

TEST_P(CsvOneCallErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    // Named, so that the setting lasts until the test ends and is then undone. Four threads also
    // lower the threshold for loading a file whole; with 0 ZR_CSV_THREADS is unset and the
    // threshold stays as it is.
    const zrtest::OnLoadingPath threads(
        zrtest::LoadingPath{"", GetParam().threads, GetParam().threads > 1});
    checkErrorPath(zrtest::kCsvLibrary, GetParam().path, nullptr, GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvOneCallErrorPath, ::testing::ValuesIn(csvOneCallPaths()),
                         nameOfOneCallPath);

// Every allocation of each one-call read failing once, the error left by longjmp: whatever the
// read had loaded is released before it raises.
TEST(OneCallAllocationFailure, LeavesByLongjmpWithNothingAllocated)
{
    if (!zrtest::allocationTrackingWorks()) GTEST_SKIP() << "the allocator is replaced by a tool";
    zrtest::TempFolder folder;
    const std::string ini = folder.write("walk.ini", kGoodIni);
    const std::string csv = folder.write("walk.csv", kTable);
    static const int first[2] = {1, 1};
    // Reads that succeed when no allocation fails, one of each kind, so that any error during the
    // walk stems from the allocation made to fail.
    const IniOneCallRead iniReads[] = {{IniRead::real, "real", "s", 1},
                                       {IniRead::integer, "top", "", 1},
                                       {IniRead::string, "text", "s", 0},
                                       {IniRead::boolean, "top", "", 0}};
    // The block is the first row only, 1, 2, 3, which stays clear of the x in the second row of
    // kTable.
    const CsvOneCallRead csvReads[] = {{false, ",", "|", 0, first, 0, 0, false},
                                       {true, ",", "|", 0, first, 1, 3, false}};
    struct Walk {
        zrtest::RaisingCall call;
        Subject subject;
    };
    const Walk walks[] = {
        {readIniInOneCall, {ini.c_str(), nullptr, &iniReads[0]}},
        {readIniInOneCall, {ini.c_str(), nullptr, &iniReads[1]}},
        {readIniInOneCall, {ini.c_str(), nullptr, &iniReads[2]}},
        {readIniInOneCall, {ini.c_str(), nullptr, &iniReads[3]}},
        {readCsvInOneCall, {csv.c_str(), nullptr, &csvReads[0]}},
        {readCsvInOneCall, {csv.c_str(), nullptr, &csvReads[1]}},
    };
    for (const Walk &walk : walks) {
        // A copy, because the walks are const and the call takes its context as a plain void
        // pointer.
        Subject subject = walk.subject;
        // The loop has no bound of its own: failAt grows until it passes the number of allocations
        // the read makes. A read with five would fail at 1 to 5 and end the walk at 6, where
        // nothing fails.
        for (long failAt = 1;; ++failAt) {
            zrtest::armAllocations(failAt);
            const bool raised = zrtest::raisedViaLongjmp(walk.call, &subject);
            const zrtest::AllocationReport report = zrtest::disarmAllocations();
            const std::string error = raised ? zrtest::lastLongjmpError() : "";
            // Checked on every round, the last one included, so a read that succeeds must leave
            // nothing behind either.
            EXPECT_EQ(0, report.live) << "allocation " << failAt << " of " << subject.path;
            // No allocation was refused, so the read ran undisturbed and has to succeed. The bound
            // on failAt keeps the walk from passing when the read allocated next to nothing.
            if (!report.failed) {
                EXPECT_EQ("", error) << subject.path;
                EXPECT_GT(failAt, 2) << "the walk reached the loading";
                break;
            }
            // A refused allocation need not end the read. If it does, the text is either the plain
            // memory error or one that names the file, since a failure while opening or loading
            // may be reported that way.
            EXPECT_TRUE(!raised || error == "Memory allocation error\n" ||
                        error.find(subject.path) != std::string::npos)
                << "allocation " << failAt << ": " << error;
        }
    }
}

}  // namespace

namespace {

void stringOfHandle(void *context)
{
    int exist = 0;
    ZR_getStringFromINI(static_cast<Subject *>(context)->handle, "longest", "s", &exist);
}

// Where the host's string allocation fails: the one allocation of a handle's string query.
const void *hostStringAllocationSite(const char *path)
{
    // Loaded before the counting is armed, which leaves the host's buffer as the only allocation
    // of the query.
    void *handle = ZR_createINI(path, 0, 3);
    Subject subject{path, handle, nullptr};
    // Refuses the first allocation, so the recorded caller is the place where the host asks for
    // memory.
    zrtest::armAllocations(1);
    const bool raised = zrtest::raisedViaLongjmp(stringOfHandle, &subject);
    const zrtest::AllocationReport report = zrtest::disarmAllocations();
    // The query left by longjmp and the handle is still registered, so it is released here, after
    // the report has been taken.
    ZR_destroyINI(handle);
    // Exactly one allocation has to be seen; with more, the first to fail might not be the host's
    // and the returned address would mean something else.
    EXPECT_TRUE(raised && report.failed && report.allocations == 1);
    return report.failedCaller;
}

// The one-call string read asks the host for its buffer last, after its document is released: a
// host that has none raises from inside ModelicaAllocateString, and whether it leaves by longjmp
// or by throwing, nothing of the read is left. The value is the longest a line holds, so the copy
// kept across the release is whole.
TEST(IniStringReadWithoutAHostBuffer, RaisesWithNothingLeftEitherWay)
{
    if (!zrtest::allocationTrackingWorks()) GTEST_SKIP() << "the allocator is replaced by a tool";
    zrtest::TempFolder folder;
    const std::string file = folder.write("longest.ini", kLongestIni);
    const IniOneCallRead longest{IniRead::string, "longest", "s", 0};
    Subject subject{file.c_str(), nullptr, &longest};
    // Found ahead of the runs below, because it arms and disarms the same counting that they use.
    const void *hostSite = hostStringAllocationSite(file.c_str());

    // A run in which nothing fails, to learn how many allocations the read makes; the number of
    // the last one is that total.
    zrtest::armAllocations(0);
    EXPECT_FALSE(zrtest::raisedViaLongjmp(readIniInOneCall, &subject));
    const long allocations = zrtest::disarmAllocations().allocations;

    // Refuses the last allocation. This relies on the read making the same allocations in the same
    // order each time, which the comparison of callers below confirms.
    zrtest::armAllocations(allocations);
    EXPECT_TRUE(zrtest::raisedViaLongjmp(readIniInOneCall, &subject));
    zrtest::AllocationReport report = zrtest::disarmAllocations();
    EXPECT_EQ(hostSite, report.failedCaller) << "the last allocation is the host's buffer";
    EXPECT_EQ("Memory allocation error\n", std::string(zrtest::lastLongjmpError()));
    EXPECT_EQ(0, report.live) << "left by longjmp";

    // Made only now, so that the longjmp half runs without it; from here an error reaches the test
    // as an exception through errorOf.
    zrtest::CapturingHost host;
    // Armed after the host exists, so that what its construction allocates does not shift the
    // count.
    zrtest::armAllocations(allocations);
    const std::string error = host.errorOf([&] { readIniInOneCall(&subject); });
    report = zrtest::disarmAllocations();
    EXPECT_EQ(hostSite, report.failedCaller);
    EXPECT_EQ("Memory allocation error\n", error);
    EXPECT_EQ(0, report.live) << "left by throwing";
    // The host was told of this one error and nothing else, so the failed read gave no second
    // message on its way out.
    EXPECT_EQ((std::vector<zrtest::HostText>{{ZR_HOST_ERROR, error}}), host.texts());
}

}  // namespace
