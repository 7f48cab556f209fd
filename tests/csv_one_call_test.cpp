// SPDX-License-Identifier: BSD-3-Clause
// The one-call queries: each gives the results and the texts of ZR_createCSV (without the notice)
// followed by the handle query and a destroy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

using zrtest::HostText;

// Fills the output before a query runs, so an element that still holds -999 afterwards was not
// written. Comparing two value vectors therefore also compares which elements each query touched.
constexpr double kUnwritten = -999.0;

// What a query gave: the values it wrote (or the size), and every host text.
struct Outcome {
    // The size is stored as two doubles, rows then columns, so size and block queries can share
    // this type.
    std::vector<double> values;
    std::vector<HostText> texts;
};

// One file read one way: the arguments of create, and the block to read.
struct Case {
    std::string name;
    std::string path;  // "" with noFile for a null file name
    bool noFile;
    // A plain pointer rather than a string, so that a case can pass null.
    const char *delimiter;
    const char *quotation;
    int headerLines;
    // Row and column, both counted from one. Row 1 is the first line after the header lines.
    std::vector<int> start;  // empty for a null start
    // Rows to read; n is the number of columns.
    size_t m;
    size_t n;
    // Passes null as the output array, even where m * n is not zero.
    bool noArray;
};

// Runs a query through the handle calls and through the one-call function, records each as an
// Outcome and expects the two to be equal. No expected value is spelled out here, so a mistake
// common to both ways would go unnoticed; the last test pins exact values and texts for that
// reason.
class CsvOneCall : public ::testing::Test {
  protected:
    Outcome outcomeOf(size_t elements, const std::function<void(std::vector<double> *)> &query)
    {
        // Without this, the texts of the previous query would be counted in this outcome.
        host_.clear();
        Outcome outcome{std::vector<double>(elements, kUnwritten), {}};
        // The returned error text can be dropped because texts() records errors as well.
        host_.errorOf([&] { query(&outcome.values); });
        outcome.texts = host_.texts();
        return outcome;
    }

    // Checks both one-call queries of c against create, the handle query and destroy.
    void expectAsHandleQueries(const Case &c)
    {
        SCOPED_TRACE(c.name);
        const char *path = c.noFile ? nullptr : c.path.c_str();
        // An empty vector's data() need not be null, so the null start is chosen explicitly.
        const int *start = c.start.empty() ? nullptr : c.start.data();
        // The handle is destroyed even when the query raises (by throwing, in this host).
        const auto withHandle =
            [&](const std::function<void(void *, std::vector<double> *)> &query) {
                // query is copied because the parameter is a reference to a function object that
                // may be gone when the returned lambda runs. The other captures are locals of
                // expectAsHandleQueries and outlive it.
                return [&, query](std::vector<double> *values) {
                    // If create raises, neither the guard nor the query below is reached, and the
                    // values stay at kUnwritten.
                    void *handle = ZR_createCSV(path, c.delimiter, c.quotation, c.headerLines, 0);
                    struct Destroy {
                        void *handle;
                        ~Destroy() { ZR_destroyCSV(handle); }
                    } destroy{handle};
                    query(handle, values);
                };
            };
        const auto size = [](std::vector<double> *values, int rows, int columns) {
            (*values)[0] = rows;
            (*values)[1] = columns;
        };
        const Outcome expectedSize =
            outcomeOf(2, withHandle([&](void *handle, auto *values) {
                          // Starting at -1 tells a query that returned without writing (-1) from
                          // one that raised before size() ran (kUnwritten).
                          int rows = -1;
                          int columns = -1;
                          ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
                          size(values, rows, columns);
                      }));
        const Outcome actualSize = outcomeOf(2, [&](std::vector<double> *values) {
            int rows = -1;
            int columns = -1;
            ZR_readArray2DDimensionsFromCSV(path, c.delimiter, c.quotation, c.headerLines, &rows,
                                            &columns);
            // Skipped when the call raises, just as on the handle side, so both outcomes then keep
            // kUnwritten.
            size(values, rows, columns);
        });
        EXPECT_EQ(expectedSize.values, actualSize.values) << "size";
        EXPECT_EQ(expectedSize.texts, actualSize.texts) << "size";

        // Zero when m or n is zero; the outcome then has no values and only the texts are
        // compared.
        const size_t elements = c.m * c.n;
        const Outcome expectedBlock =
            outcomeOf(elements, withHandle([&](void *handle, std::vector<double> *values) {
                          ZR_getDoubleArray2DFromCSV(
                              handle, start, c.noArray ? nullptr : values->data(), c.m, c.n);
                      }));
        const Outcome actualBlock = outcomeOf(elements, [&](std::vector<double> *values) {
            ZR_readDoubleArray2DFromCSV(path, c.delimiter, c.quotation, c.headerLines, start,
                                        c.noArray ? nullptr : values->data(), c.m, c.n);
        });
        EXPECT_EQ(expectedBlock.values, actualBlock.values) << "block";
        EXPECT_EQ(expectedBlock.texts, actualBlock.texts) << "block";
    }

    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

// A table large enough to be loaded and read on several threads, with a bad field near its end.
std::string largeTable(int rows, int columns)
{
    std::string content = "time,values\n";
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool bad = row == rows - 3 && column == columns - 1;
            content += bad ? "x" : std::to_string(row * columns + column);
            content += column + 1 < columns ? "," : "\n";
        }
    }
    return content;
}

TEST_F(CsvOneCall, AnswersAndRaisesAsCreateQueryAndDestroy)
{
    // After two header lines the stored lines are 1: three numbers, 2: an x in column 3, 3: a
    // quoted field holding a comma, 4: empty. That makes six lines in all, so six header lines
    // leave nothing to store and nine are too many.
    const std::string table = folder_.write("table.csv", "h1\nh2\n1,2,3\n4,5,x\n|7,0|,8,9\n\n");
    const std::string semicolons = folder_.write("semi.csv", "1;2.5;\"3;4\"\n;6\n");
    const std::string empty = folder_.write("empty.csv", "");
    const std::string large = folder_.write("large.csv", largeTable(60000, 12));
    // Only the path is made; no file is written there.
    const std::string missing = folder_.path("missing.csv");
    // The entries are positional and follow the field order of Case. The two large cases depend on
    // largeTable: 59997 rows from row 1 stop just before the bad field, while 59900 rows from row
    // 100 reach row 59999 and, with columns 2 to 12, meet it.
    const std::vector<Case> cases = {
        {"first rows", table, false, ",", "|", 2, {1, 1}, 1, 3, false},
        {"bad number", table, false, ",", "|", 2, {1, 1}, 3, 3, false},
        {"quoted field", table, false, ",", "|", 2, {3, 2}, 1, 2, false},
        {"quoted field as number", table, false, ",", "|", 2, {3, 1}, 1, 1, false},
        {"missing column", table, false, ",", "|", 2, {1, 2}, 2, 3, false},
        {"missing row", table, false, ",", "|", 2, {3, 2}, 4, 2, false},
        {"empty line", table, false, ",", "|", 2, {4, 1}, 1, 1, false},
        {"start row zero", table, false, ",", "|", 2, {0, 1}, 1, 1, false},
        {"start column zero", table, false, ",", "|", 2, {1, 0}, 1, 1, false},
        {"no start", table, false, ",", "|", 2, {}, 1, 1, false},
        {"no array", table, false, ",", "|", 2, {1, 1}, 2, 2, true},
        {"no array, nothing to write", table, false, ",", "|", 2, {1, 1}, 0, 2, true},
        {"nothing to read", table, false, ",", "|", 2, {9, 9}, 0, 0, false},
        {"no header lines", table, false, ",", "|", 0, {1, 1}, 1, 1, false},
        {"missing header line", table, false, ",", "|", 9, {1, 1}, 1, 1, false},
        {"every line a header", table, false, ",", "|", 6, {1, 1}, 0, 0, false},
        {"negative header lines", table, false, ",", "|", -1, {1, 1}, 0, 0, false},
        {"other delimiter and quotation", semicolons, false, ";", "\"", 0, {1, 1}, 2, 2, false},
        {"empty fields", semicolons, false, ";", "\"", 0, {1, 2}, 1, 2, false},
        {"bad delimiter", table, false, ",,", "|", 2, {1, 1}, 1, 1, false},
        {"null delimiter", table, false, nullptr, "|", 2, {1, 1}, 1, 1, false},
        {"bad quotation", table, false, ",", "", 2, {1, 1}, 1, 1, false},
        {"null quotation", table, false, ",", nullptr, 2, {1, 1}, 1, 1, false},
        {"empty file", empty, false, ",", "|", 0, {1, 1}, 1, 1, false},
        {"missing file", missing, false, ",", "|", 0, {1, 1}, 1, 1, false},
        {"null file name", "", true, ",", "|", 0, {1, 1}, 1, 1, false},
        {"large table", large, false, ",", "|", 1, {1, 1}, 59997, 12, false},
        {"large table's bad field", large, false, ",", "|", 1, {100, 2}, 59900, 11, false},
    };
    for (const Case &c : cases) expectAsHandleQueries(c);
}

TEST_F(CsvOneCall, ReadsTheTableWithoutANoticeAndRaisesExactTexts)
{
    const std::string file = folder_.write("table.csv", "a,b\n1,2\n3,x\n");
    int rows = 0;
    int columns = 0;
    ZR_readArray2DDimensionsFromCSV(file.c_str(), ",", "\"", 1, &rows, &columns);
    EXPECT_EQ(2, rows);
    EXPECT_EQ(2, columns);
    // Null outputs are accepted and, as the check of allTexts() below shows, cause no text.
    ZR_readArray2DDimensionsFromCSV(file.c_str(), ",", "\"", 1, nullptr, nullptr);
    // Room for four values while the read below asks for 1 x 2, so the last two must stay
    // untouched.
    std::vector<double> values(4, kUnwritten);
    const int start[2] = {1, 1};
    ZR_readDoubleArray2DFromCSV(file.c_str(), ",", "\"", 1, start, values.data(), 1, 2);
    EXPECT_EQ((std::vector<double>{1, 2, kUnwritten, kUnwritten}), values);
    EXPECT_EQ("", host_.allTexts());

    const struct {
        std::function<void()> query;
        std::string error;
    } cases[] = {
        {[&] {
             ZR_readDoubleArray2DFromCSV(file.c_str(), ",", "\"", 1, start, values.data(), 3, 1);
         },
         zrtest::printToString("Error in line 3: Cannot read line from file \"%s\"\n",
                               file.c_str())},
        {[&] {
             ZR_readDoubleArray2DFromCSV(file.c_str(), ",", "\"", 1, start, values.data(), 2, 2);
         },
         zrtest::printToString(
             "Error in line 2: Cannot read double value at column 2 from file \"%s\"\n",
             file.c_str())},
        {[&] { ZR_readDoubleArray2DFromCSV(file.c_str(), ",", "\"", 1, start, nullptr, 2, 2); },
         zrtest::printToString("No array given for the 2 x 2 values to read from file \"%s\"\n",
                               file.c_str())},
        {[&] { ZR_readArray2DDimensionsFromCSV(file.c_str(), ",", "\"", 4, &rows, &columns); },
         zrtest::printToString("Error reading line 4 from file \"%s\": End-Of-File reached.\n",
                               file.c_str())},
    };
    for (const auto &c : cases) {
        host_.clear();
        EXPECT_EQ(c.error, host_.errorOf(c.query));
        // Comparing the whole list also proves that the error is raised once and that no other
        // text comes with it.
        EXPECT_EQ((std::vector<HostText>{{ZR_HOST_ERROR, c.error}}), host_.texts());
    }
}

}  // namespace
