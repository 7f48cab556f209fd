// SPDX-License-Identifier: BSD-3-Clause
// Columns picked by the names of the last header line, and the one hint a create's message about
// a field or a row's fields ends in: exact texts through the library's boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "csv_inspection.h"
#include "table_columns.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

// Checks, with files in a temporary folder, how column names are matched to a header line, and the
// exact wording of the errors and hints for files or options that do not fit. Faulty creates run
// inside the capturing host's errorOf, whose text is compared, while successful ones are judged by
// interpolated values. The edit distance and the tool's hint are called directly, without a
// create.
class TableColumns : public ::testing::Test {
  protected:
    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

// Starts with the three bytes of a UTF-8 byte order mark, which tests drop with substr(3). The
// second name has blanks around its quotes, and one stamp holds a quoted delimiter, so a plain
// split at ';' would miscount that row's fields.
const char kWeather[] = "\xEF\xBB\xBFtime; \"v_ref\" ;grade;stamp;note\n"
                        "0;1;10;2026-01-01 00:00;start\n"
                        "1;2;20;\"2026-01-01; 00:01\";\n"
                        "3;5;40;2026-01-01 00:03;\"end, at last\"\n";

TEST_F(TableColumns, NamesPickTheColumnsAndTheTextColumnsAreLeftAlone)
{
    const std::string file =
        folder_.write("weather.csv", "title line\n" + std::string(kWeather).substr(3));
    // The outputs follow the order of this list, not the file's: output 1 is grade, output 2 is
    // v_ref.
    const char *names[] = {"grade", "v_ref"};
    void *time = ZR_createTimeTableNamed(file.c_str(), ";", 2, nullptr, 0, names, 2, 1, 2, 0, 0, 1,
                                         1, 0, nullptr);
    // Time 2 is half-way between the rows at 1 and 3: grade 20 to 40 gives 30, v_ref 2 to 5 gives
    // 3.5.
    EXPECT_EQ(30.0, ZR_getTimeTableValue(time, 1, 2.0, 3.0, 1.0));
    EXPECT_EQ(3.5, ZR_getTimeTableValue(time, 2, 2.0, 3.0, 1.0));
    ZR_destroyTimeTable(time);
    // A byte order mark before a single header line is no part of the first name; a name is
    // matched with its blanks dropped, and the names replace the numbers.
    const std::string marked = folder_.write("marked.csv", kWeather);
    // The table has five columns, so index 99 would be out of range if the numbers were still
    // used.
    const int ignored[] = {99};
    const char *first[] = {" time ", "v_ref"};
    void *curve =
        ZR_createTable1DNamed(marked.c_str(), ";", 1, ignored, 1, first, 2, 1, 2, 0, nullptr);
    EXPECT_EQ(0.5, ZR_getTable1DValue(curve, 1, 0.5));
    EXPECT_EQ(1.5, ZR_getTable1DValue(curve, 2, 0.5));
    ZR_destroyTable1D(curve);
    EXPECT_EQ("", host_.allTexts());
}

TEST_F(TableColumns, EveryFaultOfTheNamesSaysWhatTheHeaderHas)
{
    const std::string file = folder_.write("weather.csv", std::string(kWeather).substr(3));
    const std::string repeated = folder_.write("repeated.csv", "t,a,b,a\n0,1,2,3\n1,1,2,3\n");
    struct Case {
        const char *name;
        const std::string *file;
        int headerLines;
        const char *columnName;
        std::string error;
    };
    const Case cases[] = {
        {"unknown", &file, 1, "vref",
         "Error reading line 1 from file \"" + file +
             "\": No column of the header line is named \"vref\"; it has \"v_ref\", \"time\", "
             "\"grade\", \"note\", \"stamp\".\n"},
        {"no header line", &file, 0, "v_ref",
         "Error reading file \"" + file +
             "\": The columns are asked for by name, but no header line is read to hold the "
             "names.\n"},
        {"header lines beyond the file", &file, 9, "v_ref",
         "Error reading line 5 from file \"" + file + "\": End-Of-File reached.\n"},
        {"repeated and asked for", &repeated, 1, "a",
         "Error reading line 1 from file \"" + repeated +
             "\": The column name \"a\" is the header line's field 2 and field 4.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const char *names[] = {c.columnName};
        EXPECT_EQ(c.error, host_.errorOf([&] {
            // Comparing addresses tells the two files apart: weather.csv is split by semicolons,
            // repeated.csv by commas.
            ZR_createTimeTableNamed(c.file->c_str(), c.file == &file ? ";" : ",", c.headerLines,
                                    nullptr, 0, names, 1, 1, 2, 0, 0, 1, 1, 0, nullptr);
        }));
    }
    // A repeated name that is not asked for is no fault.
    const char *names[] = {"b"};
    void *table =
        ZR_createTable1DNamed(repeated.c_str(), ",", 1, nullptr, 0, names, 1, 1, 2, 0, nullptr);
    EXPECT_EQ(2.0, ZR_getTable1DValue(table, 1, 0.5));
    ZR_destroyTable1D(table);
}

// This suite has a name of its own because GoogleTest does not let TEST and TEST_F share one.
TEST(TableColumnNames, NearestByEditDistance)
{
    EXPECT_EQ(0u, zr::tableEditDistance("abc", 3, "abc", 3));
    EXPECT_EQ(1u, zr::tableEditDistance("vref", 4, "v_ref", 5));
    EXPECT_EQ(3u, zr::tableEditDistance("kitten", 6, "sitting", 7));
    EXPECT_EQ(4u, zr::tableEditDistance("", 0, "time", 4));
}

// The first list of a model author's mistakes, each with the hint that mends it, and faults
// that have none.
TEST_F(TableColumns, AFieldOrRowFaultEndsInTheHintThatMendsTheFile)
{
    struct Case {
        const char *name;
        // A std::string, because the UTF-16 case holds NUL bytes, at which a plain C string would
        // end.
        std::string content;
        const char *delimiter;
        int headerLines;
        int column;
        const char *message;  // after the file name's quotation
    };
    const Case cases[] = {
        {"semicolons read with commas", "0;1;2\n1;3;4\n", ",", 0, 2,
         "\": The column index 2 is out of range: the table has 1 columns.\nHint: line 1 splits "
         "by ';' into 3 numbers: read the file with delimiter = \";\".\n"},
        {"tabs read with commas, under a header line", "t\tv\n0\t1\n", ",", 0, 2,
         "\": The column index 2 is out of range: the table has 1 columns.\nHint: line 2 splits "
         "by a tab into 2 numbers: read the file with delimiter = \"\\t\", and skip line 1 with "
         "nHeaderLines = 1 if it is a header line.\n"},
        {"a header line not skipped", "time,v\n0,1\n1,2\n", ",", 0, 2,
         "\": Field 1 is not a number.\nHint: line 1 looks like a header line, since line 2 "
         "reads: skip it with nHeaderLines = 1.\n"},
        {"one header line too few", "title\ntime,v\n\n0,1\n", ",", 1, 2,
         "\": Field 1 is not a number.\nHint: line 2 looks like a header line, since line 4 "
         "reads: skip it with nHeaderLines = 2.\n"},
        {"a decimal comma", "t;v\n0;1,5\n1;2,5\n", ";", 1, 2,
         "\": Field 2 is not a number.\nHint: the numbers of line 2 have a decimal comma, which "
         "is not read: write the file with '.' as the decimal separator.\n"},
        {"a decimal comma read with commas", "0;1,5\n1;2,5\n", ",", 0, 2,
         "\": Field 1 is not a number.\nHint: line 1 splits by ';' into numbers with a decimal "
         "comma, which is not read: write the file with '.' as the decimal separator, and read "
         "it with delimiter = \";\".\n"},
        {"a byte order mark inside the file",
         "0,1\n\xEF\xBB\xBF"
         "1,2\n",
         ",", 0, 2,
         "\": Field 1 is not a number.\nHint: line 2 holds a UTF-8 byte order mark (the bytes "
         "EF BB BF), as where files were joined: remove it.\n"},
        {"a UTF-16 file",
         std::string("\xFF\xFE"
                     "0\0,\0"
                     "1\0\n\0",
                     10),
         ",", 0, 2,
         "\": The line holds a NUL byte (is the file UTF-16?).\nHint: the file is UTF-16 (it "
         "starts with a UTF-16 byte order mark): save it as UTF-8.\n"},
        {"a short row", "0,1,2\n1,2\n", ",", 0, 2, "\": The row has 2 fields, the first row 3.\n"},
        {"text in a later row", "0,1\n1,x\n", ",", 0, 2, "\": Field 2 is not a number.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.write("fault.csv", c.content);
        const int columns[] = {c.column};
        const std::string error = host_.errorOf([&] {
            ZR_createTable1D(file.c_str(), c.delimiter, c.headerLines, columns, 1, 1, 2, 0);
        });
        const size_t at = error.find("\"" + file + "\"");
        // Must stop here when the name is missing: npos plus the offset below would wrap round to
        // a small, plausible position.
        ASSERT_NE(std::string::npos, at) << error;
        // The offset passes the opening quote and the name, so the compared text begins at the
        // closing quote, as each message does. The words before the name are not compared.
        EXPECT_EQ(c.message, error.substr(at + file.size() + 1)) << error;
    }
}

// The tool asks the same code, in its own words.
TEST_F(TableColumns, TheToolGetsTheSameHintInItsOptions)
{
    const std::string file = folder_.write("semicolon.csv", "time;v\n0;1\n");
    EXPECT_EQ("line 2 splits by ';' into 2 numbers: read the file with --delimiter ';', and skip "
              "line 1 with --header-lines 1 if it is a header line",
              zr::csvInspectMendingHint(file.c_str(), ',', '"', 0, 1, 1, false));
}

}  // namespace
