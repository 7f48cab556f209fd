// SPDX-License-Identifier: BSD-3-Clause
// Lookups on one curve: the piece of each smoothness, the extrapolations, the 1-D table lookup.
#include "table_curve.h"

namespace zr {

namespace {

TableJet constantJet(double value) { return {value, 0.0, 0.0}; }

TableCubic cubicOf(const TableCurve &curve, size_t i)
{
    return tableCubicOn(curve.axis.at(i), curve.axis.at(i + 1), curve.y(i), curve.y(i + 1),
                        curve.slopes[i], curve.slopes[i + 1]);
}

TableJet segmentOf(const TableCurve &curve, size_t i, double x)
{
    const double x0 = curve.axis.at(i);
    const double x1 = curve.axis.at(i + 1);
    if (curve.jumps && tableKnotsCoincide(x0, x1)) return constantJet(curve.y(i + 1));
    return tableSegmentAt(x, x0, x1, curve.y(i), curve.y(i + 1));
}

}  // namespace

TableJet tableCurveOnInterval(const TableCurve &curve, size_t interval, double x)
{
    switch (curve.smoothness) {
    case TableSmoothness::constantSegments: {
        const size_t row = x >= curve.axis.at(interval + 1) ? interval + 1 : interval;
        return constantJet(curve.y(row));
    }
    case TableSmoothness::akima:
    case TableSmoothness::modifiedAkima:
    case TableSmoothness::fritschButland:
    case TableSmoothness::steffen: return tableCubicAt(cubicOf(curve, interval), x);
    default: return segmentOf(curve, interval, x);
    }
}

TableJet tableCurveBeyond(const TableCurve &curve, TableExtrapolation extrapolation, TableSide side,
                          double x)
{
    const size_t last = curve.axis.count - 1;
    if (extrapolation != TableExtrapolation::lastTwoPoints) {
        return constantJet(side == TableSide::below ? curve.y(0) : curve.y(last));
    }
    if (!tableSmoothnessIsCubic(curve.smoothness)) {
        const size_t interval = side == TableSide::below ? 0 : last - 1;
        const double x0 = curve.axis.at(interval);
        const double x1 = curve.axis.at(interval + 1);
        if (curve.jumps && tableKnotsCoincide(x0, x1)) {
            return constantJet(side == TableSide::below ? curve.y(0) : curve.y(last));
        }
        return tableSegmentAt(x, x0, x1, curve.y(interval), curve.y(interval + 1));
    }
    if (side == TableSide::below) {
        const double slope = curve.slopes[0];
        return {tableLineAt(x, curve.axis.at(0), curve.y(0), slope), slope, 0.0};
    }
    // The slope of the last cubic at its right end, as the cubic gives it.
    const double slope = tableCubicEndSlope(cubicOf(curve, last - 1));
    return {tableLineAt(x, curve.axis.at(last), curve.y(last), slope), slope, 0.0};
}

TableCurveLookup tableCurveLookUp(const TableCurve &curve, TableExtrapolation extrapolation,
                                  TableIntervalHint *hint, double u)
{
    const size_t count = curve.axis.count;
    if (count == 1) return {constantJet(curve.y(0)), false, TableSide::inside};
    const double low = curve.axis.at(0);
    const double high = curve.axis.at(count - 1);
    if (extrapolation == TableExtrapolation::periodic) {
        u = tablePeriodicFold(u, low, high);
    } else if (u < low || u > high) {
        const TableSide side = u < low ? TableSide::below : TableSide::above;
        if (extrapolation == TableExtrapolation::none) return {constantJet(0.0), true, side};
        return {tableCurveBeyond(curve, extrapolation, side, u), false, side};
    }
    const size_t interval = tableIntervalFind(curve.axis, hint, u);
    return {tableCurveOnInterval(curve, interval, u), false, TableSide::inside};
}

}  // namespace zr
