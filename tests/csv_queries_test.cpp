// SPDX-License-Identifier: BSD-3-Clause
// The array queries: table size, blocks of reals, conversion rules, and every error with its text.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "csv_block_check.h"
#include "csv_block_reader.h"
#include "csv_test_support.h"
#include "decimal_comma_locale.h"
#include "guarded_array.h"
#include "test_host.h"

namespace {

using Values = std::vector<double>;
using zrtest::kUnwritten;

std::string missingLineError(int line, const std::string &path)
{
    return zrtest::printToString("Error in line %i: Cannot read line from file \"%s\"\n", line,
                                 path.c_str());
}

std::string badValueError(int line, int column, const std::string &path)
{
    return zrtest::printToString(
        "Error in line %i: Cannot read double value at column %i from file \"%s\"\n", line, column,
        path.c_str());
}

constexpr const char *kLineNumberError =
    "Invalid line number, must be greater than or equal to one.\n";
constexpr const char *kColumnNumberError =
    "Invalid column number, must be greater than or equal to one.\n";

// A loaded fixture that is destroyed with the test.
struct Table {
    zrtest::TempFolder folder;
    std::string path;
    void *handle;
    explicit Table(const std::string &content, int headerLines = 0, const char *delimiter = ",")
        : path(folder.write("table.csv", content)),
          handle(ZR_createCSV(path.c_str(), delimiter, "|", headerLines, 0))
    {
    }
    ~Table() { ZR_destroyCSV(handle); }
};

struct Size {
    int rows;
    int columns;
    bool operator==(const Size &other) const
    {
        return rows == other.rows && columns == other.columns;
    }
};

std::ostream &operator<<(std::ostream &out, const Size &size)
{
    return out << size.rows << " x " << size.columns;
}

Size sizeOf(void *handle)
{
    Size size{-1, -1};
    ZR_getArray2DDimensionsFromCSV(handle, &size.rows, &size.columns);
    return size;
}

TEST(CsvDimensions, CountsStoredLinesAndTheFieldsOfTheFirst)
{
    zrtest::CapturingHost host;
    const struct {
        std::string content;
        int headerLines;
        Size size;
    } cases[] = {
        {"1,2,3\n4,5,6\n", 0, {2, 3}},
        {"1,,3\n", 0, {1, 3}},
        {"1,2,\n", 0, {1, 3}},
        {"|a,b|,c\n", 0, {1, 2}},
        {"\n1,2\n", 0, {2, 1}},       // an empty first line is one column
        {"1\n2,3,4\n\n", 0, {3, 1}},  // later lines do not count, empty ones are rows
        {"a,b\nc,d\n", 2, {0, 0}},    // header lines only
        {"", 0, {0, 0}},
        {"x,y,z\n1,2\n", 1, {1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("'" + c.content + "' with " + std::to_string(c.headerLines) + " header lines");
        Table table(c.content, c.headerLines);
        EXPECT_EQ(c.size, sizeOf(table.handle));
    }
    EXPECT_EQ("", host.allTexts());
}

TEST(CsvDimensions, WritesZerosForAHandleThatIsNotLiveAndSkipsNullPointers)
{
    zrtest::CapturingHost host;
    Table table("1,2\n");
    int foreign = 0;
    EXPECT_EQ((Size{0, 0}), sizeOf(&foreign));
    void *destroyed = zrtest::loadCsv(table.folder, "1\n");
    ZR_destroyCSV(destroyed);
    EXPECT_EQ((Size{0, 0}), sizeOf(destroyed));

    int rows = -1;
    int columns = -1;
    ZR_getArray2DDimensionsFromCSV(table.handle, &rows, nullptr);
    ZR_getArray2DDimensionsFromCSV(table.handle, nullptr, &columns);
    ZR_getArray2DDimensionsFromCSV(table.handle, nullptr, nullptr);
    EXPECT_EQ((Size{1, 2}), (Size{rows, columns}));
    EXPECT_EQ("", host.allTexts());
}

TEST(CsvArray, ReadsBlocksRowAfterRow)
{
    zrtest::CapturingHost host;
    Table table("1,2,3\n4,5,6\n");
    EXPECT_EQ((Values{1, 2, 3, 4, 5, 6}), zrtest::readBlock(table.handle, 1, 1, 2, 3));
    EXPECT_EQ((Values{5, 6}), zrtest::readBlock(table.handle, 2, 2, 1, 2));
    EXPECT_EQ((Values{3, 6}), zrtest::readBlock(table.handle, 1, 3, 2, 1));
    EXPECT_EQ((Values{1, 2}),
              zrtest::readBlock(table.handle, 1, 1, 1, 2));  // fewer columns than there are
    EXPECT_EQ("", host.allTexts());
}

TEST(CsvArray, ConvertsFieldsByTheirWholeText)
{
    zrtest::CapturingHost host;
    // Each case is one line read at one column: the value, or a conversion error at that column.
    const struct {
        std::string line;
        int column;
        bool converts;
        double value;
    } cases[] = {
        {"1,,3", 2, true, 0},  // an empty field reads as 0
        {"1,,3", 3, true, 3},
        {"1,2,", 3, true, 0},  // so does the empty string at the end of a line
        {",5", 1, true, 0},
        {" 7,1", 1, true, 7},   // leading blanks are allowed
        {"7 ,1", 1, false, 0},  // trailing ones are not
        {"-2.5e3,1", 1, true, -2500},
        {"+.5", 1, true, 0.5},
        {"0.1", 1, true, 0.1},
        {"1.7976931348623157e308", 1, true, 1.7976931348623157e308},
        {"|2.5|,1", 1, true, 2.5},  // quoted
        {"| 2.5|", 1, true, 2.5},
        {"|2,5|,1", 1, false, 0},  // one field, but no number
        {"||,1", 1, false, 0},     // a blank alone is no number
        {"1,|", 2, true, 0},       // a lone quotation character at the end is empty
        {"|3", 1, false, 0},       // opened but not closed
        {"3|", 1, false, 0},
        {"abc", 1, false, 0},
        {"1x", 1, false, 0},
        {"1,5", 1, true, 1},  // a decimal comma is a delimiter, never a separator
        {" ", 1, false, 0},   // a stored blank line
        {"", 1, true, 0},     // a stored empty line
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("line '" + c.line + "', column " + std::to_string(c.column));
        Table table(c.line + "\n");
        Values values;
        const std::string error =
            host.errorOf([&] { zrtest::readInto(table.handle, 1, c.column, 1, 1, values); });
        EXPECT_EQ(c.converts ? "" : badValueError(1, c.column, table.path), error);
        EXPECT_EQ(Values{c.value}, values);  // a failed conversion leaves 0
    }
}

// With the quotation equal to the delimiter no delimiter ends a field: '1,2' is one field, which
// is no number, whichever way the field would be read fastest.
TEST(CsvArray, ReadsALineAsOneFieldWhenTheQuotationIsTheDelimiter)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    const std::string path = folder.write("same.csv", "1,2\n7\n");
    void *handle = ZR_createCSV(path.c_str(), ",", ",", 0, 0);
    EXPECT_EQ((Size{2, 1}), sizeOf(handle));
    std::vector<double> values;
    EXPECT_EQ(badValueError(1, 1, path),
              host.errorOf([&] { zrtest::readInto(handle, 1, 1, 1, 2, values); }));
    EXPECT_EQ((Values{0, kUnwritten}), values);
    EXPECT_EQ((Values{7}), zrtest::readBlock(handle, 2, 1, 1, 1));
    ZR_destroyCSV(handle);
}

TEST(CsvArray, ReadsHexadecimalInfinitiesAndNansToTheSameBitsOnEveryPlatform)
{
    zrtest::CapturingHost host;
    Table table("0x1p3,inf,1e400,-Infinity,-nan,nan(0x7),|0x1.8P-1074|,1e-400,-0x0\n0x,infin\n");
    const uint64_t expected[] = {0x4020000000000000, 0x7ff0000000000000, 0x7ff0000000000000,
                                 0xfff0000000000000, 0xfff8000000000000, 0x7ff8000000000007,
                                 0x0000000000000002, 0x0000000000000000, 0x8000000000000000};
    const Values values = zrtest::readBlock(table.handle, 1, 1, 1, 9);
    ASSERT_EQ(9u, values.size());
    for (size_t column = 0; column < 9; ++column) {
        uint64_t bits;
        memcpy(&bits, &values[column], sizeof bits);
        EXPECT_EQ(expected[column], bits) << "column " << column + 1;
    }
    EXPECT_EQ("", host.allTexts());
    // A number that stops short of its field: "0x" reads as "0", "infin" as "inf".
    for (int column : {1, 2}) {
        Values partial;
        EXPECT_EQ(badValueError(2, column, table.path),
                  host.errorOf([&] { zrtest::readInto(table.handle, 2, column, 1, 1, partial); }));
    }
}

TEST(CsvArray, KeepsWhatItWroteBeforeAnError)
{
    zrtest::CapturingHost host;
    Table table("1,2,3\n4,x,6\n7,8,9\n");
    Values values;

    // A bad value: the row before it and the values before it on its row are written.
    EXPECT_EQ(badValueError(2, 2, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 1, 1, 3, 3, values); }));
    EXPECT_EQ((Values{1, 2, 3, 4, 0, kUnwritten, kUnwritten, kUnwritten, kUnwritten}), values);

    // A missing column: reported with start[1] + j.
    EXPECT_EQ(badValueError(3, 4, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 3, 1, 1, 4, values); }));
    EXPECT_EQ((Values{7, 8, 9, kUnwritten}), values);
    EXPECT_EQ(badValueError(1, 4, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 1, 3, 1, 3, values); }));
    EXPECT_EQ((Values{3, kUnwritten, kUnwritten}), values);

    // A missing row: reported with the first missing line number.
    EXPECT_EQ(missingLineError(4, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 3, 3, 3, 1, values); }));
    EXPECT_EQ((Values{9, kUnwritten, kUnwritten}), values);
    EXPECT_EQ(missingLineError(9, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 9, 1, 1, 1, values); }));

    // n = 0 writes nothing but still needs the rows.
    EXPECT_EQ(missingLineError(4, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 2, 1, 3, 0, values); }));
}

// The block of m x n values from (row, column) of handle's table, which holds it, read in batches
// of batch elements on the threads the block reader chooses (as ZR_getDoubleArray2DFromCSV reads
// it in batches of kCsvBlockBatchElements).
Values readInBatches(void *handle, int row, int column, size_t m, size_t n, size_t batch)
{
    Values values(m * n, zrtest::kUnwritten);
    const zr::CsvBlock block{static_cast<const zr::CsvFile *>(handle),
                             static_cast<uint64_t>(row - 1),
                             column,
                             values.data(),
                             m,
                             n,
                             batch};
    EXPECT_FALSE(zr::csvBlockRead(block, m, zr::csvBlockPlanFor(block, m)).failed);
    return values;
}

// Rows of plain numbers are read a batch at a time; rows that the batch reader stops at (a quoted
// field, a blank before a number, a hexadecimal number) go field by field, wherever they fall
// against a batch's ends. The values must be those of strtod on each field's number, read in any
// batch size and on one thread or several, from the first row or a later one.
TEST(CsvArray, ReadsRowsOfPlainNumbersInBatchesOfAnySize)
{
    zrtest::CapturingHost host;
    constexpr int kRows = 40;
    constexpr int kColumns = 3;
    std::string content;
    Values expected;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::string number = std::to_string(r) + "." + std::to_string(c) + "25";
            expected.push_back(std::strtod(number.c_str(), nullptr));
            std::string field = number;
            if (c == 1 && (r == 5 || r == 6)) field = "|" + number + "|";
            if (c == 2 && r == 17) field = " " + number;
            if (c == 0 && r == 30) field = "0x1e";
            if (c == 0 && r == 30) expected.back() = 30;
            content += field + (c + 1 < kColumns ? "," : "\n");
        }
    }
    Table table(content);
    for (const unsigned threads : {1u, 3u}) {
        for (const size_t batch :
             {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{7}, zr::kCsvBlockBatchElements}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, batches of " + std::to_string(batch) +
                         " elements");
            zrtest::setCsvThreads(threads);
            EXPECT_EQ(expected, readInBatches(table.handle, 1, 1, kRows, kColumns, batch));
            EXPECT_EQ(Values(expected.begin() + 4 * kColumns, expected.begin() + 34 * kColumns),
                      readInBatches(table.handle, 5, 1, 30, kColumns, batch));
            EXPECT_EQ((Values{expected[6 * kColumns], expected[6 * kColumns + 1],
                              expected[7 * kColumns], expected[7 * kColumns + 1]}),
                      readInBatches(table.handle, 7, 1, 2, 2, batch));
        }
    }
    EXPECT_EQ(expected, zrtest::readBlock(table.handle, 1, 1, kRows, kColumns));
    zrtest::setCsvThreads(0);
    EXPECT_EQ("", host.allTexts());
}

TEST(CsvArray, NumbersLinesByStoredLinesAndColumnsAcrossTheWholeLine)
{
    zrtest::CapturingHost host;
    Table table("name,a,b\nunit,m,s\n1,2,3\n4,5,bad\n", 2);
    Values values;
    EXPECT_EQ(badValueError(2, 3, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 1, 2, 2, 2, values); }));
    EXPECT_EQ((Values{2, 3, 5, 0}), values);
    EXPECT_EQ(missingLineError(3, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 3, 1, 1, 1, values); }));
}

TEST(CsvArray, ChecksTheStartBeforeTheHandle)
{
    zrtest::CapturingHost host;
    Table table("1\n");
    int foreign = 0;
    const struct {
        void *handle;
        int row;
        int column;
        const char *error;
    } cases[] = {
        {table.handle, 0, 1, kLineNumberError},
        {table.handle, INT_MIN, 1, kLineNumberError},
        {table.handle, 1, 0, kColumnNumberError},
        {table.handle, 1, -5, kColumnNumberError},
        {table.handle, 0, 0, kLineNumberError},  // the line number is checked first
        {&foreign, 0, 1, kLineNumberError},
        {&foreign, 1, 0, kColumnNumberError},
        {&foreign, 1, 1, ""},  // a good start on a foreign handle: no error
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("start (" + std::to_string(c.row) + ", " + std::to_string(c.column) + ")");
        for (const size_t m : {size_t{0}, size_t{1}}) {  // m = 0 reads nothing but checks the start
            Values values;
            EXPECT_EQ(c.error, host.errorOf([&] {
                zrtest::readInto(c.handle, c.row, c.column, m, 1, values);
            }));
            EXPECT_EQ(Values(m, kUnwritten), values);
        }
    }
}

// Far starts must neither overflow nor walk billions of empty fields.
TEST(CsvArray, HandlesStartsNearTheLargestInt)
{
    zrtest::CapturingHost host;
    Table table("1,2\n3,4\n");
    Values values;
    EXPECT_EQ(badValueError(1, INT_MAX, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 1, INT_MAX, 2, 2, values); }));
    EXPECT_EQ(badValueError(2, INT_MAX - 1, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 2, INT_MAX - 1, 1, 2, values); }));
    EXPECT_EQ(missingLineError(INT_MAX, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, INT_MAX, 1, 3, 1, values); }));
    EXPECT_EQ(missingLineError(3, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 2, INT_MAX, 2, 0, values); }));
}

TEST(CsvArray, ReadsWideAndLongLines)
{
    zrtest::CapturingHost host;
    std::string line;
    Values expected;
    for (int i = 0; i < 300; ++i) {  // about 1000 characters
        line += (i == 0 ? "" : ",") + std::to_string(i * 11);
        expected.push_back(i * 11);
    }
    Table table("h\n" + line + "\n" + line + "\n", 1);
    EXPECT_EQ((Size{2, 300}), sizeOf(table.handle));
    Values both = expected;
    both.insert(both.end(), expected.begin(), expected.end());
    EXPECT_EQ(both, zrtest::readBlock(table.handle, 1, 1, 2, 300));
    EXPECT_EQ((Values{3289, 3289}), zrtest::readBlock(table.handle, 1, 300, 2, 1));
}

// rows lines of three numbers each, 1 2 3 on the first, one more on each line after.
std::string numberRows(int rows, int badRow = 0)
{
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        text += std::to_string(row) + "," + (row == badRow ? "x" : std::to_string(row + 1)) + "," +
                std::to_string(row + 2) + "\n";
    }
    return text;
}

// The values of rows first to last of numberRows.
Values rowValues(int first, int last)
{
    Values values;
    for (int row = first; row <= last; ++row)
        values.insert(values.end(), {row + 0.0, row + 1.0, row + 2.0});
    return values;
}

Values contentsOf(const zrtest::GuardedArray &array)
{
    return Values(array.data(), array.data() + array.size());
}

// The thread settings a block read may meet (ZR_CSV_THREADS): unset (the processors' count), one
// thread, several.
const unsigned kThreadSettings[] = {0, 1, 4};

// Rows x columns that wrap: the caller's array holds only what a row-by-row read writes before
// it fails, and not one element more (the pages after and before it stop the process). Threads
// that read ahead of the failure would write at wrapped offsets, inside the array or far from it.
TEST(CsvArray, WritesOnlyWhatARowByRowReadWritesWhenTheDimensionsWrap)
{
    zrtest::CapturingHost host;
    Table table(numberRows(30000, 20000));
    for (const unsigned threads : kThreadSettings) {
        zrtest::setCsvThreads(threads);
        for (const size_t n : zrtest::kWrappingCounts) {
            for (const size_t m : {size_t{1}, size_t{3}, size_t{30000}, n}) {
                SCOPED_TRACE("ZR_CSV_THREADS " + std::to_string(threads) + ", " +
                             std::to_string(m) + " x " + std::to_string(n));
                // Row 1's three fields, then the fourth is missing: nothing is written for it.
                zrtest::GuardedArray values(3, kUnwritten);
                int start[2] = {1, 1};
                EXPECT_EQ(badValueError(1, 4, table.path), host.errorOf([&] {
                    ZR_getDoubleArray2DFromCSV(table.handle, start, values.data(), m, n);
                }));
                EXPECT_EQ((Values{1, 2, 3}), contentsOf(values));
                EXPECT_TRUE(values.intact());
            }
        }
        // Wrapping rows of three columns: every row up to the bad field of row 20000, which is 0.
        for (const size_t m : zrtest::kWrappingCounts) {
            SCOPED_TRACE("ZR_CSV_THREADS " + std::to_string(threads) + ", " + std::to_string(m) +
                         " x 3");
            zrtest::GuardedArray values(19999 * 3 + 2, kUnwritten);
            int start[2] = {1, 1};
            EXPECT_EQ(badValueError(20000, 2, table.path), host.errorOf([&] {
                ZR_getDoubleArray2DFromCSV(table.handle, start, values.data(), m, 3);
            }));
            Values expected = rowValues(1, 19999);
            expected.insert(expected.end(), {20000, 0});
            EXPECT_EQ(expected, contentsOf(values));
            EXPECT_TRUE(values.intact());
            // From a start after the bad row: all the rows left, then the missing row.
            zrtest::GuardedArray rest(10000 * 3, kUnwritten);
            int after[2] = {20001, 1};
            EXPECT_EQ(missingLineError(30001, table.path), host.errorOf([&] {
                ZR_getDoubleArray2DFromCSV(table.handle, after, rest.data(), m, 3);
            }));
            EXPECT_EQ(rowValues(20001, 30000), contentsOf(rest));
            EXPECT_TRUE(rest.intact());
        }
    }
    zrtest::setCsvThreads(0);
}

// A first row that cannot hold the columns asked for fails there, so the rows after it are not
// read even where the block is large enough for threads.
TEST(CsvArray, ReadsNoRowAfterAFirstRowTooShortForTheColumns)
{
    zrtest::CapturingHost host;
    Table table("1,2\n" + numberRows(40000));
    for (const unsigned threads : kThreadSettings) {
        SCOPED_TRACE("ZR_CSV_THREADS " + std::to_string(threads));
        zrtest::setCsvThreads(threads);
        zrtest::GuardedArray values(40001 * 3, kUnwritten);
        int start[2] = {1, 1};
        EXPECT_EQ(badValueError(1, 3, table.path), host.errorOf([&] {
            ZR_getDoubleArray2DFromCSV(table.handle, start, values.data(), 40001, 3);
        }));
        Values expected(40001 * 3, kUnwritten);
        expected[0] = 1;
        expected[1] = 2;
        EXPECT_EQ(expected, contentsOf(values));
    }
    zrtest::setCsvThreads(0);
}

TEST(CsvArray, IgnoresTheProcessLocale)
{
    zrtest::CapturingHost host;
    Table table("1.5;2.25;3e-1\n1,5;0\n", 0, ";");
    const zrtest::DecimalCommaLocale german;
    ASSERT_TRUE(german.active()) << zrtest::kDecimalCommaLocaleMissing;
    EXPECT_EQ((Values{1.5, 2.25, 0.3}), zrtest::readBlock(table.handle, 1, 1, 1, 3));
    Values values;
    EXPECT_EQ(badValueError(2, 1, table.path),
              host.errorOf([&] { zrtest::readInto(table.handle, 2, 1, 1, 2, values); }));
    // Loading under that locale trims and splits the same way.
    Table loaded("0.5;\xe4 \n", 0, ";");
    EXPECT_EQ((Size{1, 2}), sizeOf(loaded.handle));
    EXPECT_EQ((Values{0.5}), zrtest::readBlock(loaded.handle, 1, 1, 1, 1));
}

}  // namespace
