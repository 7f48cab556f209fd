// SPDX-License-Identifier: BSD-3-Clause
// Steffen's monotone slopes.
#include <cmath>

#include "table_slopes.h"

namespace zr {

// Needs at least two points, because last - 1 would wrap for fewer; with exactly two, the loop is
// skipped and both slopes are the one secant.
void tableSteffenSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    const size_t last = axis.count - 1;
    slopes[0] = tableSecant(axis, values, 0);
    slopes[last] = tableSecant(axis, values, last - 1);
    for (size_t i = 1; i < last; ++i) {
        const double before = tableSecant(axis, values, i - 1);
        const double after = tableSecant(axis, values, i);
        if (before == 0 || after == 0 || (before < 0 && after > 0) || (before > 0 && after < 0)) {
            slopes[i] = 0;
            continue;
        }
        const double h0 = axis.at(i) - axis.at(i - 1);
        const double h1 = axis.at(i + 1) - axis.at(i);
        // Each secant is weighted by the opposite width, so the shorter interval counts more:
        // secants 2 and 6 over widths 1 and 3 give 3.
        double slope = (before * h1 + after * h0) / (h0 + h1);
        const double half = 0.5 * std::fabs(slope);
        const double absBefore = std::fabs(before);
        const double absAfter = std::fabs(after);
        // Caps the slope at twice the smaller secant: 1 and 9 at equal widths give 5, cut to 2.
        // Both share a sign here, so before's serves.
        if (half > absBefore || half > absAfter) {
            slope = (before > 0 ? 2 : -2) * (absBefore < absAfter ? absBefore : absAfter);
        }
        slopes[i] = slope;
    }
}

}  // namespace zr
