// SPDX-License-Identifier: BSD-3-Clause
// Private header: one output of a 1-D or time table, a curve through its knots, looked up inside
// the table's range and extrapolated beyond it.
#ifndef ZR_TABLE_CURVE_H
#define ZR_TABLE_CURVE_H

#include <cmath>
#include <cstddef>

#include "checks.h"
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

// The cubic of interval i of a curve with slopes.
inline TableCubic tableCurveCubic(const TableCurve &curve, size_t i)
{
    return tableCubicOn(curve.axis.at(i), curve.axis.at(i + 1), curve.y(i), curve.y(i + 1),
                        curve.slopes[i], curve.slopes[i + 1]);
}

// The curve on interval i (at least two knots) at x, which may lie beyond the interval: a segment
// or cubic is continued, a step holds its value. Inline, since every lookup of one output comes
// here once.
[[gnu::always_inline]] inline TableJet tableCurveOnInterval(const TableCurve &curve,
                                                            size_t interval, double x)
{
    ZR_EXPECTS(interval + 1 < curve.axis.count);
    ZR_EXPECTS(!tableSmoothnessIsCubic(curve.smoothness) || curve.slopes != nullptr);
    const double x0 = curve.axis.at(interval);
    const double x1 = curve.axis.at(interval + 1);
    if (curve.smoothness == TableSmoothness::constantSegments)
        return {curve.y(x >= x1 ? interval + 1 : interval), 0.0, 0.0};
    if (tableSmoothnessIsCubic(curve.smoothness))
        return tableCubicAt(tableCurveCubic(curve, interval), x);
    if (curve.jumps && tableKnotsCoincide(x0, x1)) return {curve.y(interval + 1), 0.0, 0.0};
    return tableSegmentAt(x, x0, x1, curve.y(interval), curve.y(interval + 1));
}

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
// either end (a point on an end knot is inside). Every case.
TableCurveLookup tableCurveLookUpAnyCase(const TableCurve &curve, TableExtrapolation extrapolation,
                                         TableIntervalHint *hint, double u);

// The same lookup, with its common case inline: u inside the range, not periodic.
[[gnu::always_inline]] inline TableCurveLookup tableCurveLookUp(const TableCurve &curve,
                                                                TableExtrapolation extrapolation,
                                                                TableIntervalHint *hint, double u)
{
    const TableAxis &axis = curve.axis;
    if (extrapolation != TableExtrapolation::periodic && axis.count > 1 && u >= axis.at(0) &&
        u <= axis.at(axis.count - 1)) {
        return {tableCurveOnInterval(curve, tableIntervalFind(axis, hint, u), u), false,
                TableSide::inside};
    }
    return tableCurveLookUpAnyCase(curve, extrapolation, hint, u);
}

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
