// SPDX-License-Identifier: BSD-3-Clause
// A file with CR LF line ends answers every query exactly as the same file with LF line ends.
//
// Each case writes one text twice under the same path, once with "\n" and once with "\r\n" after
// every line, runs the same queries on both and compares everything they produced: results, exist
// flags, errors and the host's messages (which name the path, hence the one path for both).
// Windows' text mode turns CR LF into LF before the libraries see a line; elsewhere the CR
// reaches them and is removed as trailing white space. A line holding nothing but its end is left
// out of the CSV texts: there a CR alone is what the right-trim keeps of an all-blank line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

using zrtest::printToString;

// Joins lines with the given line end; the last line gets none when it asks for none.
std::string withLineEnds(const std::vector<std::string> &lines, const std::string &end,
                         bool endLastLine)
{
    std::string text;
    for (size_t index = 0; index < lines.size(); ++index) {
        text += lines[index];
        if (index + 1 < lines.size() || endLastLine) text += end;
    }
    return text;
}

// Everything a run of queries produced, in order: one entry per result or error, each followed by
// the host texts the call gave.
class Transcript {
  public:
    void record(const std::function<std::string()> &call)
    {
        try {
            entries_.push_back(call());
        } catch (const zrtest::HostError &error) {
            entries_.push_back("error: " + error.text);
        }
        for (const zrtest::HostText &text : host_.texts())
            entries_.push_back("host " + std::to_string(text.kind) + ": " + text.text);
        host_.clear();
    }
    const std::vector<std::string> &entries() const { return entries_; }

  private:
    zrtest::CapturingHost host_;
    std::vector<std::string> entries_;
};

std::string exists(int exist) { return exist == 1 ? "exists " : "absent "; }

// --- INI ----------------------------------------------------------------------------------------

const std::vector<std::string> kIniLines = {
    "\xEF\xBB\xBF; a byte order mark, then a comment",
    "name = pump",
    "gain = 2.5",
    "",
    "[model]",
    "  ; an indented comment",
    "count = 12",
    "ratio: 0.75",
    "text = one two ;inline comment",
    "url = a:b=c",
    "semi = b;c",
    "spaces =   padded   ",
    "flag",
    "empty =",
    "long = first",
    "  second part",
    "\t",
    "[ spaced section ] trailing text",
    "exponent = 1e3",
    "mixed = 12abc",
    "negative = -7",
    "[last]",
    "tail = end",
};

struct IniQuery {
    const char *section;
    const char *key;
};

const IniQuery kIniQueries[] = {
    {"", "name"},
    {"", "gain"},
    {"model", "count"},
    {"model", "ratio"},
    {"model", "text"},
    {"model", "url"},
    {"model", "semi"},
    {"model", "spaces"},
    {"model", "flag"},
    {"model", "empty"},
    {"model", "long"},
    {" spaced section ", "exponent"},
    {" spaced section ", "mixed"},
    {" spaced section ", "negative"},
    {"last", "tail"},
    {"model", "missing"},
    {"nowhere", "name"},
    {"", "count"},
};

// Loads path and asks every query in every form: string, real and integer, strict and not. Each
// entry names its query, so that a test can look for single answers.
std::vector<std::string> queryIni(const std::string &path)
{
    Transcript transcript;
    void *handle = nullptr;
    transcript.record([&] {
        handle = ZR_createINI(path.c_str(), 1, 3);
        return std::string("created");
    });
    for (const IniQuery &query : kIniQueries) {
        const std::string name = std::string("[") + query.section + "] " + query.key + " ";
        transcript.record([&] {
            int exist = -1;
            const std::string value = ZR_getStringFromINI(handle, query.key, query.section, &exist);
            return name + exists(exist) + "string '" + value + "'";
        });
        for (int strict : {0, 1}) {
            transcript.record([&] {
                int exist = -1;
                const double value =
                    ZR_getDoubleFromINI(handle, query.key, query.section, strict, &exist);
                return name + exists(exist) + printToString("real %.17g strict %d", value, strict);
            });
            transcript.record([&] {
                int exist = -1;
                const int value =
                    ZR_getIntFromINI(handle, query.key, query.section, strict, &exist);
                return name + exists(exist) + printToString("int %d strict %d", value, strict);
            });
        }
    }
    ZR_destroyINI(handle);
    return transcript.entries();
}

bool contains(const std::vector<std::string> &entries, const std::string &entry)
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

TEST(LineEnds, IniFileWithCrLfReadsAsWithLf)
{
    zrtest::TempFolder folder;
    for (const bool endLastLine : {true, false}) {
        SCOPED_TRACE(endLastLine ? "last line ended" : "last line without its end");
        const std::string path =
            folder.write("lines.ini", withLineEnds(kIniLines, "\n", endLastLine));
        const std::vector<std::string> lf = queryIni(path);
        folder.write("lines.ini", withLineEnds(kIniLines, "\r\n", endLastLine));
        const std::vector<std::string> crlf = queryIni(path);
        EXPECT_EQ(lf, crlf);

        // Not two equally wrong readings: no carriage return is left at the end of a value or of a
        // section name, an empty value stays empty, and numbers convert in full.
        for (const char *entry :
             {"[] name exists string 'pump'", "[last] tail exists string 'end'",
              "[model] empty exists string ''", "[model] spaces exists string 'padded'",
              "[model] text exists string 'one two'",
              "[ spaced section ] negative exists int -7 strict 1",
              "[model] ratio exists real 0.75 strict 1"}) {
            EXPECT_TRUE(contains(crlf, entry)) << entry;
        }
    }
}

// The line limit counts what reaches the library: the CR of a CR LF end where the stream keeps it
// (everywhere but Windows, whose text mode drops it), and no end at all on an unterminated last
// line, which may therefore hold 511 characters.
TEST(LineEnds, IniLineLimitCountsACarriageReturnThatTheStreamKeeps)
{
    zrtest::TempFolder folder;
    zrtest::CapturingHost host;
#if defined(_WIN32)
    const bool carriageReturnCounts = false;
#else
    const bool carriageReturnCounts = true;
#endif
    struct Case {
        std::string text;
        int errorLine;  // 0: loads, with the 509 (or 508) characters after "k=" as k's value
    };
    const std::string longValue(508, 'x');
    for (const Case &c :
         {Case{"k=" + longValue + "\n", 0},
          Case{"k=" + longValue + "\r\n", carriageReturnCounts ? 1 : 0},
          Case{"a=1\r\nk=" + longValue + "x", 0}, Case{"a=1\r\nk=" + longValue + "xx", 2},
          Case{"k=" + longValue + "x\r\n", 1}}) {
        const std::string path = folder.write("limit.ini", c.text);
        const std::string shown = c.text.substr(c.text.size() - 4);
        void *handle = nullptr;
        const std::string error = host.errorOf([&] { handle = ZR_createINI(path.c_str(), 0, 3); });
        if (c.errorLine != 0) {
            EXPECT_EQ(printToString("Error in line %d: Cannot read from file \"%s\"\n", c.errorLine,
                                    path.c_str()),
                      error)
                << c.text.size() << " bytes ending in " << shown;
            continue;
        }
        ASSERT_EQ("", error) << c.text.size() << " bytes ending in " << shown;
        int exist = 0;
        const std::string value = ZR_getStringFromINI(handle, "k", "", &exist);
        EXPECT_EQ(c.text.find(longValue + "x") != std::string::npos ? longValue + "x" : longValue,
                  value);
        ZR_destroyINI(handle);
    }
}

// --- CSV ----------------------------------------------------------------------------------------

struct CsvCase {
    const char *name;
    std::vector<std::string> lines;  // no line may be empty: see the top of the file
    const char *delimiter;
    const char *quotation;
    int headerLines;
};

const CsvCase kCsvCases[] = {
    {"comma table with headers",
     {"time,flow,comment", "s,kg/s,-", "0,1.5,2", "0.5, 2.5 ,\"3\"", "1,,4", "1.5,3e2,5   ",
      "2,\"4\",6,", "2.5,abc,7", "3,8"},
     ",",
     "\"",
     2},
    {"tab table whose trailing empty fields vanish",
     {"1\t2\t3", "4\t\t", "7\t8\t9\t\t"},
     "\t",
     "'",
     0},
    {"semicolons and blanks", {"  1;2", "3;4  ", " ; ", "5;6"}, ";", "\"", 0},
    {"header lines only", {"a,b", "c,d"}, ",", "\"", 2},
};

// Loads path and asks for the size, the whole table, every row alone, and blocks that reach past
// the table's edges.
std::vector<std::string> queryCsv(const std::string &path, const CsvCase &table)
{
    Transcript transcript;
    void *handle = nullptr;
    transcript.record([&] {
        handle = ZR_createCSV(path.c_str(), table.delimiter, table.quotation, table.headerLines, 1);
        return std::string("created");
    });
    int rows = -1;
    int columns = -1;
    transcript.record([&] {
        ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
        return printToString("size %d x %d", rows, columns);
    });
    auto readBlock = [&](int row, int column, int m, int n) {
        transcript.record([&] {
            std::vector<double> values(static_cast<size_t>(m * n), -999.0);
            int start[2] = {row, column};
            std::string text = printToString("block (%d,%d) %dx%d:", row, column, m, n);
            try {
                ZR_getDoubleArray2DFromCSV(handle, start, values.data(), static_cast<size_t>(m),
                                           static_cast<size_t>(n));
            } catch (const zrtest::HostError &error) {
                text += " error: " + error.text;
            }
            for (double value : values) text += printToString(" %.17g", value);
            return text;
        });
    };
    if (rows > 0 && columns > 0) readBlock(1, 1, rows, columns);
    for (int row = 1; row <= rows + 1; ++row) {
        readBlock(row, 1, 1, columns > 0 ? columns : 1);
        readBlock(row, 2, 1, columns + 1);
    }
    ZR_destroyCSV(handle);
    return transcript.entries();
}

TEST(LineEnds, CsvFileWithCrLfReadsAsWithLf)
{
    zrtest::TempFolder folder;
    for (const CsvCase &table : kCsvCases) {
        for (const bool endLastLine : {true, false}) {
            SCOPED_TRACE(std::string(table.name) +
                         (endLastLine ? ", last line ended" : ", last line without its end"));
            const std::string path =
                folder.write("lines.csv", withLineEnds(table.lines, "\n", endLastLine));
            const std::vector<std::string> lf = queryCsv(path, table);
            folder.write("lines.csv", withLineEnds(table.lines, "\r\n", endLastLine));
            const std::vector<std::string> crlf = queryCsv(path, table);
            EXPECT_EQ(lf, crlf);
        }
    }
}

// The rows themselves, so that the comparison above is not between two equally wrong readings.
TEST(LineEnds, CsvCrLfRowsHoldTheirNumbers)
{
    zrtest::TempFolder folder;
    zrtest::CapturingHost host;
    const std::string path = folder.write("rows.csv", "x;y\r\n1;2.5\r\n3;\r\n\"4\";5e-1\r\n");
    void *handle = ZR_createCSV(path.c_str(), ";", "\"", 1, 0);
    int rows = 0;
    int columns = 0;
    ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
    EXPECT_EQ(3, rows);
    EXPECT_EQ(2, columns);
    std::vector<double> values(6, -999.0);
    int start[2] = {1, 1};
    EXPECT_EQ(
        "", host.errorOf([&] { ZR_getDoubleArray2DFromCSV(handle, start, values.data(), 3, 2); }));
    EXPECT_EQ((std::vector<double>{1, 2.5, 3, 0, 4, 0.5}), values);
    ZR_destroyCSV(handle);
}

}  // namespace
