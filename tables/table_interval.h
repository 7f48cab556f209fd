// SPDX-License-Identifier: BSD-3-Clause
// Private header: the interval of an abscissa that holds a point, found from the interval of the
// call before: the same interval, a step forward and a step back cost a comparison or two, a jump
// a bisection.
#ifndef ZR_TABLE_INTERVAL_H
#define ZR_TABLE_INTERVAL_H

#include <atomic>
#include <cstddef>

#include "checks.h"

namespace zr {

// Knots of an abscissa, nondecreasing, read with a stride: knots[i * stride] for i below count.
struct TableAxis {
    const double *knots;
    size_t count;
    size_t stride;
    double at(size_t i) const { return knots[i * stride]; }
};

// The interval a lookup used last, a hint only: calls on several threads may overwrite each
// other's, which makes the next search start elsewhere and never changes its answer.
using TableIntervalHint = std::atomic<size_t>;

// The interval that holds x, searched from the interval last (the hint's), when x is not in it.
size_t tableIntervalSearch(const TableAxis &axis, size_t last, double x);

// The interval i (0 <= i <= count - 2, count >= 2) that holds x: the last one whose left knot is
// at or below x, so that knot i <= x < knot i + 1 inside the range; 0 below the first knot (and
// for a NaN), count - 2 at or beyond the last. Where knots repeat (a jump), the interval after
// the jump. Reads hint first and stores the answer in it when it moved (so that threads asking
// in one interval share its cache line without writing it). x in the hint's interval costs two
// comparisons here; every other x is searched by the call.
[[gnu::always_inline]] inline size_t tableIntervalFind(const TableAxis &axis,
                                                       TableIntervalHint *hint, double x)
{
    ZR_EXPECTS(axis.count >= 2);
    const size_t last = hint->load(std::memory_order_relaxed);
    const size_t lastInterval = axis.count - 2;
    if (last <= lastInterval && x >= axis.at(last) &&
        (last == lastInterval || x < axis.at(last + 1)))
        return last;
    const size_t found = tableIntervalSearch(axis, last, x);
    hint->store(found, std::memory_order_relaxed);
    return found;
}

}  // namespace zr

#endif
