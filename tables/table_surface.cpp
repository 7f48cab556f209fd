// SPDX-License-Identifier: BSD-3-Clause
// 2-D lookups: bilinear, steps, and the straight continuation or held edge beyond the grid.
#include "table_surface.h"

#include <cmath>

#include "checks.h"
#include "table_akima_surface.h"
#include "table_curve.h"
#include "table_grid.h"

namespace zr {

namespace {

// Where one coordinate stands: on an interval at u (inside, or continued beyond an end), or held
// at a knot (an axis of one knot, an end held, a step).
struct AxisPoint {
    TableSide side;
    size_t interval;
    double u;
    bool held;
    size_t knot;
};

// The interval of u (inside the axis' range): the hint's, else searched from where u would lie
// were the knots evenly spaced, which is its interval or next to it on the grids of most maps,
// where a jump from the hint would take a bisection.
size_t intervalOf(const TableAxis &axis, TableIntervalHint *hint, double u)
{
    const size_t last = hint->load(std::memory_order_relaxed);
    const size_t lastInterval = axis.count - 2;
    if (last <= lastInterval && u >= axis.at(last) &&
        (last == lastInterval || u < axis.at(last + 1)))
        return last;
    const double low = axis.at(0);
    const double share = (u - low) / (axis.at(axis.count - 1) - low);
    const double even = share * static_cast<double>(lastInterval + 1);
    // Where the span overflows (ends like -1e308 and 1e308) the share is 0 or no number, and the
    // search starts at the first interval or the hint's.
    const size_t guess = even >= 0 && even < static_cast<double>(lastInterval)
                             ? static_cast<size_t>(even)
                         : even >= 0 ? lastInterval
                                     : last;
    const size_t found = tableIntervalSearch(axis, guess, u);
    hint->store(found, std::memory_order_relaxed);
    return found;
}

AxisPoint placeOn(const TableAxis &axis, TableExtrapolation extrapolation, TableIntervalHint *hint,
                  double u)
{
    if (axis.count == 1) return {TableSide::inside, 0, u, true, 0};
    const double low = axis.at(0);
    const double high = axis.at(axis.count - 1);
    if (extrapolation == TableExtrapolation::periodic) {
        u = tablePeriodicFold(u, low, high);
    } else if (u < low) {
        return {TableSide::below, 0, u, extrapolation == TableExtrapolation::holdLastPoint, 0};
    } else if (u > high) {
        return {TableSide::above, axis.count - 2, u,
                extrapolation == TableExtrapolation::holdLastPoint, axis.count - 1};
    }
    return {TableSide::inside, intervalOf(axis, hint, u), u, false, 0};
}

// A step holds the knot at or before u.
void makeStep(const TableAxis &axis, AxisPoint *point)
{
    if (point->held) return;
    point->held = true;
    point->knot = point->u >= axis.at(point->interval + 1) ? point->interval + 1 : point->interval;
}

TableSurfaceJet constantJet(double value) { return {value, 0, 0, 0, 0, 0}; }

// Linear along u1 on the line of knot2 of u2 (or along u2 when along1 is false).
TableSurfaceJet alongOne(const TableGrid &grid, const TableAxis &axis, const AxisPoint &moving,
                         size_t fixed, bool along1)
{
    const size_t i = moving.interval;
    const double y0 = along1 ? grid.value(i, fixed) : grid.value(fixed, i);
    const double y1 = along1 ? grid.value(i + 1, fixed) : grid.value(fixed, i + 1);
    const TableJet jet = tableSegmentAt(moving.u, axis.at(i), axis.at(i + 1), y0, y1);
    return along1 ? TableSurfaceJet{jet.value, jet.first, 0, 0, 0, 0}
                  : TableSurfaceJet{jet.value, 0, jet.first, 0, 0, 0};
}

// A run x1 - x0 of an axis, or its half (halves 2) where the whole overflows.
struct AxisRun {
    double length;
    double halves;
};

AxisRun runOf(double x0, double x1)
{
    const double run = x1 - x0;
    if (std::isfinite(run)) return {run, 1};
    return {0.5 * x1 - 0.5 * x0, 2};
}

// The limit of a kept cell's interval (table_kept_cell.h): its end, or the next double after the
// last knot.
double limitOf(const TableAxis &axis, size_t interval, double end)
{
    return interval + 2 == axis.count ? tableNextDouble(end) : end;
}

void keepCell(const TableSurface &surface, const TableAxis &axis1, const TableAxis &axis2, size_t i,
              size_t j, const TableCell &cell)
{
    if (surface.kept == nullptr) return;
    tableKeptCellWrite(surface.kept, cell, limitOf(axis1, i, cell.x1), limitOf(axis2, j, cell.y1));
}

void keepBilinearCell(const TableSurface &surface, const TableAxis &axis1, const TableAxis &axis2,
                      size_t i, size_t j)
{
    TableCell cell;
    if (surface.kept != nullptr && tableBilinearCellMake(*surface.matrix, i, j, &cell))
        keepCell(surface, axis1, axis2, i, j, cell);
}

// A grid with one knot on an axis: the 1-D Akima curve along the other.
TableSurfaceLookup akimaAlongOne(const TableSurface &surface, TableIntervalHint *hint1,
                                 TableIntervalHint *hint2, double u1, double u2)
{
    const TableMatrix &matrix = *surface.matrix;
    const bool along1 = matrix.columns == 2;
    const TableAxis axis = along1 ? tableSurfaceAxis1(matrix) : tableSurfaceAxis2(matrix);
    const TableCurve curve{axis, matrix.values + matrix.columns + 1, surface.akima,
                           TableSmoothness::akima, false};
    const TableCurveLookup found =
        tableCurveLookUp(curve, surface.extrapolation, along1 ? hint1 : hint2, along1 ? u1 : u2);
    if (found.refused) return {constantJet(0), true, along1 ? 1 : 2, found.side};
    const TableJet &j = found.jet;
    if (along1) return {{j.value, j.first, 0, j.second, 0, 0}, false, 0, TableSide::inside};
    return {{j.value, 0, j.first, 0, 0, j.second}, false, 0, TableSide::inside};
}

// Where one coordinate takes Akima's surface: a cell's interval and the coordinate in it, the
// edge's knot beyond the grid with the distance past it (continued straight: LastTwoPoints) or
// none (held).
struct PatchPoint {
    size_t interval;
    double u;
    double beyond;
    bool inside;
    bool held;
};

PatchPoint patchPointOf(const TableAxis &axis, const AxisPoint &point)
{
    if (point.side == TableSide::inside) return {point.interval, point.u, 0, true, false};
    const double edge = point.side == TableSide::below ? axis.at(0) : axis.at(axis.count - 1);
    return {point.interval, edge, point.held ? 0 : point.u - edge, false, point.held};
}

// The patch of the point's cell: from the cell's polynomial, which is kept for the lookups after
// this one, else the Hermite sum.
TablePatchJet akimaPatch(const TableSurface &surface, const TableAxis &axis1,
                         const TableAxis &axis2, const PatchPoint &a, const PatchPoint &b)
{
    const TableMatrix &matrix = *surface.matrix;
    TableCell cell;
    if (!tableAkimaCellMake(matrix, surface.akima, a.interval, b.interval, &cell)) {
        return tableAkimaHermiteAt(matrix, surface.akima, a.interval, b.interval, a.u, b.u);
    }
    keepCell(surface, axis1, axis2, a.interval, b.interval, cell);
    return tableAkimaCellAt(cell, a.u, b.u);
}

TableSurfaceJet akimaSurface(const TableSurface &surface, const TableAxis &axis1,
                             const TableAxis &axis2, const AxisPoint &p1, const AxisPoint &p2)
{
    const PatchPoint a = patchPointOf(axis1, p1);
    const PatchPoint b = patchPointOf(axis2, p2);
    const TablePatchJet patch = akimaPatch(surface, axis1, axis2, a, b);
    if (a.inside && b.inside) return tableSurfaceInsidePatch(patch);
    const double(&d)[3][3] = patch.d;
    // Beyond an edge the surface goes on straight from it, with the edge's slope across it.
    TableSurfaceJet jet{};
    // A term with a distance of 0 is none, also where its derivative is beyond the doubles.
    const auto term = tableSurfaceTerm;
    jet.value = d[0][0] + term(d[1][0], a.beyond) + term(d[0][1], b.beyond) +
                term(term(d[1][1], a.beyond), b.beyond);
    jet.d1 = a.held ? 0 : d[1][0] + term(d[1][1], b.beyond);
    jet.d2 = b.held ? 0 : d[0][1] + term(d[1][1], a.beyond);
    jet.d11 = a.inside ? d[2][0] + term(d[2][1], b.beyond) : 0;
    jet.d22 = b.inside ? d[0][2] + term(d[1][2], a.beyond) : 0;
    jet.d12 = a.held || b.held ? 0 : d[1][1];
    return jet;
}

}  // namespace

// The value blended along u2 on both lines of the cell, then along u1.
TableSurfaceJet tableBilinearByFractions(double u1, double u10, double u11, double u2, double u20,
                                         double u21, double y00, double y01, double y10, double y11)
{
    const double t1 = tableFractionOf(u1, u10, u11).t;
    const double t2 = tableFractionOf(u2, u20, u21).t;
    const double line0 = tableBlend(y00, y01, t2);
    const double line1 = tableBlend(y10, y11, t2);
    const double across0 = tableBlend(y00, y10, t1);
    const double across1 = tableBlend(y01, y11, t1);
    const double quarterTwist = (0.25 * y11 - 0.25 * y10) - (0.25 * y01 - 0.25 * y00);
    const AxisRun run1 = runOf(u10, u11);
    const AxisRun run2 = runOf(u20, u21);
    const double twist =
        4 / (run1.halves * run2.halves) * ((quarterTwist / run1.length) / run2.length);
    return {tableBlend(line0, line1, t1),
            tableSlopeOf(u10, u11, line0, line1),
            tableSlopeOf(u20, u21, across0, across1),
            0,
            twist,
            0};
}

bool tableBilinearCellMake(const TableMatrix &matrix, size_t i, size_t j, TableCell *cell)
{
    const TableGrid grid{matrix};
    const double u10 = grid.knot1(i);
    const double u11 = grid.knot1(i + 1);
    const double u20 = grid.knot2(j);
    const double u21 = grid.knot2(j + 1);
    const double y00 = grid.value(i, j);
    const double y01 = grid.value(i, j + 1);
    const double y10 = grid.value(i + 1, j);
    const double y11 = grid.value(i + 1, j + 1);
    double *c = cell->c;
    c[kBilinearRun1] = u10 - u11;
    c[kBilinearRun2] = u20 - u21;
    c[kBilinearCorner] = y00;
    c[kBilinearAlong2] = y00 - y01;
    c[kBilinearAlong1] = y00 - y10;
    c[kBilinearFar] = y11 - y01;
    c[kBilinearTwist] = y00 - y01 - y10 + y11;
    c[kBilinearScale] = c[kBilinearRun1] * c[kBilinearRun2];
    c[kBilinearSlope1] = u21 * (y10 - y00) + u20 * (y01 - y11);
    c[kBilinearSlope2] = u11 * (y01 - y00) + u10 * (y10 - y11);
    c[kBilinearMixed] = c[kBilinearTwist] / c[kBilinearScale];
    cell->x0 = u10;
    cell->x1 = u11;
    cell->y0 = u20;
    cell->y1 = u21;
    for (size_t k = 0; k <= kBilinearMixed; ++k) {
        if (!std::isfinite(c[k])) return false;
    }
    const double scale = c[kBilinearScale];
    if (scale == 0) return false;
    // At a point of the cell both fractions lie in [-1, 0], so these bound the value and the
    // numerators of d1 and d2 there (rounding adds far less than the margin left below the
    // largest double): below them, tableBilinearAt takes its plain form at every point.
    const double value = std::fabs(y00) + std::fabs(c[kBilinearAlong2]) +
                         2 * std::fabs(c[kBilinearAlong1]) + std::fabs(c[kBilinearFar]);
    const double twist = std::fabs(c[kBilinearTwist]);
    // The larger magnitude of two knots (fabs is a builtin; fmax would call the maths library).
    auto larger = [](double a, double b) {
        return std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
    };
    const double slope1 = std::fabs(c[kBilinearSlope1]) + larger(u20, u21) * twist;
    const double slope2 = std::fabs(c[kBilinearSlope2]) + larger(u10, u11) * twist;
    const double bound = std::fabs(scale) * 0x1p1000;
    return value < 0x1p1020 && slope1 < bound && slope2 < bound;
}

TableSurfaceLookup tableSurfaceLookUp(const TableSurface &surface, TableIntervalHint *hint1,
                                      TableIntervalHint *hint2, double u1, double u2)
{
    ZR_EXPECTS(surface.matrix->rows >= 2 && surface.matrix->columns >= 2);
    ZR_EXPECTS(surface.smoothness != TableSmoothness::akima || surface.akima != nullptr);
    const TableAxis axis1 = tableSurfaceAxis1(*surface.matrix);
    const TableAxis axis2 = tableSurfaceAxis2(*surface.matrix);
    if (surface.smoothness == TableSmoothness::akima && (axis1.count == 1 || axis2.count == 1)) {
        return akimaAlongOne(surface, hint1, hint2, u1, u2);
    }
    AxisPoint p1 = placeOn(axis1, surface.extrapolation, hint1, u1);
    AxisPoint p2 = placeOn(axis2, surface.extrapolation, hint2, u2);
    const bool outside1 = p1.side != TableSide::inside;
    const bool outside2 = p2.side != TableSide::inside;
    if (surface.extrapolation == TableExtrapolation::none && (outside1 || outside2)) {
        return {constantJet(0), true, outside1 ? 1 : 2, outside1 ? p1.side : p2.side};
    }
    // Steps hold inside the grid; continued beyond it they are straight, as segments are.
    const bool continued = surface.extrapolation == TableExtrapolation::lastTwoPoints &&
                           ((outside1 && !p1.held) || (outside2 && !p2.held));
    if (surface.smoothness == TableSmoothness::constantSegments && !continued) {
        makeStep(axis1, &p1);
        makeStep(axis2, &p2);
    }
    if (surface.smoothness == TableSmoothness::akima) {
        return {akimaSurface(surface, axis1, axis2, p1, p2), false, 0, TableSide::inside};
    }
    const TableGrid grid{*surface.matrix};
    TableSurfaceJet jet{};
    if (p1.held && p2.held) {
        jet = constantJet(grid.value(p1.knot, p2.knot));
    } else if (p2.held) {
        jet = alongOne(grid, axis1, p1, p2.knot, true);
    } else if (p1.held) {
        jet = alongOne(grid, axis2, p2, p1.knot, false);
    } else {
        jet = tableBilinearAt(*surface.matrix, p1.interval, p2.interval, p1.u, p2.u);
        if (!outside1 && !outside2)
            keepBilinearCell(surface, axis1, axis2, p1.interval, p2.interval);
    }
    return {jet, false, 0, TableSide::inside};
}

}  // namespace zr
