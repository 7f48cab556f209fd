// SPDX-License-Identifier: BSD-3-Clause
// Private header: Akima's smooth surface over a grid (1974): the partial derivatives at each node,
// from the node's neighbours in a grid widened by two made-up nodes beyond each edge, and the
// bicubic Hermite patch of each cell that they make.
#ifndef ZR_TABLE_AKIMA_SURFACE_H
#define ZR_TABLE_AKIMA_SURFACE_H

#include <cstddef>

#include "table_cell.h"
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

// The patch of cell (i, j) (between knots i, i + 1 of u1 and j, j + 1 of u2) at (u1, u2): from
// the cell's polynomial where tableAkimaCellMake makes one, else from the Hermite sum.
TablePatchJet tableAkimaPatchAt(const TableMatrix &matrix, const double *derivatives, size_t i,
                                size_t j, double u1, double u2);

// The patch of cell (i, j) as the Hermite sum of its corners' values and derivatives, worked out
// at every point (the form for grids near the ends of the doubles, and the cells whose
// polynomial is not finite).
TablePatchJet tableAkimaHermiteAt(const TableMatrix &matrix, const double *derivatives, size_t i,
                                  size_t j, double u1, double u2);

// A cell's patch as a polynomial in the distances from its first corner, made once for the cell
// (knots i, i + 1 of u1 and j, j + 1 of u2): z = sum of c[4 p + q] (u1 - x0)^p (u2 - y0)^q.

// The polynomial of cell (i, j). False, with cell unspecified, for a grid whose numbers were
// scaled (near the ends of the doubles) or where a coefficient is not finite: that cell takes the
// Hermite sum.
bool tableAkimaCellMake(const TableMatrix &matrix, const double *derivatives, size_t i, size_t j,
                        TableCell *cell);

// The polynomial's value and derivatives at (u1, u2): d[a][b] the derivative a times in u1 and b
// times in u2 (d[2][2] is left 0: no lookup asks for it). Inline: the kept cell's lookup ends
// here, and the same code answers a cell made afresh, so that both give the same bits.
[[gnu::always_inline]] inline TablePatchJet tableAkimaCellAt(const TableCell &cell, double u1,
                                                             double u2)
{
    const double dx = u1 - cell.x0;
    const double dy = u2 - cell.y0;
    const double *c = cell.c;
    // Along u2 for each power p of u1: the value, d/du2, d2/du2^2.
    auto value = [dy](const double *row) {
        return ((row[3] * dy + row[2]) * dy + row[1]) * dy + row[0];
    };
    auto slope = [dy](const double *row) { return (3 * row[3] * dy + 2 * row[2]) * dy + row[1]; };
    auto bend = [dy](const double *row) { return 6 * row[3] * dy + 2 * row[2]; };
    const double r0 = value(c), r1 = value(c + 4), r2 = value(c + 8), r3 = value(c + 12);
    const double q0 = slope(c), q1 = slope(c + 4), q2 = slope(c + 8), q3 = slope(c + 12);
    const double w0 = bend(c), w1 = bend(c + 4), w2 = bend(c + 8), w3 = bend(c + 12);
    TablePatchJet jet;
    jet.d[0][0] = ((r3 * dx + r2) * dx + r1) * dx + r0;
    jet.d[1][0] = (3 * r3 * dx + 2 * r2) * dx + r1;
    jet.d[2][0] = 6 * r3 * dx + 2 * r2;
    jet.d[0][1] = ((q3 * dx + q2) * dx + q1) * dx + q0;
    jet.d[1][1] = (3 * q3 * dx + 2 * q2) * dx + q1;
    jet.d[2][1] = 6 * q3 * dx + 2 * q2;
    jet.d[0][2] = ((w3 * dx + w2) * dx + w1) * dx + w0;
    jet.d[1][2] = (3 * w3 * dx + 2 * w2) * dx + w1;
    jet.d[2][2] = 0;
    return jet;
}

}  // namespace zr

#endif
