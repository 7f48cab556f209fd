// SPDX-License-Identifier: BSD-3-Clause
// Fritsch and Butland's monotone slopes.
#include "table_slopes.h"

namespace zr {

void tableFritschButlandSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    // Needs at least two points, or last - 1 wraps; with exactly two the loop does not run.
    const size_t last = axis.count - 1;
    slopes[0] = tableSecant(axis, values, 0);
    slopes[last] = tableSecant(axis, values, last - 1);
    for (size_t i = 1; i < last; ++i) {
        const double before = tableSecant(axis, values, i - 1);
        const double after = tableSecant(axis, values, i);
        // Slope 0 at a flat side or a turn also keeps zero secants out of the divisions below.
        if (before == 0 || after == 0 || (before < 0 && after > 0) || (before > 0 && after < 0)) {
            slopes[i] = 0;
            continue;
        }
        const double h0 = axis.at(i) - axis.at(i - 1);
        const double h1 = axis.at(i + 1) - axis.at(i);
        // Weighted harmonic mean, nearer the smaller secant: widths 1 and 1, secants 1 and 3 give
        // 6 / (3 + 1) = 1.5.
        slopes[i] = 3 * (h0 + h1) / ((h0 + 2 * h1) / before + (h1 + 2 * h0) / after);
    }
}

}  // namespace zr
