// SPDX-License-Identifier: BSD-3-Clause
// Private header: the interval of an abscissa that holds a point, found from the interval of the
// call before: a step forward costs a comparison or two, a jump a bisection.
#ifndef ZR_TABLE_INTERVAL_H
#define ZR_TABLE_INTERVAL_H

#include <atomic>
#include <cstddef>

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

// The interval i (0 <= i <= count - 2, count >= 2) that holds x: the last one whose left knot is
// at or below x, so that knot i <= x < knot i + 1 inside the range; 0 below the first knot (and
// for a NaN), count - 2 at or beyond the last. Where knots repeat (a jump), the interval after
// the jump. Reads hint first and stores the answer in it.
size_t tableIntervalFind(const TableAxis &axis, TableIntervalHint *hint, double x);

}  // namespace zr

#endif
