// SPDX-License-Identifier: BSD-3-Clause
// Private header: where a point lies against a table's range (its side), and the periodic fold
// into the range. The other extrapolations are the lookups' own: the held end and the last two
// points continued are in table_curve.h (1-D and time) and table_surface.h (2-D).
#ifndef ZR_TABLE_EXTRAPOLATION_H
#define ZR_TABLE_EXTRAPOLATION_H

namespace zr {

enum class TableSide { inside, below, above };

// x folded into [low, high] by whole periods high - low (> 0): a point up to 1024 periods away
// is moved a period at a time, so that it gets the same bits as a step-by-step fold; one further
// away by the whole number of periods at once, so that no far point costs a loop per period. The
// ends stay where they are: high folds to high, not low.
double tablePeriodicFold(double x, double low, double high);

// A floor of our own, so that the library needs no maths library.
double tableFloor(double x);

}  // namespace zr

#endif
