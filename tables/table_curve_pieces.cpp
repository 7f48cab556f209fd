// SPDX-License-Identifier: BSD-3-Clause
// The curve pieces' forms from halved numbers, out of line: ordinary data never needs them, and
// functions of their own (not inline copies) link alike into every library and archive.
#include "table_curve_pieces.h"

namespace zr {

TableFraction tableFractionOf(double x, double x0, double x1)
{
    const double length = x1 - x0;
    const double offset = x - x0;
    if (std::isfinite(length) && std::isfinite(offset)) return {offset / length, length, 1.0};
    const double half = 0.5 * x1 - 0.5 * x0;
    return {(0.5 * x - 0.5 * x0) / half, half, 2.0};
}

double tableSlopeOf(double x0, double x1, double y0, double y1)
{
    const double rise = y1 - y0;
    const double run = x1 - x0;
    if (std::isfinite(rise) && std::isfinite(run)) return rise / run;
    const double halfRise = 0.5 * y1 - 0.5 * y0;
    if (std::isfinite(run)) return 2 * (halfRise / run);
    const double halfRun = 0.5 * x1 - 0.5 * x0;
    return std::isfinite(rise) ? (0.5 * rise) / halfRun : halfRise / halfRun;
}

double tableBlend(double y0, double y1, double t)
{
    const double rise = y1 - y0;
    return std::isfinite(rise) ? y0 + rise * t : (1 - t) * y0 + t * y1;
}

TableJet tableSegmentByFraction(double x, double x0, double x1, double y0, double y1)
{
    return {tableBlend(y0, y1, tableFractionOf(x, x0, x1).t), tableSlopeOf(x0, x1, y0, y1), 0.0};
}

TableJet tableCubicByFraction(double x, double x0, double x1, double y0, double y1, double s0,
                              double s1)
{
    const TableFraction f = tableFractionOf(x, x0, x1);
    // The length is the whole one (lengths 1) or its half (2): halving a subnormal one loses it.
    const bool whole = f.lengths == 1.0;
    const double d0 = whole ? 0.5 * (s0 * f.length) : s0 * f.length;
    const double d1 = whole ? 0.5 * (s1 * f.length) : s1 * f.length;
    if (!std::isfinite(d0) || !std::isfinite(d1)) {
        return {tableBlend(y0, y1, f.t), tableSlopeOf(x0, x1, y0, y1), 0.0};
    }
    const double t = f.t;
    const double rise = 0.5 * y1 - 0.5 * y0;
    const double half =
        0.5 * y0 + t * t * (3 - 2 * t) * rise + t * (1 - t) * (1 - t) * d0 + t * t * (t - 1) * d1;
    const double halfFirst =
        6 * t * (1 - t) * rise + (1 - t) * (1 - 3 * t) * d0 + t * (3 * t - 2) * d1;
    const double halfSecond = (6 - 12 * t) * rise + (6 * t - 4) * d0 + (6 * t - 2) * d1;
    // y = 2 half(t) with t = (x - x0) / (lengths * length).
    const double first = whole ? 2 * (halfFirst / f.length) : halfFirst / f.length;
    const double second = (halfSecond / f.length) / f.length;
    return {2 * half, first, whole ? 2 * second : 0.5 * second};
}

}  // namespace zr
