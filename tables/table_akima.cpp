// SPDX-License-Identifier: BSD-3-Clause
// Akima's slopes and the modified Akima slopes.
#include <cmath>

#include "table_slopes.h"

namespace zr {

double tableExtendedSecant(const TableAxis &axis, const double *values, long k)
{
    const long last = static_cast<long>(axis.count) - 2;
    if (k == -1) return 2 * tableSecant(axis, values, 0) - tableSecant(axis, values, 1);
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

double tableMeanOfSecants(const TableAxis &axis, const double *values, size_t i)
{
    const size_t last = axis.count - 1;
    const double before = tableSecant(axis, values, i > 0 ? i - 1 : 0);
    const double after = tableSecant(axis, values, i < last ? i : last - 1);
    const double mean = 0.5 * before + 0.5 * after;
    return std::isnan(mean) ? 0 : mean;
}

namespace {

// The weight of the pair of secants a and b on one side of a knot, by each rule: Akima's, how
// much they differ; the modified rule's, that and half of how large they are together, so that
// a flat stretch beside a slope stays flat.
double akimaWeight(double a, double b) { return std::fabs(b - a); }
double modifiedWeight(double a, double b) { return std::fabs(b - a) + 0.5 * std::fabs(b + a); }

// Both rules: the slope at knot i leans from m[i-1] towards m[i] by the weights of the secants
// on its two sides, over a window of the four secants m[i-2] to m[i+1] moved one knot at a time.
// Where both weights are 0 the two secants are taken alike (with the modified weights that is
// only where all four are 0, so its slope is 0).
void akimaSlopesBy(double (*weight)(double, double), const TableAxis &axis, const double *values,
                   double *slopes)
{
    ZR_EXPECTS(tableSlopesAxisFits(axis));
    double m[4];
    for (long k = 0; k < 4; ++k) m[k] = tableExtendedSecant(axis, values, k - 2);
    for (size_t i = 0; i < axis.count; ++i) {
        if (i > 0) {
            m[0] = m[1];
            m[1] = m[2];
            m[2] = m[3];
            m[3] = tableExtendedSecant(axis, values, static_cast<long>(i) + 1);
        }
        const double left = weight(m[0], m[1]);
        const double weights = weight(m[2], m[3]) + left;
        if (weights > 0) {
            const double a = left / weights;
            slopes[i] = (1 - a) * m[1] + a * m[2];
        } else {
            slopes[i] = 0.5 * m[1] + 0.5 * m[2];
        }
        if (std::isnan(slopes[i])) slopes[i] = tableMeanOfSecants(axis, values, i);
    }
}

}  // namespace

void tableAkimaSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    akimaSlopesBy(akimaWeight, axis, values, slopes);
}

void tableModifiedAkimaSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    akimaSlopesBy(modifiedWeight, axis, values, slopes);
}

}  // namespace zr
