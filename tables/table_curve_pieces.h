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

inline TableFraction tableFractionOf(double x, double x0, double x1)
{
    const double length = x1 - x0;
    const double offset = x - x0;
    if (std::isfinite(length) && std::isfinite(offset)) return {offset / length, length, 1.0};
    const double half = 0.5 * x1 - 0.5 * x0;
    return {(0.5 * x - 0.5 * x0) / half, half, 2.0};
}

// The slope (y1 - y0) / (x1 - x0) from differences that cannot overflow: infinite only where the
// slope itself is beyond the largest double.
inline double tableSlopeOf(double x0, double x1, double y0, double y1)
{
    const double rise = y1 - y0;
    const double run = x1 - x0;
    if (std::isfinite(rise) && std::isfinite(run)) return rise / run;
    const double halfRise = 0.5 * y1 - 0.5 * y0;
    if (std::isfinite(run)) return 2 * (halfRise / run);
    const double halfRun = 0.5 * x1 - 0.5 * x0;
    return std::isfinite(rise) ? (0.5 * rise) / halfRun : halfRise / halfRun;
}

// y0 + t (y1 - y0), or (1 - t) y0 + t y1 where the difference overflows: finite for t in [0, 1].
inline double tableBlend(double y0, double y1, double t)
{
    const double rise = y1 - y0;
    return std::isfinite(rise) ? y0 + rise * t : (1 - t) * y0 + t * y1;
}

// The straight line through (x0, y0) of the given slope, at x; a flat one is y0 however far x is.
inline double tableLineAt(double x, double x0, double y0, double slope)
{
    const double value = y0 + slope * (x - x0);
    if (std::isfinite(value) || !std::isfinite(y0) || !std::isfinite(slope)) return value;
    if (slope == 0) return y0;
    return 2 * (0.5 * y0 + slope * (0.5 * x - 0.5 * x0));
}

// The straight segment from (x0, y0) to (x1, y1), at x.
inline TableJet tableSegmentAt(double x, double x0, double x1, double y0, double y1)
{
    const double rise = y1 - y0;
    const double run = x1 - x0;
    const double value = y0 + rise * (x - x0) / run;
    if (std::isfinite(rise) && std::isfinite(run) && std::isfinite(value)) {
        return {value, rise / run, 0.0};
    }
    return {tableBlend(y0, y1, tableFractionOf(x, x0, x1).t), tableSlopeOf(x0, x1, y0, y1), 0.0};
}

// Whether two knots are one in time, within a relative 1e-10: a time table's jump.
inline bool tableKnotsCoincide(double x, double y)
{
    const double ax = x < 0 ? -x : x;
    const double ay = y < 0 ? -y : y;
    double scale = ax > ay ? ax : ay;
    if (scale < 1e-10) scale = 1e-10;
    const double gap = y - x;
    return (gap < 0 ? -gap : gap) < scale * 1e-10;
}

// The cubic on [x0, x1] with values y0, y1 and slopes s0, s1 at its ends, written
// y0 + ((c3 v + c2) v + c1) v for v = x - x0; its knots kept for the form from halved numbers
// (plain false), taken where the coefficients are not all finite or h^2 is not normal.
struct TableCubic {
    double c3;
    double c2;
    double c1;
    bool plain;
    double x0, x1, y0, y1, s0, s1;
};

inline TableCubic tableCubicOn(double x0, double x1, double y0, double y1, double s0, double s1)
{
    const double h = x1 - x0;
    const double secant = (y1 - y0) / h;
    const double square = h * h;
    TableCubic c{(s0 + s1 - 2 * secant) / square,
                 (3 * secant - 2 * s0 - s1) / h,
                 s0,
                 true,
                 x0,
                 x1,
                 y0,
                 y1,
                 s0,
                 s1};
    c.plain = std::isfinite(c.c3) && std::isfinite(c.c2) && std::isfinite(c.c1) &&
              std::isfinite(square) && square >= DBL_MIN;
    return c;
}

// The cubic in the fraction t of its interval, on halved values: with d0, d1 the slopes times
// half the interval's length (half the tangents' rise over it), the Hermite basis gives half the
// value. Where a slope is beyond the largest double (its tangent's rise lost), the piece is the
// straight segment.
inline TableJet tableCubicByFraction(const TableCubic &c, double x)
{
    const TableFraction f = tableFractionOf(x, c.x0, c.x1);
    // The length is the whole one (lengths 1) or its half (2): halving a subnormal one loses it.
    const bool whole = f.lengths == 1.0;
    const double d0 = whole ? 0.5 * (c.s0 * f.length) : c.s0 * f.length;
    const double d1 = whole ? 0.5 * (c.s1 * f.length) : c.s1 * f.length;
    if (!std::isfinite(d0) || !std::isfinite(d1)) {
        return {tableBlend(c.y0, c.y1, f.t), tableSlopeOf(c.x0, c.x1, c.y0, c.y1), 0.0};
    }
    const double t = f.t;
    const double rise = 0.5 * c.y1 - 0.5 * c.y0;
    const double half =
        0.5 * c.y0 + t * t * (3 - 2 * t) * rise + t * (1 - t) * (1 - t) * d0 + t * t * (t - 1) * d1;
    const double halfFirst =
        6 * t * (1 - t) * rise + (1 - t) * (1 - 3 * t) * d0 + t * (3 * t - 2) * d1;
    const double halfSecond = (6 - 12 * t) * rise + (6 * t - 4) * d0 + (6 * t - 2) * d1;
    // y = 2 half(t) with t = (x - x0) / (lengths * length).
    const double first = whole ? 2 * (halfFirst / f.length) : halfFirst / f.length;
    const double second = (halfSecond / f.length) / f.length;
    return {2 * half, first, whole ? 2 * second : 0.5 * second};
}

// The cubic's value and derivatives at x.
inline TableJet tableCubicAt(const TableCubic &c, double x)
{
    const double v = x - c.x0;
    if (c.plain) {
        const TableJet jet{c.y0 + ((c.c3 * v + c.c2) * v + c.c1) * v,
                           (3 * c.c3 * v + 2 * c.c2) * v + c.c1, 6 * c.c3 * v + 2 * c.c2};
        if (std::isfinite(jet.value) && std::isfinite(jet.first) && std::isfinite(jet.second)) {
            return jet;
        }
    }
    return tableCubicByFraction(c, x);
}

// The cubic's slope at the right end of its interval.
inline double tableCubicEndSlope(const TableCubic &c)
{
    if (c.plain) {
        const double v = c.x1 - c.x0;
        const double slope = (3 * c.c3 * v + 2 * c.c2) * v + c.c1;
        if (std::isfinite(slope)) return slope;
    }
    return tableCubicByFraction(c, c.x1).first;
}

}  // namespace zr

#endif
