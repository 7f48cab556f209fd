// SPDX-License-Identifier: BSD-3-Clause
// The kept-interval search: the hint's interval, the one after or before it, else a bisection on
// the side of the hint where x lies.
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
        return bisect(axis, 0, last, x);
    }
    if (last == lastInterval || x < axis.at(last + 1)) return last;
    // A step forward: the next interval, unless x lies beyond it too.
    if (last + 1 == lastInterval || x < axis.at(last + 2)) return last + 1;
    return bisect(axis, last + 1, axis.count - 1, x);
}

}  // namespace zr
