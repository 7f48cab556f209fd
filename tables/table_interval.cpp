// SPDX-License-Identifier: BSD-3-Clause
// The kept-interval search: the hint's interval, the one after it, else a bisection on the side of
// the hint where x lies.
#include "table_interval.h"

namespace zr {

namespace {

// Bisection between low and high (low < high): knot low <= x or low is 0, x < knot high or high is
// the last knot.
size_t bisect(const TableAxis &axis, size_t low, size_t high, double x)
{
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (x < axis.at(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return low;
}

size_t search(const TableAxis &axis, size_t last, double x)
{
    const size_t lastInterval = axis.count - 2;
    if (!(x >= axis.at(0))) return 0;  // below the range, or NaN
    if (last > lastInterval) last = lastInterval;
    if (x < axis.at(last)) return bisect(axis, 0, last, x);
    if (last == lastInterval || x < axis.at(last + 1)) return last;
    // A step forward: the next interval, unless x lies beyond it too.
    if (last + 1 == lastInterval || x < axis.at(last + 2)) return last + 1;
    return bisect(axis, last + 1, axis.count - 1, x);
}

}  // namespace

size_t tableIntervalFind(const TableAxis &axis, TableIntervalHint *hint, double x)
{
    const size_t found = search(axis, hint->load(std::memory_order_relaxed), x);
    hint->store(found, std::memory_order_relaxed);
    return found;
}

}  // namespace zr
