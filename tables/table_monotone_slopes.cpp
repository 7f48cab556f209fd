// SPDX-License-Identifier: BSD-3-Clause
// Fritsch and Butland's and Steffen's monotone slopes: the same frame, each with its own rule for
// an inner knot.
#include <cmath>

#include "table_slopes.h"

namespace zr {

namespace {

// The slope at an inner knot between the secants before and after it, of one sign and neither
// zero, over the intervals h0 before the knot and h1 after it.
using InnerSlope = double (*)(double before, double after, double h0, double h1);

// What both monotone rules share: the end secants at the ends, zero at an inner knot where the
// secants differ in sign or one is zero (an extremum or a flat stretch stays one), else inner's.
void monotoneSlopes(const TableAxis &axis, const double *values, double *slopes, InnerSlope inner)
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
        slopes[i] = inner(before, after, h0, h1);
        // Secants or intervals beyond the largest double can make the rule's arithmetic NaN:
        // the smaller secant then, which keeps the piece monotone.
        if (std::isnan(slopes[i])) {
            const double absBefore = std::fabs(before);
            const double absAfter = std::fabs(after);
            const double smaller = absBefore < absAfter ? absBefore : absAfter;
            slopes[i] = before > 0 ? smaller : -smaller;
        }
    }
}

double fritschButlandInner(double before, double after, double h0, double h1)
{
    return 3 * (h0 + h1) / ((h0 + 2 * h1) / before + (h1 + 2 * h0) / after);
}

double steffenInner(double before, double after, double h0, double h1)
{
    const double slope = (before * h1 + after * h0) / (h0 + h1);
    const double half = 0.5 * std::fabs(slope);
    const double absBefore = std::fabs(before);
    const double absAfter = std::fabs(after);
    if (half > absBefore || half > absAfter) {
        return (before > 0 ? 2 : -2) * (absBefore < absAfter ? absBefore : absAfter);
    }
    return slope;
}

}  // namespace

void tableFritschButlandSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    monotoneSlopes(axis, values, slopes, fritschButlandInner);
}

void tableSteffenSlopes(const TableAxis &axis, const double *values, double *slopes)
{
    monotoneSlopes(axis, values, slopes, steffenInner);
}

}  // namespace zr
