// SPDX-License-Identifier: BSD-3-Clause
// The CSV library against the reference reader on generated tables: every delimiter and quotation
// class, every number form, every block shape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "csv_block_check.h"
#include "csv_reference_reader.h"
#include "csv_table_differences.h"

namespace {

// The oracle's own answer for wrapping dimensions: it reaches row 1 only, or every row and no
// more, so the differential's arrays of its length are all the library may touch.
TEST(CsvReferenceReader, ReachesOnlyWhatARowByRowReadReachesWhenTheDimensionsWrap)
{
    zrref::ReferenceTable table;
    table.fileName = "t.csv";
    table.delimiter = ",";
    table.quotation = '|';
    for (int row = 1; row <= 5000; ++row) table.lines.push_back(std::to_string(row) + ",2,3");
    const int start[2] = {1, 1};
    const double filler = -1;
    for (const size_t n : zrtest::kWrappingCounts) {
        for (const size_t m : {size_t{1}, size_t{3}, n}) {
            const zrref::ReferenceBlock block = zrref::referenceBlock(table, start, m, n, filler);
            EXPECT_EQ((std::vector<double>{1, 2, 3, filler}), block.values);
            EXPECT_EQ("Error in line 1: Cannot read double value at column 4 from file \"t.csv\"\n",
                      block.error);
        }
        const zrref::ReferenceBlock rows = zrref::referenceBlock(table, start, n, 3, filler);
        EXPECT_EQ(15000u, rows.values.size());
        EXPECT_EQ(5000, rows.values[14997]);
        EXPECT_EQ("Error in line 5001: Cannot read line from file \"t.csv\"\n", rows.error);
    }
}

TEST(CsvTableDifferential, LibraryAnswersAsTheReferenceReader)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the reference converts with glibc's strtod";
#endif
    const char *tables = std::getenv("ZR_DIFFERENTIAL_TABLES");
    const uint64_t count = tables != nullptr ? std::strtoull(tables, nullptr, 10) : 4000;
    // Line by line, and whole on one thread and on three, blocks split over three threads
    // however small they are.
    uint64_t seed = 20261221;
    for (const zrtest::LoadingPath &path : zrtest::kLoadingPaths) {
        SCOPED_TRACE(path.name);
        const zrtest::TableComparison result = zrtest::compareTables(count, ++seed, path);
        EXPECT_EQ(result.differences, 0u) << result.firstDifference;
        EXPECT_GT(result.errors, 0u);
        EXPECT_GT(result.wrapping, 0u);
        EXPECT_GT(result.fields, result.blocks);
    }
}

}  // namespace
