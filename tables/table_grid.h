// SPDX-License-Identifier: BSD-3-Clause
// Private header: the grid of a 2-D table as its matrix holds it, read by knot: the one place that
// says where a knot or a value lies among the matrix's reals.
#ifndef ZR_TABLE_GRID_H
#define ZR_TABLE_GRID_H

#include <cstddef>

#include "checks.h"
#include "table_matrix.h"

namespace zr {

// The knots of u1 down the matrix's first column (from its second row), of u2 along its first row
// (from its second column), the values between; matrix is at least 2 x 2.
struct TableGrid {
    const TableMatrix &matrix;
    size_t n1() const { return matrix.rows - 1; }
    size_t n2() const { return matrix.columns - 1; }
    double knot1(size_t a) const { return matrix.values[(a + 1) * matrix.columns]; }
    double knot2(size_t b) const { return matrix.values[b + 1]; }
    // The value at knot a of u1 and knot b of u2.
    double value(size_t a, size_t b) const
    {
        ZR_EXPECTS(a < n1() && b < n2());
        return matrix.values[(a + 1) * matrix.columns + b + 1];
    }
};

}  // namespace zr

#endif
