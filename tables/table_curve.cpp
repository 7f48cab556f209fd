// SPDX-License-Identifier: BSD-3-Clause
// Lookups on one curve: the piece of each smoothness, the extrapolations, the 1-D table lookup.
#include "table_curve.h"

namespace zr {

namespace {

TableJet constantJet(double value) { return {value, 0.0, 0.0}; }

}  // namespace

// Expects x to lie on the given side, which the caller has worked out; only lastTwoPoints reads x,
// the other modes hold the end value with zero derivatives.
TableJet tableCurveBeyond(const TableCurve &curve, TableExtrapolation extrapolation, TableSide side,
                          double x)
{
    ZR_EXPECTS(curve.axis.count >= 2);
    ZR_EXPECTS(extrapolation != TableExtrapolation::periodic &&
               extrapolation != TableExtrapolation::none);
    const size_t last = curve.axis.count - 1;
    if (extrapolation != TableExtrapolation::lastTwoPoints) {
        return constantJet(side == TableSide::below ? curve.y(0) : curve.y(last));
    }
    if (!tableSmoothnessIsCubic(curve.smoothness)) {
        // The first or the last segment; with two knots both are interval 0.
        const size_t interval = side == TableSide::below ? 0 : last - 1;
        const double x0 = curve.axis.at(interval);
        const double x1 = curve.axis.at(interval + 1);
        // The run of a jump is close to 0, so its slope would mean nothing: the end value is held
        // instead.
        if (curve.jumps && tableKnotsCoincide(x0, x1)) {
            return constantJet(side == TableSide::below ? curve.y(0) : curve.y(last));
        }
        return tableSegmentAt(x, x0, x1, curve.y(interval), curve.y(interval + 1));
    }
    if (side == TableSide::below) {
        // A cubic's slope at its left end is the knot's own, so no cubic need be built here.
        const double slope = curve.slopes[0];
        return {tableLineAt(x, curve.axis.at(0), curve.y(0), slope), slope, 0.0};
    }
    // The slope of the last cubic at its right end, as the cubic gives it.
    const double slope = tableCubicEndSlope(tableCurveCubic(curve, last - 1));
    return {tableLineAt(x, curve.axis.at(last), curve.y(last), slope), slope, 0.0};
}

TableCurveLookup tableCurveLookUpAnyCase(const TableCurve &curve, TableExtrapolation extrapolation,
                                         TableIntervalHint *hint, double u)
{
    const size_t count = curve.axis.count;
    // One knot makes no interval, so its value holds for any u and no lookup is refused, even
    // without extrapolation.
    if (count == 1) return {constantJet(curve.y(0)), false, TableSide::inside};
    const double low = curve.axis.at(0);
    const double high = curve.axis.at(count - 1);
    if (extrapolation == TableExtrapolation::periodic) {
        // The folded u skips the range test and goes straight to the interval search.
        u = tablePeriodicFold(u, low, high);
    } else if (u < low || u > high) {
        const TableSide side = u < low ? TableSide::below : TableSide::above;
        // The zero jet only fills the result; the caller must look at refused first.
        if (extrapolation == TableExtrapolation::none) return {constantJet(0.0), true, side};
        return {tableCurveBeyond(curve, extrapolation, side, u), false, side};
    }
    const size_t interval = tableIntervalFind(curve.axis, hint, u);
    return {tableCurveOnInterval(curve, interval, u), false, TableSide::inside};
}

}  // namespace zr
