// SPDX-License-Identifier: BSD-3-Clause
// Private header: the 2-D table lookup, a surface over the grid of two abscissae.
#ifndef ZR_TABLE_SURFACE_H
#define ZR_TABLE_SURFACE_H

#include <cmath>

#include "table_extrapolation.h"
#include "table_interval.h"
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
// with one knot on an axis the 1-D Akima slopes along the other.
struct TableSurface {
    const TableMatrix *matrix;
    TableSmoothness smoothness;  // linear, constant or Akima
    TableExtrapolation extrapolation;
    const double *akima;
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

TableAxis tableSurfaceAxis1(const TableMatrix &matrix);
TableAxis tableSurfaceAxis2(const TableMatrix &matrix);

// The lookup of (u1, u2): each coordinate folded (periodic), found from its hint, or beyond its
// range. An axis of one knot is held there.
TableSurfaceLookup tableSurfaceLookUp(const TableSurface &surface, TableIntervalHint *hint1,
                                      TableIntervalHint *hint2, double u1, double u2);

}  // namespace zr

#endif
