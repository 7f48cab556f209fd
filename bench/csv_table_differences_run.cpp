// SPDX-License-Identifier: BSD-3-Clause
// The long run of the CSV library against the reference reader on generated tables:
//   csv_table_differences [TABLES] [SEED] [THREADS] [WHOLE]
// (default 200,000 tables, 1 thread; WHOLE 1 loads every table from the whole file, as more than
// one thread always does)
// Prints the tables, block reads and elements compared, those that raised and those whose rows x
// columns wrap, and the differences; exits 1 on any.
#include <cstdio>
#include <cstdlib>

#include "csv_table_differences.h"

int main(int argc, char **argv)
{
    const uint64_t count = argc > 1 ? strtoull(argv[1], nullptr, 10) : 200000;
    const uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : 20261221;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(strtoul(argv[3], nullptr, 10)) : 1;
    const bool whole = argc > 4 ? strtoul(argv[4], nullptr, 10) != 0 : threads > 1;
    const zrtest::TableComparison result =
        zrtest::compareTables(count, seed, zrtest::LoadingPath{"", threads, whole || threads > 1});
    printf("threads=%u whole=%d tables=%llu blocks=%llu elements=%llu raised=%llu wrapping=%llu "
           "differences=%llu%s%s\n",
           threads, whole || threads > 1, static_cast<unsigned long long>(result.tables),
           static_cast<unsigned long long>(result.blocks),
           static_cast<unsigned long long>(result.fields),
           static_cast<unsigned long long>(result.errors),
           static_cast<unsigned long long>(result.wrapping),
           static_cast<unsigned long long>(result.differences),
           result.differences ? "\nfirst: " : "", result.firstDifference.c_str());
    return result.differences == 0 ? 0 : 1;
}
