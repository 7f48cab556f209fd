// SPDX-License-Identifier: BSD-3-Clause
// Private header: the pieces of a curve through a table's knots: straight segments, steps, and
// cubic Hermite pieces from the slopes at the knots, each as a value with its first and second
// derivative in the abscissa.
//
// Each piece is first worked out in its plain form. Where a difference of finite knots or values
// overflows (abscissae -1e308 and 1e308), or a square of an interval leaves the normal range
// (intervals of 1e200 or 5e-324), that form gives an infinity, a NaN or a wrong finite number
// for finite data; the piece is then worked out again from halved numbers, whose differences
// cannot overflow, and from the fraction of the interval, whose powers stay in [0, 1] inside it.
// Ordinary data never leaves the plain form, so its results do not change by a bit.
#ifndef ZR_TABLE_CURVE_PIECES_H
#define ZR_TABLE_CURVE_PIECES_H

#include <cfloat>
#include <cmath>

#include "checks.h"

namespace zr {

// A value and its first two derivatives in the abscissa.
struct TableJet {
    double value;
    double first;
    double second;
};

// Where x stands on [x0, x1] as a fraction t of it, and the interval's length: the whole of it
// (lengths 1), or its half where the whole overflows (lengths 2): dt/dx = 1 / (lengths * length).
struct TableFraction {
    double t;
    double length;
    double lengths;
};

TableFraction tableFractionOf(double x, double x0, double x1);

// The slope (y1 - y0) / (x1 - x0) from differences that cannot overflow: infinite only where the
// slope itself is beyond the largest double.
double tableSlopeOf(double x0, double x1, double y0, double y1);

// y0 + t (y1 - y0), or (1 - t) y0 + t y1 where the difference overflows: finite for t in [0, 1].
double tableBlend(double y0, double y1, double t);

// The straight line through (x0, y0) of the given slope, at x; a flat one is y0 however far x is.
inline double tableLineAt(double x, double x0, double y0, double slope)
{
    const double value = y0 + slope * (x - x0);
    if (std::isfinite(value) || !std::isfinite(y0) || !std::isfinite(slope)) return value;
    if (slope == 0) return y0;
    return 2 * (0.5 * y0 + slope * (0.5 * x - 0.5 * x0));
}

// Whether a, b and c are all finite, in one test: x - x is 0 for a finite x and NaN for an
// infinity or a NaN, so that the ordinary path pays one compare for its three numbers.
inline bool tableAllFinite(double a, double b, double c)
{
    return (a - a) + (b - b) + (c - c) == 0;
}

// The straight segment from (x0, y0) to (x1, y1) at x, from differences that cannot overflow;
// out of line (table_curve_pieces.cpp) and cold, as ordinary data never needs it.
[[gnu::cold]] TableJet tableSegmentByFraction(double x, double x0, double x1, double y0, double y1);

// The straight segment from (x0, y0) to (x1, y1), at x (x0 < x1), in its plain form where the
// rise, the run and the value are finite.
inline TableJet tableSegmentAt(double x, double x0, double x1, double y0, double y1)
{
    const double rise = y1 - y0;
    const double run = x1 - x0;
    const double value = y0 + rise * (x - x0) / run;
    if (tableAllFinite(rise, run, value)) return {value, rise / run, 0.0};
    return tableSegmentByFraction(x, x0, x1, y0, y1);
}

// How near two knots of a time table are one (a jump): their gap below this fraction of the larger
// of their magnitudes, a magnitude below kJumpLeastScale counting as that scale (so that knots
// around 0 are one within 1e-20, not only when equal).
constexpr double kJumpRelativeTolerance = 1e-10;
constexpr double kJumpLeastScale = 1e-10;

// Whether two knots are one in time: a time table's jump.
inline bool tableKnotsCoincide(double x, double y)
{
    const double ax = x < 0 ? -x : x;
    const double ay = y < 0 ? -y : y;
    double scale = ax > ay ? ax : ay;
    if (scale < kJumpLeastScale) scale = kJumpLeastScale;
    const double gap = y - x;
    return (gap < 0 ? -gap : gap) < scale * kJumpRelativeTolerance;
}

// The cubic on [x0, x1] with values y0, y1 and slopes s0, s1 at its ends, written
// y0 + ((c3 v + c2) v + c1) v for v = x - x0; its knots kept for the form from halved numbers,
// taken where h^2 is not a normal number (normal false: the coefficients are then wrong even
// where finite) or a result of the plain form is not finite. A coefficient that is not finite
// makes every result that holds it an infinity or a NaN, so the results' test covers the
// coefficients' too.
struct TableCubic {
    double c3;
    double c2;
    double c1;
    bool normal;
    double x0, x1, y0, y1, s0, s1;
};

inline TableCubic tableCubicOn(double x0, double x1, double y0, double y1, double s0, double s1)
{
    ZR_EXPECTS(x0 < x1);
    const double h = x1 - x0;
    const double secant = (y1 - y0) / h;
    const double square = h * h;
    return {(s0 + s1 - 2 * secant) / square,
            (3 * secant - 2 * s0 - s1) / h,
            s0,
            square >= DBL_MIN && square <= DBL_MAX,
            x0,
            x1,
            y0,
            y1,
            s0,
            s1};
}

// The cubic in the fraction t of its interval, on halved values: with d0, d1 the slopes times
// half the interval's length (half the tangents' rise over it), the Hermite basis gives half the
// value. Where a slope is beyond the largest double (its tangent's rise lost), the piece is the
// straight segment. Out of line and cold, its numbers passed in registers: ordinary data never
// comes here, and the lookup keeps its cubic in registers instead of a copy in memory for this
// call.
[[gnu::cold]] TableJet tableCubicByFraction(double x, double x0, double x1, double y0, double y1,
                                            double s0, double s1);

// The cubic's value and derivatives at x.
inline TableJet tableCubicAt(const TableCubic &c, double x)
{
    const double v = x - c.x0;
    const TableJet jet{c.y0 + ((c.c3 * v + c.c2) * v + c.c1) * v,
                       (3 * c.c3 * v + 2 * c.c2) * v + c.c1, 6 * c.c3 * v + 2 * c.c2};
    if (c.normal && tableAllFinite(jet.value, jet.first, jet.second)) return jet;
    return tableCubicByFraction(x, c.x0, c.x1, c.y0, c.y1, c.s0, c.s1);
}

// The cubic's slope at the right end of its interval.
inline double tableCubicEndSlope(const TableCubic &c)
{
    const double v = c.x1 - c.x0;
    const double slope = (3 * c.c3 * v + 2 * c.c2) * v + c.c1;
    if (c.normal && std::isfinite(slope)) return slope;
    return tableCubicByFraction(c.x1, c.x0, c.x1, c.y0, c.y1, c.s0, c.s1).first;
}

}  // namespace zr

#endif
