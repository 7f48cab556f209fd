// SPDX-License-Identifier: BSD-3-Clause
// The kept-interval search: the hint's interval, the one after or before it, else a gallop away
// from the hint on the side where x lies and a bisection inside its last step.
#include "table_interval.h"

namespace zr {

namespace {

// Bisection between low and high (low < high): knot low <= x or low is 0, x < knot high or high is
// the last knot; the last knot in [low, high) at or below x. Without a branch on the comparison
// (the compiler makes it a conditional move), since a random point mispredicts half of them; the
// knots either next step may read are fetched ahead, as a predicted branch would have them.
size_t bisect(const TableAxis &axis, size_t low, size_t high, double x)
{
    size_t base = low;
    size_t length = high - low;
    while (length > 1) {
        const size_t half = length / 2;
        const size_t rest = length - half;
        __builtin_prefetch(axis.knots + (base + rest / 2) * axis.stride);
        __builtin_prefetch(axis.knots + (base + half + rest / 2) * axis.stride);
        base = axis.at(base + half) <= x ? base + half : base;
        length = rest;
    }
    return base;
}

// Galloping from the interval after from (x at or beyond its left knot, from + 1 below the last
// interval): steps of 2, 4, 8, ... intervals until a knot beyond x, then a bisection inside the
// last step, so that a solver's step over a few rows costs a few comparisons near the hint
// instead of a bisection of the whole rest of the table.
size_t gallopForward(const TableAxis &axis, size_t from, double x)
{
    const size_t lastKnot = axis.count - 1;
    size_t low = from;
    size_t step = 2;
    while (low + step < lastKnot && axis.at(low + step) <= x) {
        low += step;
        step *= 2;
    }
    const size_t high = low + step < lastKnot ? low + step : lastKnot;
    return bisect(axis, low, high, x);
}

// The same backwards, from knot before (x below it, before above 0).
size_t gallopBack(const TableAxis &axis, size_t before, double x)
{
    size_t high = before;
    size_t step = 2;
    while (high > step && !(axis.at(high - step) <= x)) {
        high -= step;
        step *= 2;
    }
    const size_t low = high > step ? high - step : 0;
    return bisect(axis, low, high, x);
}

}  // namespace

size_t tableIntervalSearch(const TableAxis &axis, size_t last, double x)
{
    ZR_EXPECTS(axis.count >= 2);
    const size_t lastInterval = axis.count - 2;
    if (!(x >= axis.at(0))) return 0;  // below the range, or NaN
    if (last > lastInterval) last = lastInterval;
    if (x < axis.at(last)) {
        // A step back: the interval before, unless x lies before it too.
        if (last > 0 && x >= axis.at(last - 1)) return last - 1;
        return gallopBack(axis, last - 1, x);
    }
    if (last == lastInterval || x < axis.at(last + 1)) return last;
    // A step forward: the next interval, unless x lies beyond it too.
    if (last + 1 == lastInterval || x < axis.at(last + 2)) return last + 1;
    return gallopForward(axis, last + 2, x);
}

}  // namespace zr
