// SPDX-License-Identifier: BSD-3-Clause
// Every allocation of every create and query of both libraries fails once: each outcome is the
// specified one, and nothing the failed call allocated stays allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "allocation_walk.h"
#include "csv_test_support.h"
#include "handle_registry.h"
#include "ini_parser.h"
#include "libraries_under_test.h"
#include "real_reader.h"
#include "record_array.h"
#include "temp_files.h"

namespace {

using zrtest::printToString;
using zrtest::WalkStep;

constexpr const char *kMemoryError = "Memory allocation error\n";

class AllocationFailure : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!zrtest::allocationTrackingWorks())
            GTEST_SKIP() << "the allocator is replaced by a tool";
    }

    // Reports a failed step once with its context.
    static std::string where(const WalkStep &step)
    {
        return "allocation " + std::to_string(step.failAt);
    }

    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

// Sections, repeated sections, continuation lines, a key without value, and a line that grows the
// line buffer to its largest size.
const std::string kIni = "top = 1\n[a]\nk = 1.5\ntext = a\n  more\nflag\n[b]\nj = 2\n[a]\nlong = " +
                         std::string(400, 'v') + "\n";

// Lines from a text in memory, as fgets would store them, so that reading allocates nothing.
struct TextLines {
    const std::string *text;
    size_t at;
};

char *readTextLine(char *buffer, int size, void *stream)
{
    auto *lines = static_cast<TextLines *>(stream);
    if (lines->at >= lines->text->size()) return nullptr;
    size_t length = 0;
    while (length + 1 < static_cast<size_t>(size) && lines->at < lines->text->size()) {
        buffer[length++] = (*lines->text)[lines->at++];
        if (buffer[length - 1] == '\n') break;
    }
    buffer[length] = '\0';
    return buffer;
}

// The places where the parser allocates its line buffer: every allocation of a parse whose reader
// and receiver allocate nothing. Each failing must end the parse with kIniNoLineBuffer.
std::set<const void *> lineBufferCallSites()
{
    std::set<const void *> sites;
    for (long failAt = 1;; ++failAt) {
        TextLines lines{&kIni, 0};
        zrtest::armAllocations(failAt);
        const int result = zr::iniParseStream(
            readTextLine, &lines, [](void *, const zr::IniRecord &) { return 1; }, nullptr);
        const zrtest::AllocationReport report = zrtest::disarmAllocations();
        if (!report.failed) break;
        EXPECT_EQ(zr::kIniNoLineBuffer, result) << "allocation " << failAt;
        EXPECT_EQ(0, report.live) << "allocation " << failAt;
        sites.insert(report.failedCaller);
    }
    EXPECT_EQ(2u, sites.size()) << "the buffer's first allocation and its growth";
    return sites;
}

TEST_F(AllocationFailure, IniCreateRaisesWithNothingLeftOrReturnsAWholeHandle)
{
    const std::string file = folder_.write("walk.ini", kIni);
    const std::set<const void *> lineBufferSites = lineBufferCallSites();
    const std::string lineBufferError = printToString(
        "Error in line %d: Cannot read from file \"%s\"\n", zr::kIniNoLineBuffer, file.c_str());
    int lineBufferFailures = 0;
    void *handle = nullptr;
    std::vector<std::string> errors;
    const long allocations = zrtest::walkAllocationFailures(
        host_, [&] { handle = ZR_createINI(file.c_str(), 0, 3); },
        [&](const WalkStep &step) {
            // The line buffer's failures are the line error of exactly the number the parser
            // gives them, and no other failure is.
            if (lineBufferSites.count(step.report.failedCaller) != 0) {
                ++lineBufferFailures;
                EXPECT_EQ(lineBufferError, step.error) << where(step);
            } else if (step.report.failed) {
                EXPECT_NE(lineBufferError, step.error) << where(step);
            }
            if (!step.error.empty()) {
                errors.push_back(step.error);
                EXPECT_EQ(0, step.report.live) << where(step) << " left blocks allocated";
                return;
            }
            // The C library absorbs some failures (stdio falls back to an unbuffered stream); a
            // handle that comes back is registered and whole.
            int exist = 0;
            EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle, "k", "a", 1, &exist)) << where(step);
            EXPECT_EQ(1, exist) << where(step) << ": handle returned unregistered";
            EXPECT_EQ(400u, strlen(ZR_getStringFromINI(handle, "long", "a", &exist)))
                << where(step);
            EXPECT_EQ(2, ZR_getIntFromINI(handle, "j", "b", 1, &exist)) << where(step);
            ZR_destroyINI(handle);
        });
    EXPECT_GT(allocations, 20);
    EXPECT_GE(lineBufferFailures, 2) << "the line buffer's allocations were among those walked";
    for (const std::string &error : errors) {
        const bool lineError =
            error.rfind("Error in line ", 0) == 0 &&
            error.find("Cannot read from file \"" + file + "\"\n") != std::string::npos;
        EXPECT_TRUE(error == kMemoryError || lineError) << error;
    }
}

TEST_F(AllocationFailure, ARegistryWithoutMemoryFailsTheCreate)
{
    // Registering is the last step of a create, so its last allocations are the registry's (its
    // entry, and with an empty registry its table): each of them failing must fail the create,
    // not return an unregistered handle.
    int probe = 0;
    zrtest::armAllocations(0);
    zr::registryAdd(&probe);
    const long registryAllocations = zrtest::disarmAllocations().allocations;
    zr::registryRemove(&probe);
    ASSERT_GE(registryAllocations, 1);
    for (const zrtest::LibraryUnderTest &library : zrtest::kLibrariesUnderTest) {
        SCOPED_TRACE(library.name);
        const std::string file =
            folder_.write(std::string("one") + library.extension, library.sampleContent);
        const auto create = [&] { return library.create(file.c_str()); };
        zrtest::armAllocations(0);
        void *handle = create();
        const long allocations = zrtest::disarmAllocations().allocations;
        ASSERT_NE(nullptr, zr::registryFind(handle));
        library.destroy(handle);
        for (long failAt = allocations - registryAllocations + 1; failAt <= allocations; ++failAt) {
            zrtest::armAllocations(failAt);
            const std::string error = host_.errorOf([&] { create(); });
            const zrtest::AllocationReport report = zrtest::disarmAllocations();
            EXPECT_EQ(kMemoryError, error) << "allocation " << failAt << " of " << allocations;
            EXPECT_EQ(0, report.live);
        }
    }
}

TEST_F(AllocationFailure, IniQueriesAnswerOrRaiseTheHostsError)
{
    const std::string file = folder_.write("q.ini", kIni);
    void *handle = ZR_createINI(file.c_str(), 0, 3);
    // Queries find their pairs in tables made at load and allocate nothing but the host's string.
    const long allocations = zrtest::walkAllocationFailures(
        host_,
        [&] {
            int exist = 0;
            EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle, "k", "a", 1, &exist));
            EXPECT_EQ(2, ZR_getIntFromINI(handle, "j", "b", 1, &exist));
            EXPECT_STREQ("1", ZR_getStringFromINI(handle, "top", "", &exist));
            EXPECT_EQ(1, exist);
        },
        [&](const WalkStep &step) {
            // Only the string query allocates, through the host, which raises when it cannot.
            EXPECT_TRUE(step.error.empty() || step.error == kMemoryError)
                << where(step) << step.error;
        });
    EXPECT_LE(allocations, 1);
    ZR_destroyINI(handle);
}

// On both loading paths: a failure on the whole-file path must not leave its text or index behind.
TEST_F(AllocationFailure, CsvCreateRaisesWithNothingLeftOrReturnsAWholeHandle)
{
    std::string content = "header 1\nheader 2\n";
    for (int row = 0; row < 40; ++row) content += std::to_string(row) + ",2.5,  \n";
    content += std::string(300000, '7') + ",1\n";  // a line that spans read blocks
    const std::string file = folder_.write("walk.csv", content);
    void *handle = nullptr;
    // fopen's own allocation failing is an open error with the system's reason.
    const std::string openError =
        "Not possible to open file \"" + file + "\": Cannot allocate memory\n";
    for (const zrtest::LoadingPath &path : zrtest::kLoadingPaths) {
        SCOPED_TRACE(path.name);
        const zrtest::OnLoadingPath onPath(path);
        bool openFailed = false;
        const long allocations = zrtest::walkAllocationFailures(
            host_, [&] { handle = zrtest::createCsv(file.c_str(), ",", "|", 2, 0); },
            [&](const WalkStep &step) {
                openFailed = openFailed || step.error == openError;
                if (!step.error.empty()) {
                    EXPECT_TRUE(step.error == kMemoryError || step.error == openError)
                        << where(step) << step.error;
                    EXPECT_EQ(0, step.report.live) << where(step) << " left blocks allocated";
                    return;
                }
                int rows = 0;
                int columns = 0;
                ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
                EXPECT_EQ(41, rows) << where(step) << ": handle returned unregistered or short";
                EXPECT_EQ(3, columns) << where(step);  // "0,2.5," once trimmed
                ZR_destroyCSV(handle);
            });
        EXPECT_GT(allocations, 5) << "the walk reached the allocations of a create";
        EXPECT_TRUE(openFailed) << "the walk failed fopen's allocation";
    }
}

// The table creates: every allocation of the read, the slopes, the event intervals and the
// registration fails in turn; each raises with nothing left, or returns a whole table.
TEST_F(AllocationFailure, TableCreatesRaiseWithNothingLeftOrReturnAWholeTable)
{
    std::string rows = "time,a,b\n";
    for (int row = 0; row < 3000; ++row) {
        rows += std::to_string(row / 2) + "," + std::to_string(row % 7) + ",2.5\n";
    }
    const std::string timeFile = folder_.write("time.csv", rows);
    std::string strict = "u,a,b\n";
    for (int row = 0; row < 3000; ++row)
        strict += std::to_string(row) + ",1," + std::to_string(row % 5) + "\n";
    const std::string file1D = folder_.write("one.csv", strict);
    const std::string file2D = folder_.write("two.csv", "x,1,2,3\n1,4,5,6\n2,7,8,9\n");
    const int columns[2] = {2, 3};
    struct Create {
        const char *name;
        std::function<void *()> create;
        std::function<double(void *)> query;
        std::function<void(void *)> destroy;
        double expected;
    };
    const Create creates[] = {
        {"time table, linear",
         [&] {
             return ZR_createTimeTable(timeFile.c_str(), ",", 1, columns, 2, 1, 2, 0, 0, 1, 1, 0);
         },
         [](void *t) { return ZR_getTimeTableValue(t, 2, 10.0, 11.0, 11.0); }, ZR_destroyTimeTable,
         2.5},
        {"1-D table, Akima",
         [&] { return ZR_createTable1D(file1D.c_str(), ",", 1, columns, 2, 2, 1, 0); },
         [](void *t) { return ZR_getTable1DValue(t, 1, 10.0); }, ZR_destroyTable1D, 1.0},
        {"1-D table, modified Akima",
         [&] { return ZR_createTable1D(file1D.c_str(), ",", 1, columns, 2, 6, 1, 0); },
         [](void *t) { return ZR_getTable1DValue(t, 1, 10.0); }, ZR_destroyTable1D, 1.0},
        {"1-D table, columns by name",
         [&] {
             const char *names[] = {"b", "a"};
             return ZR_createTable1DNamed(file1D.c_str(), ",", 1, nullptr, 0, names, 2, 1, 1, 0,
                                          nullptr);
         },
         [](void *t) { return ZR_getTable1DValue(t, 1, 10.0); }, ZR_destroyTable1D, 0.0},
        {"2-D table", [&] { return ZR_createTable2D(file2D.c_str(), ",", 0, 1, 1, 0, nullptr); },
         [](void *t) { return ZR_getTable2DValue(t, 2.0, 3.0); }, ZR_destroyTable2D, 9.0},
    };
    const std::string openPrefix = "Not possible to open file";
    for (const Create &create : creates) {
        SCOPED_TRACE(create.name);
        void *table = nullptr;
        const long allocations = zrtest::walkAllocationFailures(
            host_, [&] { table = create.create(); },
            [&](const WalkStep &step) {
                if (!step.error.empty()) {
                    EXPECT_TRUE(step.error == kMemoryError ||
                                step.error.compare(0, openPrefix.size(), openPrefix) == 0)
                        << where(step) << step.error;
                    EXPECT_EQ(0, step.report.live) << where(step) << " left blocks allocated";
                    return;
                }
                EXPECT_EQ(create.expected, create.query(table)) << where(step);
                create.destroy(table);
            });
        EXPECT_GT(allocations, 4) << "the walk reached the allocations of a create";
    }
}

// A create's hint is made on its error path, from the file read again: when its memory runs out
// the message comes without it, and nothing stays allocated either way.
TEST_F(AllocationFailure, AHintThatCannotBeMadeLeavesTheMessageAlone)
{
    const std::string file = folder_.write("semicolon.csv", "time;v\n0;1\n1;2\n");
    const std::string message =
        "Error reading line 1 (row 1 of the table) from file \"" + file +
        "\": The column index 2 is out of range: the table has 1 columns.\n";
    const std::string hint = "Hint: line 2 splits by ';' into 2 numbers: read the file with "
                             "delimiter = \";\", and skip line 1 with nHeaderLines = 1 if it is a "
                             "header line.\n";
    const int columns[] = {2};
    bool hinted = false;
    bool unhinted = false;
    zrtest::walkAllocationFailures(
        host_, [&] { ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 1, 2, 0); },
        [&](const WalkStep &step) {
            hinted = hinted || step.error == message + hint;
            unhinted = unhinted || step.error == message;
            EXPECT_TRUE(step.error == message + hint || step.error == message ||
                        step.error == kMemoryError ||
                        step.error.compare(0, 25, "Not possible to open file") == 0)
                << where(step) << step.error;
            EXPECT_EQ(0, step.report.live) << where(step) << " left blocks allocated";
        });
    EXPECT_TRUE(hinted) << "the walk ended with the hint";
    EXPECT_TRUE(unhinted) << "the walk failed the hint's allocations";
}

TEST_F(AllocationFailure, CsvQueriesReportOnlyWhatTheyMaySay)
{
    const std::string file = folder_.write("q.csv", "1,2\n3,4\n5,6\n");
    void *handle = zrtest::createCsv(file.c_str(), ",", "|", 0, 0);
    zrtest::walkAllocationFailures(
        host_,
        [&] {
            int rows = -1;
            int columns = -1;
            ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
            // The dimension query says nothing: without memory for its copy it gives 0 x 0.
            EXPECT_TRUE((rows == 3 && columns == 2) || (rows == 0 && columns == 0))
                << rows << " " << columns;
        },
        [&](const WalkStep &step) {
            EXPECT_EQ("", step.error) << where(step);
            EXPECT_EQ(0, step.report.live) << where(step);
        });
    ZR_destroyCSV(handle);

    // Rows of numbers read in place, a long quoted field too: the query allocates nothing.
    const std::string digits(150, '7');
    const std::string table = folder_.write("long.csv", "1,2\n3,4\n|" + digits + "|,6\n");
    handle = zrtest::createCsv(table.c_str(), ",", "|", 0, 0);
    double longValue = 0;
    zr::realReaderRead(digits.c_str(), &longValue);
    std::vector<double> values(6, -1.0);
    const long allocations = zrtest::walkAllocationFailures(
        host_,
        [&] {
            int start[2] = {1, 1};
            ZR_getDoubleArray2DFromCSV(handle, start, values.data(), 3, 2);
        },
        [&](const WalkStep &step) {
            EXPECT_EQ(0, step.report.live) << where(step);
            if (!step.report.failed) {
                EXPECT_EQ((std::vector<double>{1, 2, 3, 4, longValue, 6}), values);
                return;
            }
            EXPECT_EQ(kMemoryError, step.error) << where(step);
            // The rows before the one that failed are written.
            EXPECT_EQ((std::vector<double>{1, 2, 3, 4}),
                      std::vector<double>(values.begin(), values.begin() + 4));
        });
    EXPECT_EQ(0, allocations) << "no field is copied";
    ZR_destroyCSV(handle);
}

std::string stepName(const WalkStep &step) { return "allocation " + std::to_string(step.failAt); }

// A one-call read and what its undisturbed run gives. The read keeps its result in plain storage
// of the test's, since it runs with the allocations counted; describe writes it out afterwards.
struct OneCallRead {
    const char *name;
    std::function<void()> read;
    std::function<std::string()> describe;
    std::string result;  // described, when the undisturbed run answers
    std::string error;   // the undisturbed run's error, "" when it answers
    long liveOnAnswer;   // blocks an answer leaves: the host's string
};

// Walks every allocation of each read: a failure raises "Memory allocation error" (or, where the
// C library cannot open or read the file without it, create's error) with nothing left allocated;
// otherwise the read gives its undisturbed result or error. lineErrorEnd, where not empty, ends
// the line errors a failure may cause. The document or table never outlives the call, whichever
// way it ends.
void walkOneCallReads(zrtest::CapturingHost &host, const std::vector<OneCallRead> &reads,
                      const std::string &fileError, const std::string &lineErrorEnd)
{
    for (const OneCallRead &read : reads) {
        SCOPED_TRACE(read.name);
        const long allocations =
            zrtest::walkAllocationFailures(host, read.read, [&](const WalkStep &step) {
                if (!step.error.empty()) {
                    EXPECT_EQ(0, step.report.live) << stepName(step) << " left blocks allocated";
                    const bool lineError = !lineErrorEnd.empty() &&
                                           step.error.rfind("Error in line ", 0) == 0 &&
                                           step.error.find(lineErrorEnd) != std::string::npos;
                    EXPECT_TRUE(step.error == kMemoryError || step.error == fileError ||
                                lineError || step.error == read.error)
                        << stepName(step) << ": " << step.error;
                    if (!step.report.failed) {
                        EXPECT_EQ(read.error, step.error);
                    }
                    return;
                }
                EXPECT_EQ(read.liveOnAnswer, step.report.live) << stepName(step);
                EXPECT_EQ(read.result, read.describe()) << stepName(step);
                EXPECT_EQ("", read.error) << stepName(step) << ": answered instead of raising";
            });
        EXPECT_GT(allocations, 2) << "the walk reached the loading";
    }
}

TEST_F(AllocationFailure, IniOneCallReadsRaiseWithNothingLeftOrAnswer)
{
    const std::string file = folder_.write("walk.ini", kIni);
    const char *path = file.c_str();
    double real = 0;
    int integer = 0;
    const char *text = nullptr;
    const auto describeReal = [&] { return std::to_string(real); };
    const auto describeInteger = [&] { return std::to_string(integer); };
    const auto describeText = [&] { return std::string(text); };
    const std::vector<OneCallRead> reads = {
        {"real", [&] { real = ZR_readDoubleFromINI(path, "k", "a", 1); }, describeReal,
         std::to_string(1.5), "", 0},
        {"integer", [&] { integer = ZR_readIntFromINI(path, "j", "b", 1); }, describeInteger, "2",
         "", 0},
        {"string", [&] { text = ZR_readStringFromINI(path, "long", "a"); }, describeText,
         std::string(400, 'v'), "", 1},
        {"strict error", [&] { integer = ZR_readIntFromINI(path, "k", "a", 1); }, describeInteger,
         "",
         printToString("Cannot read int value \"1.5\" of section \"a\" from file \"%s\"\n", path),
         0},
        {"Boolean", [&] { integer = ZR_readBooleanFromINI(path, "j", "b"); }, describeInteger, "",
         printToString("The value \"2\" of key \"j\" of section \"b\" from file \"%s\" is not a "
                       "Boolean: write true or false, 1 or 0, yes or no, on or off\n",
                       path),
         0},
        {"Boolean", [&] { integer = ZR_readBooleanFromINI(path, "top", ""); }, describeInteger, "1",
         "", 0},
        {"missing value", [&] { text = ZR_readStringFromINI(path, "flag", "a"); }, describeText, "",
         printToString("Cannot read value for key \"flag\" of section \"a\" from file \"%s\"\n",
                       path),
         0},
    };
    walkOneCallReads(host_, reads, "", "Cannot read from file \"" + file + "\"\n");
}

TEST_F(AllocationFailure, CsvOneCallReadsRaiseWithNothingLeftOrAnswer)
{
    std::string content = "header 1\nheader 2\n";
    std::string expected;
    for (int row = 0; row < 40; ++row) {
        content += std::to_string(row) + ",2.5,  \n";
        expected += std::to_string(row) + " 2.5 0 ";
    }
    content += std::string(300000, '7') + ",1\n";  // a line that spans read blocks
    const std::string file = folder_.write("walk.csv", content);
    const char *path = file.c_str();
    int rows = 0;
    int columns = 0;
    std::vector<double> values(40 * 3);
    const auto describeValues = [&] {
        std::string text;
        for (double value : values) text += printToString("%g ", value);
        return text;
    };
    const std::vector<OneCallRead> reads = {
        {"size", [&] { zrtest::readCsvDimensions(path, ",", "|", 2, &rows, &columns); },
         [&] { return std::to_string(rows) + " x " + std::to_string(columns); }, "41 x 3", "", 0},
        {"block",
         [&] {
             const int start[2] = {1, 1};
             zrtest::readCsvBlock(path, ",", "|", 2, start, values.data(), 40, 3);
         },
         describeValues, expected, "", 0},
        {"missing column",
         [&] {
             const int start[2] = {1, 4};
             zrtest::readCsvBlock(path, ",", "|", 2, start, values.data(), 1, 1);
         },
         describeValues, "",
         printToString("Error in line 1: Cannot read double value at column 4 from file \"%s\"\n",
                       path),
         0},
    };
    // fopen's own allocation failing is create's open error with the system's reason.
    walkOneCallReads(host_, reads,
                     "Not possible to open file \"" + file + "\": Cannot allocate memory\n", "");
}

TEST_F(AllocationFailure, RecordArrayReportsOutOfMemoryAndStaysIntact)
{
    zrtest::armAllocations(1);
    EXPECT_EQ(nullptr, zr::recordArrayCreate(1, 16));
    EXPECT_EQ(0, zrtest::disarmAllocations().live);
    zrtest::armAllocations(2);
    EXPECT_EQ(nullptr, zr::recordArrayCreate(1, 16)) << "no storage, no array";
    EXPECT_EQ(0, zrtest::disarmAllocations().live);

    zr::RecordArray *array = zr::recordArrayCreate(1, 16);
    ASSERT_NE(nullptr, zr::recordArrayAppend(array));
    const zr::RecordArray before = *array;
    zrtest::armAllocations(1);
    EXPECT_FALSE(zr::recordArrayReserve(array, 2));
    zrtest::disarmAllocations();
    zrtest::armAllocations(1);
    EXPECT_EQ(nullptr, zr::recordArrayAppend(array));
    zrtest::disarmAllocations();
    EXPECT_EQ(before.count, array->count);
    EXPECT_EQ(before.capacity, array->capacity);
    EXPECT_EQ(before.items, array->items);
    EXPECT_NE(nullptr, zr::recordArrayAppend(array)) << "and grows once memory is back";
    zr::recordArrayDestroy(array);
}

}  // namespace
