// SPDX-License-Identifier: BSD-3-Clause
// Private header: the slopes at the knots that make the cubic Hermite curves of the smooth
// interpolations: Akima's, its modified form, Fritsch and Butland's monotone one, Steffen's
// monotone one.
#ifndef ZR_TABLE_SLOPES_H
#define ZR_TABLE_SLOPES_H

#include "table_curve_pieces.h"
#include "table_interval.h"

namespace zr {

// Each writes slopes[0, axis.count) for the ordinates values[i * axis.stride] over a strictly
// increasing abscissa of at least three knots. The secant of interval k, (y[k+1] - y[k]) /
// (x[k+1] - x[k]), is what every rule starts from.

// Akima (1970): at knot i the secants m[i-1] and m[i] weighed by how far the secants around
// them differ, |m[i+1] - m[i]| and |m[i-1] - m[i-2]|; two secants beyond each end continue the
// last two linearly.
void tableAkimaSlopes(const TableAxis &axis, const double *values, double *slopes);

// The modified Akima rule (Akima 1991; MATLAB's makima): the weights gain half the size of the
// secants' sum, |m[i+1] - m[i]| + |m[i+1] + m[i]| / 2 and |m[i-1] - m[i-2]| + |m[i-1] + m[i-2]| /
// 2, so that equal secants on one side no longer decide alone and flat stretches stay flat (slope 0
// where all four secants are 0); the same secants beyond the ends as Akima's.
void tableModifiedAkimaSlopes(const TableAxis &axis, const double *values, double *slopes);

// The secant m[k] for k from -2 to count: inside the table the secant of interval k, beyond the
// ends the last two continued linearly (m[-1] = 2 m[0] - m[1], m[-2] = 3 m[0] - 2 m[1], and the
// same at the right end), as both Akima rules take them.
double tableExtendedSecant(const TableAxis &axis, const double *values, long k);

// Where secants beyond the largest double make a rule's weights NaN, the slope at knot i that both
// Akima rules take instead: the mean of the knot's own secants (the one secant at an end), or 0
// where they are infinities of both signs.
double tableMeanOfSecants(const TableAxis &axis, const double *values, size_t i);

// Fritsch and Butland (1984): a weighted harmonic mean of the secants at an inner knot, zero where
// they differ in sign or one is zero; the end secants at the ends.
void tableFritschButlandSlopes(const TableAxis &axis, const double *values, double *slopes);

// Steffen (1990): the slope of the parabola through an inner knot and its neighbours, bounded by
// twice the smaller secant, zero where they differ in sign or one is zero; the end secants at the
// ends.
void tableSteffenSlopes(const TableAxis &axis, const double *values, double *slopes);

// The secant of interval k, from differences that cannot overflow: infinite only where the
// secant is beyond the largest double. Where a rule's arithmetic on such secants gives NaN, the
// rule says what the slope is instead; no slope is NaN for finite data.
inline double tableSecant(const TableAxis &axis, const double *values, size_t k)
{
    return tableSlopeOf(axis.at(k), axis.at(k + 1), values[k * axis.stride],
                        values[(k + 1) * axis.stride]);
}

}  // namespace zr

#endif
