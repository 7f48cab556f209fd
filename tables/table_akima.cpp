// SPDX-License-Identifier: BSD-3-Clause
// Akima's slopes.
#include <cmath>

#include "table_slopes.h"

namespace zr {

// Secants continue past each end in a straight line, so k may run from -2 to axis.count. The end
// rules read two real secants, hence at least three knots.
double tableExtendedSecant(const TableAxis &axis, const double *values, long k)
{
    const long last = static_cast<long>(axis.count) - 2;
    if (k == -1) return 2 * tableSecant(axis, values, 0) - tableSecant(axis, values, 1);
    // With first secants 4 and 3, k = -1 gives 5 and k = -2 gives 6.
    if (k == -2) return 3 * tableSecant(axis, values, 0) - 2 * tableSecant(axis, values, 1);
    if (k == last + 1) {
        return 2 * tableSecant(axis, values, static_cast<size_t>(last)) -
               tableSecant(axis, values, static_cast<size_t>(last - 1));
    }
    if (k == last + 2) {
        return 3 * tableSecant(axis, values, static_cast<size_t>(last)) -
               2 * tableSecant(axis, values, static_cast<size_t>(last - 1));
    }
    return tableSecant(axis, values, static_cast<size_t>(k));
}

// An end knot has one neighbouring secant, which then counts twice. Halving before adding keeps
// large secants from overflowing; infinities of opposite sign give NaN, returned as 0.
double tableMeanOfSecants(const TableAxis &axis, const double *values, size_t i)
{
    const size_t last = axis.count - 1;
    const double before = tableSecant(axis, values, i > 0 ? i - 1 : 0);
    const double after = tableSecant(axis, values, i < last ? i : last - 1);
    const double mean = 0.5 * before + 0.5 * after;
    return std::isnan(mean) ? 0 : mean;
}

void tableAkimaSlopes(const TableAxis &axis, const double *values, double *slopes)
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
        // The weights cross over: secants 1, 1, 3, 5 give left 0 and right 2, so the slope is m[1]
        // = 1, the side that runs straight.
        const double right = std::fabs(m[3] - m[2]);
        const double left = std::fabs(m[1] - m[0]);
        const double weights = right + left;
        if (weights > 0) {
            const double a = left / weights;
            slopes[i] = (1 - a) * m[1] + a * m[2];
        } else {
            // Zero weights would divide 0 by 0; NaN weights also land here.
            slopes[i] = 0.5 * m[1] + 0.5 * m[2];
        }
        // Overflowed differences can make inf / inf above.
        if (std::isnan(slopes[i])) slopes[i] = tableMeanOfSecants(axis, values, i);
    }
}

}  // namespace zr
