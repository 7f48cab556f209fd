// SPDX-License-Identifier: BSD-3-Clause
// Private header: the 2-D table lookup, a surface over the grid of two abscissae.
#ifndef ZR_TABLE_SURFACE_H
#define ZR_TABLE_SURFACE_H

#include <cmath>

#include "table_akima_surface.h"
#include "table_extrapolation.h"
#include "table_interval.h"
#include "table_kept_cell.h"
#include "table_matrix.h"
#include "table_options.h"

namespace zr {

// A value and its derivatives in u1 and u2 (the second ones: mixed d12, and d11, d22).
struct TableSurfaceJet {
    double value;
    double d1;
    double d2;
    double d11;
    double d12;
    double d22;
};

// How a lookup ended: its jet, or refused (no extrapolation; axis, 1 or 2, is the first of the
// point's coordinates outside its range, side says where).
struct TableSurfaceLookup {
    TableSurfaceJet jet;
    bool refused;
    int axis;
    TableSide side;
};

// The grid: matrix (at least 2 x 2) as Table2D holds it.
// For Akima's surface, akima holds the node derivatives (table_akima_surface.h), or for a grid
// with one knot on an axis the 1-D Akima slopes along the other; a lookup keeps the cell it made
// in kept, when there is one.
struct TableSurface {
    const TableMatrix *matrix;
    TableSmoothness smoothness;  // linear, constant or Akima
    TableExtrapolation extrapolation;
    const double *akima;
    TableKeptCell *kept;
};

// A derivative times a derivative of the input: a slope beyond the largest double (infinite)
// times 0 is no term, not NaN.
inline double tableSurfaceTerm(double derivative, double factor)
{
    return factor == 0 && std::isinf(derivative) ? 0.0 : derivative * factor;
}

// The jet composed with the inputs' derivatives: d/dt and d2/dt2 of y(u1(t), u2(t)).
inline double tableSurfaceChainFirst(const TableSurfaceJet &jet, double derU1, double derU2)
{
    return tableSurfaceTerm(jet.d1, derU1) + tableSurfaceTerm(jet.d2, derU2);
}

inline double tableSurfaceChainSecond(const TableSurfaceJet &jet, double derU1, double derU2,
                                      double der2U1, double der2U2)
{
    return tableSurfaceTerm(jet.d1, der2U1) + tableSurfaceTerm(jet.d2, der2U2) +
           tableSurfaceTerm(tableSurfaceTerm(jet.d11, derU1), derU1) +
           tableSurfaceTerm(tableSurfaceTerm(2 * jet.d12, derU1), derU2) +
           tableSurfaceTerm(tableSurfaceTerm(jet.d22, derU2), derU2);
}

inline TableAxis tableSurfaceAxis1(const TableMatrix &matrix)
{
    return {matrix.values + matrix.columns, matrix.rows - 1, matrix.columns};
}

inline TableAxis tableSurfaceAxis2(const TableMatrix &matrix)
{
    return {matrix.values + 1, matrix.columns - 1, 1};
}

// The lookup of (u1, u2): each coordinate folded (periodic), found from its hint, or beyond its
// range. An axis of one knot is held there. Every case.
TableSurfaceLookup tableSurfaceLookUp(const TableSurface &surface, TableIntervalHint *hint1,
                                      TableIntervalHint *hint2, double u1, double u2);

// The bilinear cell of bilinear() below from differences that cannot overflow, for the finite
// data whose plain form overflows.
TableSurfaceJet tableBilinearByFractions(double u1, double u10, double u11, double u2, double u20,
                                         double u21, double y00, double y01, double y10,
                                         double y11);

// The bilinear surface of cell (i, j) at (u1, u2), inside the cell or continued beyond it.
[[gnu::always_inline]] inline TableSurfaceJet tableBilinearAt(const TableMatrix &matrix, size_t i,
                                                              size_t j, double u1, double u2)
{
    const double *knots1 = matrix.values + matrix.columns * (i + 1);  // row of knot i of u1
    const double *knots2 = matrix.values + 1 + j;
    const double u10 = knots1[0];
    const double u11 = knots1[matrix.columns];
    const double u20 = knots2[0];
    const double u21 = knots2[1];
    const double y00 = knots1[j + 1];
    const double y01 = knots1[j + 2];
    const double y10 = knots1[matrix.columns + j + 1];
    const double y11 = knots1[matrix.columns + j + 2];
    const double ratio = (u2 - u20) / (u20 - u21);
    const double value =
        y00 + ratio * (y00 - y01) +
        (u1 - u10) / (u10 - u11) * ((1 + ratio) * (y00 - y10) + ratio * (y11 - y01));
    const double twist = y00 - y01 - y10 + y11;
    const double scale = (u10 - u11) * (u20 - u21);
    const double d1 = (u21 * (y10 - y00) + u20 * (y01 - y11) + u2 * twist) / scale;
    const double d2 = (u11 * (y01 - y00) + u10 * (y10 - y11) + u1 * twist) / scale;
    const double d12 = twist / scale;
    const bool plain = std::isfinite(u20 - u21) && std::isfinite(u10 - u11) &&
                       std::isfinite(y00 - y01) && std::isfinite(y00 - y10) &&
                       std::isfinite(y11 - y01) && std::isfinite(twist) && std::isfinite(scale) &&
                       scale != 0;
    if (plain && std::isfinite(value) && std::isfinite(d1) && std::isfinite(d2) &&
        std::isfinite(d12)) {
        return {value, d1, d2, 0, d12, 0};
    }
    return tableBilinearByFractions(u1, u10, u11, u2, u20, u21, y00, y01, y10, y11);
}

// The bilinear cell (i, j) (both axes of at least two knots) made once: its corner (u10, u20) in
// x0 and y0 and in c the parts of tableBilinearAt that do not depend on the point. False, with
// cell unspecified, where the plain form could overflow at a point of the cell: its points take
// tableBilinearAt.
bool tableBilinearCellMake(const TableMatrix &matrix, size_t i, size_t j, TableCell *cell);

// Where tableBilinearCellMake keeps each part.
enum TableBilinearPart {
    kBilinearRun1,    // u10 - u11
    kBilinearRun2,    // u20 - u21
    kBilinearCorner,  // y00
    kBilinearAlong2,  // y00 - y01
    kBilinearAlong1,  // y00 - y10
    kBilinearFar,     // y11 - y01
    kBilinearTwist,
    kBilinearScale,
    kBilinearSlope1,  // the numerator of d1 but its term in u2
    kBilinearSlope2,  // the numerator of d2 but its term in u1
    kBilinearMixed,   // d12
};

// tableBilinearAt at a point of a cell that tableBilinearCellMake made: the same operations on
// the same numbers, and so the same bits.
[[gnu::always_inline]] inline TableSurfaceJet tableBilinearCellAt(const TableCell &cell, double u1,
                                                                  double u2)
{
    const double *c = cell.c;
    const double ratio = (u2 - cell.y0) / c[kBilinearRun2];
    const double value = c[kBilinearCorner] + ratio * c[kBilinearAlong2] +
                         (u1 - cell.x0) / c[kBilinearRun1] *
                             ((1 + ratio) * c[kBilinearAlong1] + ratio * c[kBilinearFar]);
    const double d1 = (c[kBilinearSlope1] + u2 * c[kBilinearTwist]) / c[kBilinearScale];
    const double d2 = (c[kBilinearSlope2] + u1 * c[kBilinearTwist]) / c[kBilinearScale];
    return {value, d1, d2, 0, c[kBilinearMixed], 0};
}

// The interval of hint when it holds u inside the axis' range (the last interval up to the last
// knot), which tableIntervalFind would find too; else false.
[[gnu::always_inline]] inline bool
tableSurfaceHinted(const TableAxis &axis, const TableIntervalHint &hint, double u, size_t *interval)
{
    const size_t i = hint.load(std::memory_order_relaxed);
    if (axis.count < 2 || i > axis.count - 2) return false;
    const double x1 = axis.at(i + 1);
    if (!(u >= axis.at(i) && (u < x1 || (u == x1 && i == axis.count - 2)))) return false;
    *interval = i;
    return true;
}

// The jet of a point inside an Akima cell from the cell's patch.
[[gnu::always_inline]] inline TableSurfaceJet tableSurfaceInsidePatch(const TablePatchJet &patch)
{
    const double(&d)[3][3] = patch.d;
    return {d[0][0], d[1][0], d[0][1], d[2][0], d[1][1], d[0][2]};
}

// The common case of a lookup, inline: both coordinates inside the grid and in the kept cell
// (segments, Akima) or in the intervals of the hints (steps). False for every other point, which
// tableSurfaceLookUp answers; where both answer, they give the same bits.
[[gnu::always_inline]] inline bool
tableSurfaceLookUpHinted(const TableSurface &surface, const TableIntervalHint &hint1,
                         const TableIntervalHint &hint2, double u1, double u2, TableSurfaceJet *jet)
{
    const TableMatrix &matrix = *surface.matrix;
    if (surface.smoothness != TableSmoothness::constantSegments) {
        TableCell cell;
        if (surface.kept == nullptr || !tableKeptCellRead(*surface.kept, u1, u2, &cell))
            return false;
        *jet = surface.smoothness == TableSmoothness::akima
                   ? tableSurfaceInsidePatch(tableAkimaCellAt(cell, u1, u2))
                   : tableBilinearCellAt(cell, u1, u2);
        return true;
    }
    const TableAxis axis1 = tableSurfaceAxis1(matrix);
    const TableAxis axis2 = tableSurfaceAxis2(matrix);
    size_t i, j;
    if (!tableSurfaceHinted(axis1, hint1, u1, &i) || !tableSurfaceHinted(axis2, hint2, u2, &j))
        return false;
    const size_t a = u1 >= axis1.at(i + 1) ? i + 1 : i;
    const size_t b = u2 >= axis2.at(j + 1) ? j + 1 : j;
    *jet = {matrix.values[(a + 1) * matrix.columns + b + 1], 0, 0, 0, 0, 0};
    return true;
}

}  // namespace zr

#endif
