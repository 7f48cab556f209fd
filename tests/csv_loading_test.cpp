// SPDX-License-Identifier: BSD-3-Clause
// Loading a CSV file: argument checks, open errors, header lines, stored and trimmed lines on both
// loading paths, errors, destroy.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "csv_test_support.h"
#include "csv_whole_file.h"
#include "test_host.h"
#include "test_random.h"

namespace {

using zrtest::HostText;
using Lines = std::vector<std::string>;

constexpr const char *kDelimiterError = "Invalid column delimiter, must be a single character.\n";
constexpr const char *kQuotationError = "Invalid quotation, must be a single character.\n";

std::string endOfFileError(unsigned long line, const std::string &path)
{
    return zrtest::printToString("Error reading line %lu from file \"%s\": End-Of-File reached.\n",
                                 line, path.c_str());
}

std::string openError(const std::string &path,
                      const std::string &reason = "No such file or directory")
{
    return "Not possible to open file \"" + path + "\": " + reason + "\n";
}

// Loads content, returns its stored lines and destroys the handle.
Lines loadedLines(const std::string &content, int headerLines = 0)
{
    zrtest::TempFolder folder;
    void *handle = zrtest::loadCsv(folder, content, headerLines);
    Lines lines = zrtest::storedLines(handle);
    ZR_destroyCSV(handle);
    return lines;
}

// What loading stores and refuses, on both loading paths.
class CsvLoading : public ::testing::TestWithParam<zrtest::LoadingPath> {
  protected:
    zrtest::OnLoadingPath path_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Paths, CsvLoading, ::testing::ValuesIn(zrtest::kLoadingPaths),
                         zrtest::nameOfLoadingPath);

TEST(CsvCreate, RejectsDelimiterAndQuotationOfOtherThanOneCharacter)
{
    zrtest::CapturingHost host;
    const std::string missing = "/nonexistent/table.csv";  // never reached: checks come first
    const struct {
        const char *delimiter;
        const char *quotation;
        const char *error;
    } cases[] = {
        {"", "|", kDelimiterError},   {";;", "|", kDelimiterError}, {",", "", kQuotationError},
        {",", "||", kQuotationError}, {"", "", kDelimiterError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("delimiter '") + c.delimiter + "', quotation '" + c.quotation +
                     "'");
        host.clear();
        EXPECT_EQ(c.error, host.errorOf([&] {
            zrtest::createCsv(missing.c_str(), c.delimiter, c.quotation, 0, 1);
        }));
        // No loading notice: the arguments are checked before anything else.
        EXPECT_EQ((std::vector<HostText>{{ZR_HOST_ERROR, c.error}}), host.texts());
    }
}

TEST(CsvCreate, PrintsTheLoadingNoticeForVerboseOneOnlyAndBeforeOpening)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    const std::string path = folder.write("t.csv", "1\n");
    for (const int verbose : {0, 2, -1}) {
        void *handle = zrtest::createCsv(path.c_str(), ",", "|", 0, verbose);
        ZR_destroyCSV(handle);
    }
    EXPECT_EQ("", host.allTexts());
    ZR_destroyCSV(zrtest::createCsv(path.c_str(), ",", "|", 0, 1));
    EXPECT_EQ((std::vector<HostText>{{ZR_HOST_MESSAGE, "... loading \"" + path + "\"\n"}}),
              host.texts());

    host.clear();
    const std::string missing = folder.path("missing.csv");
    EXPECT_EQ(openError(missing),
              host.errorOf([&] { zrtest::createCsv(missing.c_str(), ",", "|", 0, 1); }));
    EXPECT_EQ((std::vector<HostText>{{ZR_HOST_MESSAGE, "... loading \"" + missing + "\"\n"},
                                     {ZR_HOST_ERROR, openError(missing)}}),
              host.texts());
}

// Each cause gets the system's own words, so that a file that is there is not looked for.
TEST(CsvCreate, ReportsWhyAFileCannotBeOpened)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    struct Cause {
        std::string path;
        std::string reason;
    };
    std::vector<Cause> causes = {{folder.path("missing.csv"), "No such file or directory"}};
#if !defined(_WIN32)
    causes.push_back({folder.write("plain.csv", "1\n") + "/inner.csv", "Not a directory"});
    const std::string loop = folder.path("loop.csv");
    ASSERT_EQ(0, symlink(loop.c_str(), loop.c_str()));
    causes.push_back({loop, "Too many levels of symbolic links"});
    causes.push_back({folder.path(std::string(5000, 'n')), "File name too long"});
    const std::string socketPath = folder.path("s.csv");
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(0, bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address));
    causes.push_back({socketPath, "No such device or address"});
    // Root may read any file, so only other users see this one.
    if (geteuid() != 0) {
        const std::string locked = folder.write("locked.csv", "1\n");
        ASSERT_EQ(0, chmod(locked.c_str(), 0));
        causes.push_back({locked, "Permission denied"});
    }
#endif
    for (const Cause &cause : causes) {
        SCOPED_TRACE(cause.reason);
        EXPECT_EQ(openError(cause.path, cause.reason),
                  host.errorOf([&] { zrtest::createCsv(cause.path.c_str(), ";", "\"", 0, 0); }));
    }
#if !defined(_WIN32)
    close(listening);
#endif
}

TEST_P(CsvLoading, FileThatFailsWhileBeingReadIsAnErrorNotAShorterTable)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    const std::string directory = folder.path("");  // opens for reading, then every read fails
#if defined(_WIN32)
    const std::string error = openError(directory, "Permission denied");  // Windows opens no folder
#else
    const std::string error = zrtest::printToString(
        "Error reading line 1 from file \"%s\": The file could not be read.\n", directory.c_str());
#endif
    for (int headerLines : {0, 2}) {
        EXPECT_EQ(error, host.errorOf([&] {
            zrtest::createCsv(directory.c_str(), ",", "|", headerLines, 0);
        }));
    }
}

TEST(CsvCreate, AcceptsADelimiterEqualToTheQuotation)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    void *handle = zrtest::loadCsv(folder, "1,2\n", 0, ",", ",");
    EXPECT_EQ((Lines{"1,2"}), zrtest::storedLines(handle));
    ZR_destroyCSV(handle);
}

// A file whose size is known gets a text block of its size (and the padding readers look into),
// not one rounded up to a power of two, which reserves up to twice a large file in address space.
TEST_P(CsvLoading, SizesTheTextToAFileOfKnownSize)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    std::string content;
    while (content.size() < 2500) content += "12.5,3,4\n";
    for (const std::string &text : {content, content + "1,2"}) {
        void *handle = zrtest::loadCsv(folder, text);
        const zr::CsvLineStore &lines = static_cast<const zr::CsvFile *>(handle)->lines;
        EXPECT_LE(lines.capacity, text.size() + 1 + zr::kCsvTextPadding);
        EXPECT_GE(lines.capacity, lines.size + zr::kCsvTextPadding);
        ZR_destroyCSV(handle);
    }
}

TEST_P(CsvLoading, SkipsHeaderLinesAndStoresTheRest)
{
    zrtest::CapturingHost host;
    const struct {
        std::string content;
        int headerLines;
        Lines lines;
    } cases[] = {
        {"h\n1\n2\n", 0, {"h", "1", "2"}},
        {"h\n1\n2\n", 1, {"1", "2"}},
        {"h\n1\n2\n", 3, {}},  // only header lines
        {"", 0, {}},           // an empty file
        {"\n", 0, {""}},       // one empty line
        {"a\n\nb\n", 0, {"a", "", "b"}},
        {"a\n\n", 0, {"a", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("'" + c.content + "' with " + std::to_string(c.headerLines) + " header lines");
        EXPECT_EQ(c.lines, loadedLines(c.content, c.headerLines));
    }
}

// Spreadsheet programs write "CSV UTF-8" with a byte order mark: without header lines it is no
// part of the first row; anywhere else, or cut short, it is text like any other.
TEST_P(CsvLoading, DropsAByteOrderMarkAtTheStartOfTheFirstRowOnly)
{
    zrtest::CapturingHost host;
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string content;
        int headerLines;
        Lines lines;
    } cases[] = {
        {mark + "1,2\n3,4\n", 0, {"1,2", "3,4"}},
        {mark + "time,value\n1,2\n", 1, {"1,2"}},  // in the header line, skipped with it
        {mark, 0, {}},                             // the mark alone: an empty table
        {mark + "\n", 0, {""}},
        {mark + "1,2\r\n3\r\n", 0, {"1,2", "3"}},
        {mark + mark + "1\n", 0, {mark + "1"}},  // one mark only
        {"\xEF\xBB"
         "1\n",
         0,
         {"\xEF\xBB"
          "1"}},
        {" " + mark + "1\n", 0, {" " + mark + "1"}},
        {"1\n" + mark + "2\n", 0, {"1", mark + "2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("'" + c.content + "' with " + std::to_string(c.headerLines) + " header lines");
        EXPECT_EQ(c.lines, loadedLines(c.content, c.headerLines));
    }
    // The file of the fault: its first field is a number.
    zrtest::TempFolder folder;
    const std::string path = folder.write("utf8.csv", mark + "1.5,2\n3,4\n");
    double values[4] = {};
    const int start[2] = {1, 1};
    EXPECT_EQ("", host.errorOf([&] {
        ZR_readDoubleArray2DFromCSV(path.c_str(), ",", "\"", 0, start, values, 2, 2);
    }));
    EXPECT_EQ(1.5, values[0]);
    EXPECT_EQ(4, values[3]);
}

TEST_P(CsvLoading, RaisesEndOfFileWithTheFirstMissingHeaderLine)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    const struct {
        std::string content;
        int headerLines;
        unsigned long missingLine;
    } cases[] = {
        {"a\nb\n", 3, 3},  {"a\nb", 3, 3}, {"a\nb\n", -1, 3},  // a negative count reads to the end
        {"a\nb\n", -2, 3}, {"", 1, 1},     {"", -1, 1},       {"\n", 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("'" + c.content + "' with " + std::to_string(c.headerLines) + " header lines");
        const std::string path = folder.write("h.csv", c.content);
        EXPECT_EQ(endOfFileError(c.missingLine, path), host.errorOf([&] {
            zrtest::createCsv(path.c_str(), ",", "|", c.headerLines, 0);
        }));
    }
}

TEST_P(CsvLoading, StoresTheSameLinesWithAndWithoutAFinalNewline)
{
    zrtest::CapturingHost host;
    EXPECT_EQ((Lines{"1,2", "3,4"}), loadedLines("1,2\n3,4\n"));
    EXPECT_EQ((Lines{"1,2", "3,4"}), loadedLines("1,2\n3,4"));
    EXPECT_EQ((Lines{"1,2", "3,4"}), loadedLines("1,2\r\n3,4\r\n"));
}

// Windows' text mode reads CR LF as LF, so a line of a lone CR never reaches the trim there.
#if defined(_WIN32)
constexpr const char *kLoneCarriageReturn = "";
#else
constexpr const char *kLoneCarriageReturn = "\r";
#endif

TEST_P(CsvLoading, RightTrimsEachLineButKeepsOneCharacterOfAnAllBlankLine)
{
    zrtest::CapturingHost host;
    const struct {
        std::string line;
        std::string stored;
    } cases[] = {
        {"a,b   ", "a,b"},
        {"  a", "  a"},
        {"a,b\r", "a,b"},
        {"   ", " "},
        {"\t", "\t"},
        {"", ""},
        {"a\t\t", "a"},
        {"\r", kLoneCarriageReturn},
        {" \t\v\f\r", " "},
        {"\v\f", "\v"},
        {"a \t\v\f\r", "a"},
        {"a b ", "a b"},
        {"1;2;;", "1;2;;"},         // only blanks are trimmed, not empty fields
        {"\xe4\xa0 ", "\xe4\xa0"},  // bytes above 127 are no blanks, whatever the locale
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("line '" + c.line + "'");
        EXPECT_EQ((Lines{c.stored, "next"}), loadedLines(c.line + "\nnext\n"));
    }
}

TEST_P(CsvLoading, StoresLongLinesWhole)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    for (const size_t length :
         {size_t{63}, size_t{64}, size_t{127}, size_t{128}, size_t{1000}, size_t{300000}}) {
        SCOPED_TRACE("line of " + std::to_string(length) + " characters");
        std::string longLine;
        for (size_t i = 0; i < length; ++i) longLine += static_cast<char>('0' + i % 10);

        // As a data line, between short ones.
        void *handle = zrtest::loadCsv(folder, "a\n" + longLine + "\nb\n");
        EXPECT_EQ((Lines{"a", longLine, "b"}), zrtest::storedLines(handle));
        ZR_destroyCSV(handle);

        // As a header line, it counts as one line.
        handle = zrtest::loadCsv(folder, longLine + "\n1\n2", 1);
        EXPECT_EQ((Lines{"1", "2"}), zrtest::storedLines(handle));
        ZR_destroyCSV(handle);

        // Trailing blanks of any length are trimmed.
        handle = zrtest::loadCsv(folder, "x" + std::string(length - 1, ' ') + "\n");
        EXPECT_EQ((Lines{"x"}), zrtest::storedLines(handle));
        ZR_destroyCSV(handle);
    }
}

TEST_P(CsvLoading, StoresManyLinesInFileOrder)
{
    zrtest::CapturingHost host;
    std::string content;
    Lines expected;
    for (int i = 0; i < 50000; ++i) {
        expected.push_back(std::to_string(i) + "," + std::to_string(i * 7));
        content += expected.back() + "\n";
    }
    EXPECT_EQ(expected, loadedLines(content));
}

// The stored lines of content as the rule reads, written out literally: the text cut at every
// '\n' (a last line needs none), the header lines dropped, each line right-trimmed of blanks, of
// which a line of nothing else keeps its first. Under Windows the C library reads a file in text
// mode, which makes each CR LF one '\n' first.
Lines linesByTheRule(std::string content, size_t headerLines)
{
#if defined(_WIN32)
    for (size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at))
        content.erase(at, 1);
#endif
    Lines lines;
    size_t begin = 0;
    while (begin < content.size()) {
        size_t end = content.find('\n', begin);
        if (end == std::string::npos) end = content.size();
        lines.push_back(content.substr(begin, end - begin));
        begin = end + 1;
    }
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(headerLines));
    for (std::string &line : lines) {
        const size_t kept = line.find_last_not_of(" \t\n\v\f\r");
        line = kept != std::string::npos ? line.substr(0, kept + 1) : line.substr(0, 1);
    }
    return lines;
}

// A text of random lines: short ones of digits, delimiters and blanks, empty and all-blank ones,
// now and then a long one, ended by '\n' or CR LF, the last one maybe by nothing.
std::string randomText(zrtest::TestRandom &random, size_t lines)
{
    static const char kCharacters[] = "0123456789,.-e \t\r\v\f";
    std::string text;
    for (size_t line = 0; line < lines; ++line) {
        const uint64_t kind = random.below(20);
        const size_t length =
            kind == 0 ? 100 + random.below(3000) : random.below(kind < 3 ? 2 : 24);
        for (size_t i = 0; i < length; ++i)
            text += kCharacters[random.below(sizeof kCharacters - 1)];
        if (line + 1 < lines || random.below(2) == 0) text += random.below(4) == 0 ? "\r\n" : "\n";
    }
    return text;
}

// The whole-file path cuts the file into slices, one a thread, and each thread ends the lines it
// holds whole; the lines that cross slices, slices inside one line and empty slices are ended
// afterwards. Every thread count must store what the rule says.
TEST(CsvWholeFileLoading, StoresTheLinesTheRuleSaysOnEveryThreadCount)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    zrtest::TestRandom random(20261221);
    const unsigned long long saved = zrtest::testLoadOptions().bytesPerThread;
    zrtest::testLoadOptions().bytesPerThread = 1;
    for (int text = 0; text < 150; ++text) {
        const size_t lineCount = random.below(text < 30 ? 4 : 60);
        const std::string content = randomText(random, lineCount);
        const size_t headerLines = lineCount > 0 ? random.below(std::min<size_t>(lineCount, 3)) : 0;
        const Lines expected = linesByTheRule(content, headerLines);
        for (const unsigned threads : {1u, 2u, 3u, 7u, 16u}) {
            SCOPED_TRACE(::testing::PrintToString(content) + " with " +
                         std::to_string(headerLines) + " header lines on " +
                         std::to_string(threads) + " threads");
            zrtest::setCsvThreads(threads);
            ASSERT_EQ(expected, loadedLines(content, static_cast<int>(headerLines)));
        }
    }
    zrtest::testLoadOptions().bytesPerThread = saved;
    zrtest::setCsvThreads(0);
}

// Files of several megabytes: each thread reads its slice in pieces of a megabyte, and the lines
// that cross from one piece into the next are ended once the next is read.
TEST(CsvWholeFileLoading, StoresTheLinesThatCrossReadPieces)
{
    zrtest::CapturingHost host;
    zrtest::TestRandom random(7);
    std::string content;
    while (content.size() < (size_t{5} << 20)) content += randomText(random, 1000) + "\n";
    content += "last,line,without,its,end";
    const Lines expected = linesByTheRule(content, 1);
    for (const unsigned threads : {1u, 2u, 7u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        zrtest::setCsvThreads(threads);
        EXPECT_EQ(expected, loadedLines(content, 1));
    }
    zrtest::setCsvThreads(1);
    const unsigned long long saved = zrtest::testLoadOptions().bytesPerThread;
    zrtest::testLoadOptions().bytesPerThread = ULLONG_MAX;  // line by line
    EXPECT_EQ(expected, loadedLines(content, 1));
    zrtest::testLoadOptions().bytesPerThread = saved;
    zrtest::setCsvThreads(0);
}

// A file that grew after its size was measured is not the plain case: the whole-file path gives
// it to the line-by-line path, which reads to its new end, instead of storing its old length.
TEST(CsvWholeFileLoading, FallsBackForAFileThatGrewWhileItWasRead)
{
    zrtest::TempFolder folder;
    const std::string content = "1,2\n3,4\n5,6\n";
    const std::string path = folder.write("grown.csv", content);
    for (const unsigned threads : {1u, 3u}) {
        for (const uint64_t measured : {content.size(), content.size() - 4, content.size() - 1}) {
            SCOPED_TRACE(std::to_string(measured) + " bytes measured, on " +
                         std::to_string(threads) + " threads");
            FILE *stream = fopen(path.c_str(), "rb");
            ASSERT_NE(nullptr, stream);
            zr::CsvLineStore store;
            ASSERT_TRUE(zr::csvLineStoreCreate(&store));
            const zr::CsvWholeFileInput input{stream, "", 0, 0, measured, 1000, 1000};
            const zr::CsvWholeFileResult result = zr::csvWholeFileLoad(&store, input, threads);
            if (measured == content.size()) {
                EXPECT_EQ(zr::CsvWholeFileResult::loaded, result);
                EXPECT_EQ(3u, store.lineCount);
            } else {
                EXPECT_EQ(zr::CsvWholeFileResult::fallBack, result);
            }
            zr::csvLineStoreRelease(&store);
            fclose(stream);
        }
    }
}

TEST(CsvDestroy, IgnoresHandlesThatAreNotLive)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    void *handle = zrtest::loadCsv(folder, "1\n");
    ZR_destroyCSV(handle);
    ZR_destroyCSV(handle);  // a second destroy does nothing
    int foreign = 0;
    ZR_destroyCSV(&foreign);
    ZR_destroyCSV(nullptr);
    EXPECT_EQ("", host.allTexts());
}

}  // namespace
