// SPDX-License-Identifier: BSD-3-Clause
// Drives the CSV library and the reference reader with the same generated tables and compares
// everything a caller can see: create's error, the size query, and for each block read the values
// written (bit for bit), the elements left alone and the error text. Each read gets a guarded
// array of just the elements it may touch (csv_block_check.h).
#ifndef ZR_CSV_TABLE_DIFFERENCES_H
#define ZR_CSV_TABLE_DIFFERENCES_H

#include <cstdint>
#include <string>

#include "csv_test_support.h"

namespace zrtest {

struct TableComparison {
    uint64_t tables = 0;
    uint64_t blocks = 0;
    uint64_t fields = 0;    // elements compared
    uint64_t errors = 0;    // block reads that raised, the same way in both
    uint64_t wrapping = 0;  // block reads whose m x n reals overflow the address space
    uint64_t differences = 0;
    std::string firstDifference;  // the file and the request, for reproducing it
};

// Compares count tables generated from seed, loaded on path (every table from the whole file,
// however small, where path says so) and read on its threads (ZR_CSV_THREADS).
// On one thread every element must be the reference's; on more, the elements up to the first
// failure (the others may hold values), except in blocks that must be read strictly row after
// row. Needs the capturing host of the test support.
TableComparison compareTables(uint64_t count, uint64_t seed, const LoadingPath &path);

}  // namespace zrtest

#endif
