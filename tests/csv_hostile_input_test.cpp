// SPDX-License-Identifier: BSD-3-Clause
// Hostile, huge and odd inputs to the CSV library: each gets an error naming the file and line, or
// a defined answer; none crashes, hangs, reads without bound or loads as zeros.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "csv_test_support.h"
#include "failing_allocator.h"

namespace {

using Values = std::vector<double>;

std::string lineError(const char *reason, unsigned long line, const std::string &path)
{
    return zrtest::printToString("Error reading line %lu from file \"%s\": %s\n", line,
                                 path.c_str(), reason);
}

constexpr const char *kNul = "The line holds a NUL byte (is the file UTF-16?).";

// count lines "1,2".
std::string manyLines(size_t count)
{
    std::string lines;
    for (size_t i = 0; i < count; ++i) lines += "1,2\n";
    return lines;
}

// Sets the table limits for the test's duration, so that huge counts are reached with small files.
class Limits {
  public:
    explicit Limits(zr::CsvLimits limits) : saved_(zrtest::testLoadOptions().limits)
    {
        zrtest::testLoadOptions().limits = limits;
    }
    ~Limits() { zrtest::testLoadOptions().limits = saved_; }

  private:
    zr::CsvLimits saved_;
};

class CsvHostileInput : public zrtest::CsvTest {
  protected:
    // Where load writes its table, known before the first load.
    std::string table() const { return folder_.path("table.csv"); }
};

// The files that loading refuses, on both loading paths.
class CsvHostileLoading : public CsvHostileInput,
                          public ::testing::WithParamInterface<zrtest::LoadingPath> {
  protected:
    zrtest::OnLoadingPath path_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Paths, CsvHostileLoading, ::testing::ValuesIn(zrtest::kLoadingPaths),
                         zrtest::nameOfLoadingPath);

TEST_P(CsvHostileLoading, NulBytesAreAnErrorAtTheirLine)
{
    const std::string nul(1, '\0');
    // A spreadsheet's "Unicode text" export: UTF-16 with a byte order mark and CR LF ends.
    std::string utf16 = "\xff\xfe";
    for (const char c : std::string("time\tvalue\r\n0\t1.5\r\n1\t2.5\r\n"))
        utf16 += std::string{c, '\0'};
    const struct {
        std::string content;
        int headerLines;
        unsigned long line;
    } cases[] = {
        {utf16, 0, 1},
        {utf16, 1, 1},
        {"1,2\n3,4\n5" + nul + ",6\n7,8\n", 0, 3},
        {"1,2\n3,4\n5" + nul + ",6\n7,8\n", 1, 3},  // file lines, header lines counted
        {"h" + nul + "\n1\n", 1, 1},                // a header line too
        {"1\n2\n" + nul, 0, 3},                     // a last line without newline
        {"1\n" + std::string(zr::kCsvReadBlockSize * 2, '7') + nul + "\n", 0, 2},  // a long line
        // Past the first block the line reader reads, and past the pieces a thread reads at once.
        {manyLines(100000) + nul + "\n", 0, 100001},
        {manyLines(100000) + nul + "\n", 3, 100001},
        {manyLines(700000) + "1" + nul + "\n" + manyLines(10), 0, 700001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.content.size()) + " bytes, " + std::to_string(c.headerLines) +
                     " header lines");
        EXPECT_EQ(lineError(kNul, c.line, table()), loadError(c.content, c.headerLines));
    }
}

#if !defined(_WIN32)
TEST_F(CsvHostileInput, AnEndlessStreamOfNulBytesStopsAtOnce)
{
    std::string error = host_.errorOf([] { zrtest::createCsv("/dev/zero", ",", "\"", 0, 0); });
    EXPECT_EQ(lineError(kNul, 1, "/dev/zero"), error);
}

// A pipe that never ends a line: its writer stops when the reader has gone.
TEST_F(CsvHostileInput, AStreamWithoutLineEndsStopsAtTheLongestLine)
{
    const Limits limits{zr::CsvLimits{INT_MAX, INT_MAX, 100000}};
    const std::string fifo = folder_.path("endless");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        const int out = open(fifo.c_str(), O_WRONLY);
        const std::string chunk(4096, 'x');
        while (write(out, chunk.data(), chunk.size()) > 0) {
        }
        close(out);
    });
    const std::string error =
        host_.errorOf([&] { zrtest::createCsv(fifo.c_str(), ",", "\"", 0, 0); });
    writer.join();
    EXPECT_EQ(lineError("The line is longer than 100000 bytes.", 1, fifo), error);
}

#endif

// A file whose end was never written reads as NUL bytes: it is refused at the first line in the
// hole, and the threads do not read the rest of it first.
TEST_P(CsvHostileLoading, ASparseFileIsRefusedAtItsFirstHole)
{
    const std::string file = writeFixture("table.csv", "1,2\n3,4\n");
    std::filesystem::resize_file(file, 64 << 20);
    EXPECT_EQ(lineError(kNul, 3, file),
              host_.errorOf([&] { zrtest::createCsv(file.c_str(), ",", "|", 0, 0); }));
    EXPECT_EQ(lineError(kNul, 3, file),
              host_.errorOf([&] { zrtest::createCsv(file.c_str(), ",", "|", 2, 0); }));
}

// The length is judged before the right-trim, on header lines as on data lines.
TEST_P(CsvHostileLoading, LinesPastTheLengthLimitAreRefusedHeaderLinesToo)
{
    const Limits limits{zr::CsvLimits{INT_MAX, INT_MAX, 10}};
    const std::string longest = "1234567890";
    const std::string nul(1, '\0');
    const char *tooLong = "The line is longer than 10 bytes.";
    const struct {
        std::string content;
        int headerLines;
        unsigned long line;
        const char *reason;  // none: it loads
    } cases[] = {
        {longest + "\n1\n", 0, 0, nullptr},
        {longest + "\n1\n", 1, 0, nullptr},
        {longest + "1\n1\n", 0, 1, tooLong},
        {longest + "1\n1\n", 1, 1, tooLong},  // a header line
        {"h\n" + longest + "1\n", 1, 2, tooLong},
        {"h\nh\n" + longest + "1\n", 5, 3, tooLong},
        {"1\n2\n" + longest + "1", 0, 3, tooLong},             // a last line without newline
        {"1\n" + std::string(11, ' ') + "\n", 0, 2, tooLong},  // blanks that the trim would drop
        {"1\n" + longest + nul + "\n", 0, 2, kNul},            // the byte past the limit is a NUL
        {"1\n" + longest + "1" + nul + "\n", 1, 2, tooLong},   // the limit comes before the NUL
        {std::string(1000, 'x') + "\n1\n", 1, 1, tooLong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("'" + c.content + "' with " + std::to_string(c.headerLines) + " header lines");
        EXPECT_EQ(c.reason == nullptr ? "" : lineError(c.reason, c.line, table()),
                  loadError(c.content, c.headerLines));
    }
}

TEST_P(CsvHostileLoading, TablesTooLargeForAnIntAreRefused)
{
    const Limits limits{zr::CsvLimits{3, 2, INT_MAX}};
    EXPECT_EQ("", loadError("1,2\n3,4\n5,6\n"));
    EXPECT_EQ(lineError("The table has more than 3 rows.", 4, table()),
              loadError("1,2\n3,4\n5,6\n7,8\n"));
    EXPECT_EQ(lineError("The table has more than 3 rows.", 6, table()),
              loadError("h\nh\n1\n2\n3\n4\n5\n", 2));
    EXPECT_EQ(lineError("The line has more than 2 fields.", 1, table()), loadError("1,2,3\n4\n"));
    EXPECT_EQ(lineError("The line has more than 2 fields.", 2, table()),
              loadError("h\n1,,\n4\n", 1));
}

// The size query counts the fields of the first line in place, so it answers even when no memory
// is left at all.
TEST_F(CsvHostileInput, TheSizeQueryNeedsNoMemory)
{
    if (!zrtest::allocationTrackingWorks())
        GTEST_SKIP() << "the allocator is replaced in this build";
    void *handle = load(std::string(100000, ',') + "\n1\n");
    int rows = 0;
    int columns = 0;
    zrtest::armAllocations(1);
    ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
    const zrtest::AllocationReport report = zrtest::disarmAllocations();
    EXPECT_EQ(0, report.allocations);
    EXPECT_EQ(2, rows);
    EXPECT_EQ(100001, columns);
}

// A null string acts as the empty string; a null start or a null array with values to write is a
// clear error, never a crash.
TEST_F(CsvHostileInput, NullArgumentsGetTheMessagesOfEmptyOnes)
{
    EXPECT_EQ("Not possible to open file \"\": No such file or directory\n",
              host_.errorOf([] { zrtest::createCsv(nullptr, ",", "\"", 0, 0); }));
    const std::string file = folder_.write("t.csv", "1,2\n");
    EXPECT_EQ("Invalid column delimiter, must be a single character.\n",
              host_.errorOf([&] { zrtest::createCsv(file.c_str(), nullptr, "\"", 0, 0); }));
    EXPECT_EQ("Invalid quotation, must be a single character.\n",
              host_.errorOf([&] { zrtest::createCsv(file.c_str(), ",", nullptr, 0, 0); }));

    void *handle = load("1,2\n");
    double value = -1;
    EXPECT_EQ("Invalid line number, must be greater than or equal to one.\n",
              host_.errorOf([&] { ZR_getDoubleArray2DFromCSV(handle, nullptr, &value, 1, 1); }));
    const int start[2] = {1, 1};
    EXPECT_EQ("No array given for the 1 x 2 values to read from file \"" + path() + "\"\n",
              host_.errorOf([&] { ZR_getDoubleArray2DFromCSV(handle, start, nullptr, 1, 2); }));
    EXPECT_EQ("", host_.errorOf([&] { ZR_getDoubleArray2DFromCSV(handle, start, nullptr, 1, 0); }));
    EXPECT_EQ(-1, value);
}

}  // namespace
