// SPDX-License-Identifier: BSD-3-Clause
// The CSV library against the reference reader on generated tables: every delimiter and quotation
// class, every number form, every block shape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "csv_block_reader.h"
#include "csv_table_differences.h"

namespace {

TEST(CsvTableDifferential, LibraryAnswersAsTheReferenceReader)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the reference converts with glibc's strtod";
#endif
    const char *tables = std::getenv("ZR_DIFFERENTIAL_TABLES");
    const uint64_t count = tables != nullptr ? std::strtoull(tables, nullptr, 10) : 4000;
    // One thread, and blocks split over three threads however small they are; rows of plain
    // numbers read in batches as large as for a real table, and in batches of a row or two, whose
    // ends then fall before, on and after the rows the batch reader stops at.
    const size_t batchElements = zr::csvBlockBatchElements;
    for (const size_t batch : {batchElements, size_t{3}}) {
        for (const unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, batches of " + std::to_string(batch) +
                         " elements");
            zr::csvBlockBatchElements = batch;
            const zrtest::TableComparison result =
                zrtest::compareTables(count, 20261221 + threads + batch, threads);
            zr::csvBlockBatchElements = batchElements;
            EXPECT_EQ(result.differences, 0u) << result.firstDifference;
            EXPECT_GT(result.errors, 0u);
            EXPECT_GT(result.fields, result.blocks);
        }
    }
}

}  // namespace
