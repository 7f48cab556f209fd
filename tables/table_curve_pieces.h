// SPDX-License-Identifier: BSD-3-Clause
// Private header: the pieces of a curve through a table's knots: straight segments, steps, and
// cubic Hermite pieces from the slopes at the knots, each as a value with its first and second
// derivative in the abscissa.
#ifndef ZR_TABLE_CURVE_PIECES_H
#define ZR_TABLE_CURVE_PIECES_H

#include "checks.h"

namespace zr {

// A value and its first two derivatives in the abscissa.
struct TableJet {
    double value;
    double first;
    double second;
};

// The straight segment from (x0, y0) to (x1, y1), at x (x0 < x1).
inline TableJet tableSegmentAt(double x, double x0, double x1, double y0, double y1)
{
    return {y0 + (y1 - y0) * (x - x0) / (x1 - x0), (y1 - y0) / (x1 - x0), 0.0};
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
// y0 + ((c3 v + c2) v + c1) v for v = x - x0.
struct TableCubic {
    double c3;
    double c2;
    double c1;
};

inline TableCubic tableCubicOn(double x0, double x1, double y0, double y1, double s0, double s1)
{
    ZR_EXPECTS(x0 < x1);
    const double h = x1 - x0;
    const double secant = (y1 - y0) / h;
    return {(s0 + s1 - 2 * secant) / (h * h), (3 * secant - 2 * s0 - s1) / h, s0};
}

inline double tableCubicSlope(const TableCubic &c, double v)
{
    return (3 * c.c3 * v + 2 * c.c2) * v + c.c1;
}

inline TableJet tableCubicAt(const TableCubic &c, double y0, double v)
{
    return {y0 + ((c.c3 * v + c.c2) * v + c.c1) * v, tableCubicSlope(c, v),
            6 * c.c3 * v + 2 * c.c2};
}

}  // namespace zr

#endif
