// SPDX-License-Identifier: BSD-3-Clause
// Private header: one cell of a 2-D table's grid with the numbers a lookup works out for it once,
// so that the lookups after it in the same cell start from them.
#ifndef ZR_TABLE_CELL_H
#define ZR_TABLE_CELL_H

namespace zr {

// The cell spans [x0, x1] along u1 and [y0, y1] along u2; c holds Akima's polynomial
// (table_akima_surface.h) or the bilinear surface's parts that do not depend on the point
// (table_surface.h).
struct TableCell {
    double c[16];
    double x0, x1, y0, y1;
};

}  // namespace zr

#endif
