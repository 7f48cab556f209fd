// SPDX-License-Identifier: BSD-3-Clause
// The modified Akima slopes.
#include <cmath>

#include "table_slopes.h"

namespace zr {

namespace {

// The weight of the pair of secants a and b on one side of a knot: how much they differ, and half
// of how large they are together.
double modifiedWeight(double a, double b) { return std::fabs(b - a) + 0.5 * std::fabs(b + a); }

}  // namespace

void tableModifiedAkimaSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    // A window of the four secants around knot i, m[i-2] to m[i+1], moved one knot at a time.
    double m[4];
    for (long k = 0; k < 4; ++k) m[k] = tableExtendedSecant(axis, values, k - 2);
    for (size_t i = 0; i < axis.count; ++i) {
        if (i > 0) {
            m[0] = m[1];
            m[1] = m[2];
            m[2] = m[3];
            m[3] = tableExtendedSecant(axis, values, static_cast<long>(i) + 1);
        }
        const double left = modifiedWeight(m[0], m[1]);
        const double weights = modifiedWeight(m[2], m[3]) + left;
        // Both weights are 0 only where the four secants are: a flat stretch keeps slope 0.
        if (weights > 0) {
            const double a = left / weights;
            slopes[i] = (1 - a) * m[1] + a * m[2];
        } else {
            slopes[i] = 0;
        }
        if (std::isnan(slopes[i])) slopes[i] = tableMeanOfSecants(axis, values, i);
    }
}

}  // namespace zr
