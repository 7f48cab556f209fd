// SPDX-License-Identifier: BSD-3-Clause
// Reading CSV fields as reals: the fast reader must give exactly what strtod gives.
#include <gtest/gtest.h>

#include "number_differences.h"

namespace {

TEST(CsvNumbers, ReadEveryGeneratedFieldExactlyAsStrtodInTheCLocale)
{
    // A sample of the benchmark's long differential run (bench/number_differences).
    const zrtest::NumberComparison result = zrtest::compareNumbers(200000, 7);
    EXPECT_EQ(0u, result.differences) << "first: " << result.firstDifference;
    EXPECT_GT(result.converted, result.fields / 2) << "most generated fields are numbers";
    EXPECT_LT(result.converted, result.fields) << "and some are not";
}

}  // namespace
