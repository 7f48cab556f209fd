// SPDX-License-Identifier: BSD-3-Clause
// Private header: Akima's smooth surface over a grid (1974): the partial derivatives at each node,
// from the node's neighbours in a grid widened by two made-up nodes beyond each edge, and the
// bicubic Hermite patch of each cell that they make.
#ifndef ZR_TABLE_AKIMA_SURFACE_H
#define ZR_TABLE_AKIMA_SURFACE_H

#include <cstddef>

#include "table_interval.h"
#include "table_matrix.h"

namespace zr {

// The derivatives at the nodes: for node (a, b) of the values (a along u1, b along u2),
// derivatives[3 * (a * n2 + b)] holds dz/du1, then dz/du2, then d2z/du1du2, of the grid as its
// knots and values were scaled; the three after the last node hold those scales (1 for an ordinary
// grid), which tableAkimaPatchAt undoes.
// For a grid (matrix as the 2-D table holds it) of at least two knots on each axis. None when
// memory ran out.
double *tableAkimaSurfaceDerivatives(const TableMatrix &matrix);

// A patch's value and derivatives: d[a][b] is the derivative a times in u1 and b times in u2.
struct TablePatchJet {
    double d[3][3];
};

// The patch of cell (i, j) (between knots i, i + 1 of u1 and j, j + 1 of u2) at (u1, u2).
TablePatchJet tableAkimaPatchAt(const TableMatrix &matrix, const double *derivatives, size_t i,
                                size_t j, double u1, double u2);

}  // namespace zr

#endif
