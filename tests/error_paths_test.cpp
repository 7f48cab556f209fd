// SPDX-License-Identifier: BSD-3-Clause
// Every error path, left the way real hosts leave: by longjmp, with no destructor run in between.
// Each path must have released what it allocated before raising, and leave the registry intact.
#include <gtest/gtest.h>

#include <string>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "failing_allocator.h"
#include "libraries_under_test.h"
#include "longjmp_host.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

using zrtest::printToString;

// What a raising call works on; plain pointers only, since the call's frame is jumped over.
struct Subject {
    const char *path;
    void *handle;
};

struct ErrorPath {
    const char *name;
    const char *content;  // written to the subject's file; none for no file
    zrtest::RaisingCall call;
    const char *expected;  // printf format of the error text, with the path as its argument
};

void createIni(void *context) { ZR_createINI(static_cast<Subject *>(context)->path, 1, 3); }

void strictDouble(void *context)
{
    int exist = 0;
    ZR_getDoubleFromINI(static_cast<Subject *>(context)->handle, "text", "s", 1, &exist);
}

void strictInt(void *context)
{
    int exist = 0;
    ZR_getIntFromINI(static_cast<Subject *>(context)->handle, "real", "s", 1, &exist);
}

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

void severeMissingValue(void *context)
{
    int exist = 0;
    ZR_getStringFromINI(static_cast<Subject *>(context)->handle, "flag", "s", &exist);
}

const std::string kOverlongIni = "[a]\nk = 1\nlong = " + std::string(600, 'x') + "\n";
constexpr const char *kGoodIni = "top = 1\n[s]\ntext = abc\nreal = 1.5\nflag\n";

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
                    void *(*createSubject)(const char *path))
{
    zrtest::TempFolder folder;
    const std::string file = path.content
                                 ? folder.write(std::string("f") + library.extension, path.content)
                                 : folder.path(std::string("none") + library.extension);
    const std::string witnessFile =
        folder.write(std::string("witness") + library.extension, library.sampleContent);
    void *witness = library.create(witnessFile.c_str());
    Subject subject{file.c_str(), createSubject ? createSubject(file.c_str()) : nullptr};

    const bool tracking = zrtest::allocationTrackingWorks();
    if (tracking) zrtest::armAllocations(0);
    const bool raised = zrtest::raisedViaLongjmp(path.call, &subject);
    const zrtest::AllocationReport report = zrtest::disarmAllocations();
    const std::string error = raised ? zrtest::lastLongjmpError() : "";

    EXPECT_EQ(printToString(path.expected, file.c_str()), error);
    if (tracking) {
        EXPECT_EQ(0, report.live) << "blocks left allocated by the error path";
    }
    EXPECT_TRUE(library.answers(witness)) << "the registry lost a live handle";
    library.destroy(subject.handle);
    library.destroy(witness);
    EXPECT_FALSE(library.answers(witness)) << "a destroyed handle is still registered";
}

void *createSevereIni(const char *path) { return ZR_createINI(path, 0, 4); }

class IniErrorPath : public ::testing::TestWithParam<ErrorPath> {};

TEST_P(IniErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    checkErrorPath(zrtest::kIniLibrary, GetParam(),
                   GetParam().call == createIni ? nullptr : createSevereIni);
}

std::string nameOfPath(const ::testing::TestParamInfo<ErrorPath> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Ini, IniErrorPath, ::testing::ValuesIn(kIniPaths), nameOfPath);

// The CSV library's paths.

void createCsv(void *context)
{
    ZR_createCSV(static_cast<Subject *>(context)->path, ",", "|", 0, 1);
}
void createCsvTwoHeaders(void *context)
{
    ZR_createCSV(static_cast<Subject *>(context)->path, ",", "|", 2, 0);
}
void createCsvBadDelimiter(void *context)
{
    ZR_createCSV(static_cast<Subject *>(context)->path, ",,", "|", 0, 0);
}
void createCsvBadQuotation(void *context)
{
    ZR_createCSV(static_cast<Subject *>(context)->path, ",", "", 0, 0);
}

// Reads rows x columns from (row, column) into a buffer of the subject's.
void readBlock(void *handle, int row, int column, size_t rows, size_t columns)
{
    static double values[64];
    int start[2] = {row, column};
    ZR_getDoubleArray2DFromCSV(handle, start, values, rows, columns);
}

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
    readBlock(static_cast<Subject *>(context)->handle, 2, 1, 5, 2);
}
void readMissingColumn(void *context)
{
    readBlock(static_cast<Subject *>(context)->handle, 1, 2, 1, 3);
}
void readBadNumber(void *context)
{
    readBlock(static_cast<Subject *>(context)->handle, 1, 1, 3, 3);
}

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

void *createCsvSubject(const char *path) { return ZR_createCSV(path, ",", "|", 0, 0); }

class CsvErrorPath : public ::testing::TestWithParam<ErrorPath> {};

TEST_P(CsvErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    const zrtest::RaisingCall call = GetParam().call;
    const bool creates = call == createCsv || call == createCsvTwoHeaders ||
                         call == createCsvBadDelimiter || call == createCsvBadQuotation;
    checkErrorPath(zrtest::kCsvLibrary, GetParam(), creates ? nullptr : createCsvSubject);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvErrorPath, ::testing::ValuesIn(kCsvPaths), nameOfPath);

}  // namespace
