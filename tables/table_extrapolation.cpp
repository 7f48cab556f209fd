// SPDX-License-Identifier: BSD-3-Clause
// The periodic fold.
#include "table_extrapolation.h"

#include <cstdint>

namespace zr {

namespace {

// Periods moved one at a time at most; beyond, the whole number of periods is taken at once. A
// point on a period's end folds to one end or the other by the rounding of the steps, and the
// reference blocks fold step by step: up to this many periods away the same bits come out.
constexpr int kStepwisePeriods = 1024;

}  // namespace

double tableFloor(double x)
{
    // From 2^52 on every double is a whole number (and so are the infinities; NaN stays NaN).
    if (!(x > -4503599627370496.0 && x < 4503599627370496.0)) return x;
    const auto truncated = static_cast<double>(static_cast<int64_t>(x));
    return truncated > x ? truncated - 1 : truncated;
}

double tablePeriodicFold(double x, double low, double high)
{
    const double period = high - low;
    if (period - period != 0 && x == x && x - x == 0) {
        // A period beyond the largest double (finite ends like -1e308 and 1e308): every finite
        // point lies within one period of the range, and the differences below cannot overflow.
        if (x > high) return low + (x - high);
        if (x < low) return high - (low - x);
        return x;
    }
    if (!(x - low < kStepwisePeriods * period && high - x < kStepwisePeriods * period)) {
        if (x != x || x - x != 0) return x;  // NaN and the infinities have no place in a period
        x -= tableFloor((x - low) / period) * period;
    }
    // A bounded number of steps: where the period is below the spacing of doubles around the
    // range, a step would not move x at all.
    for (int step = 0; x < low && step < 2 * kStepwisePeriods; ++step) x += period;
    for (int step = 0; x > high && step < 2 * kStepwisePeriods; ++step) x -= period;
    return x;
}

}  // namespace zr
