// SPDX-License-Identifier: BSD-3-Clause
// Private header: one output of a 1-D or time table, a curve through its knots, looked up inside
// the table's range and extrapolated beyond it.
#ifndef ZR_TABLE_CURVE_H
#define ZR_TABLE_CURVE_H

#include <cmath>
#include <cstddef>

#include "table_curve_pieces.h"
#include "table_extrapolation.h"
#include "table_interval.h"
#include "table_options.h"

namespace zr {

// The knots of the abscissa and the ordinates of one output, read with the axis' stride; for a
// cubic smoothness the slopes at the knots (one a knot, no stride), else none. With jumps (a time
// table), a segment whose knots coincide is the jump to its right end's value, flat.
struct TableCurve {
    TableAxis axis;
    const double *values;
    const double *slopes;
    TableSmoothness smoothness;
    bool jumps;
    double y(size_t i) const { return values[i * axis.stride]; }
};

// The curve on interval i (at least two knots) at x, which may lie beyond the interval: a segment
// or cubic is continued, a step holds its value.
TableJet tableCurveOnInterval(const TableCurve &curve, size_t interval, double x);

// The curve beyond its range (at least two knots) on side (below or above), at x: the end value
// held, or the end piece continued as a straight line with the end slope (LastTwoPoints). Not for
// periodic or no extrapolation.
TableJet tableCurveBeyond(const TableCurve &curve, TableExtrapolation extrapolation, TableSide side,
                          double x);

// How a 1-D lookup ended: its jet, or refused (no extrapolation and u outside the range; side
// says where).
struct TableCurveLookup {
    TableJet jet;
    bool refused;
    TableSide side;
};

// The 1-D table lookup of u: periodic folding, the interval found from hint, or extrapolation past
// either end (a point on an end knot is inside).
TableCurveLookup tableCurveLookUp(const TableCurve &curve, TableExtrapolation extrapolation,
                                  TableIntervalHint *hint, double u);

// A jet composed with the derivatives of its argument: d/dt and d2/dt2 of y(u(t)).
inline double tableChainFirst(const TableJet &jet, double derU) { return jet.first * derU; }
// A slope beyond the largest double (infinite) times a der2U of 0 is no term, not NaN.
inline double tableChainSecond(const TableJet &jet, double derU, double der2U)
{
    const double outer = der2U == 0 && std::isinf(jet.first) ? 0.0 : jet.first * der2U;
    return outer + jet.second * derU * derU;
}

}  // namespace zr

#endif
