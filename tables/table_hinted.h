// SPDX-License-Identifier: BSD-3-Clause
// Private header: the common case of every lookup of a 1-D or time table, inline: the point lies
// in the interval the hint holds (the interval of the call before), and the piece there is in its
// plain form. It costs two comparisons, the loads of one interval and the piece's arithmetic; a
// cubic reads the coefficients made at create instead of dividing. Every other case (another
// interval, beyond the range, the last knot, a form from halved numbers) is the full lookup's,
// which answers it with the same numbers.
#ifndef ZR_TABLE_HINTED_H
#define ZR_TABLE_HINTED_H

#include <cstddef>
#include <cstdint>

#include "table_curve.h"
#include "table_objects.h"

namespace zr {

// The rows [low, high) that a time table's current event interval allows; a 1-D table allows all.
struct TableRowBounds {
    size_t low;
    size_t high;
};

constexpr TableRowBounds kEveryRow{0, SIZE_MAX};

// No interval: the hint's does not hold the point.
constexpr size_t kNoInterval = SIZE_MAX;

// The interval i that holds x (knot i <= x < knot i + 1, i within bounds) when it is the hint's
// or the one after it; else kNoInterval, for the full lookup. The hint moves as the full lookup
// would move it.
[[gnu::always_inline]] inline size_t tableHintedInterval(TableOutputs &outputs, double x,
                                                         TableRowBounds bounds)
{
    const size_t columns = outputs.matrix.columns;
    const size_t rows = outputs.matrix.rows;
    size_t i = outputs.hint.load(std::memory_order_relaxed);
    if (i >= rows - 1) return kNoInterval;
    const double *row = outputs.matrix.values + i * columns;
    if (!(x >= row[0])) return kNoInterval;
    if (!(x < row[columns])) {
        // A step forward into the next interval, the solver's most common move: taken here and
        // kept in the hint, as the full lookup would; anything further is the full lookup's.
        if (i + 2 >= rows || !(x < row[2 * columns])) return kNoInterval;
        outputs.hint.store(++i, std::memory_order_relaxed);
    }
    return i >= bounds.low && i < bounds.high ? i : kNoInterval;
}

// The jet of output (from 0, below the count) on interval i that holds x into *jet, when the
// piece there answers in its plain form; false otherwise, *jet untouched. With jumps, a segment
// whose knots coincide is its right end's value, as the full lookup has it.
[[gnu::always_inline]] inline bool tableHintedPiece(const TableOutputs &outputs, size_t i,
                                                    size_t output, double x, bool jumps,
                                                    TableJet *jet)
{
    const size_t columns = outputs.matrix.columns;
    const double *row = outputs.matrix.values + i * columns;
    const double x0 = row[0];
    const double x1 = row[columns];
    const double y0 = row[1 + output];
    const double y1 = row[columns + 1 + output];
    switch (outputs.pieces) {
    case TablePieces::steps: *jet = {y0, 0.0, 0.0}; return true;
    case TablePieces::segments: {
        if (jumps && tableKnotsCoincide(x0, x1)) {
            *jet = {y1, 0.0, 0.0};
            return true;
        }
        const double rise = y1 - y0;
        const double run = x1 - x0;
        const double value = y0 + rise * (x - x0) / run;
        if (!tableAllFinite(rise, run, value)) return false;
        *jet = {value, rise / run, 0.0};
        return true;
    }
    case TablePieces::cubics: {
        const size_t at = output * outputs.matrix.rows + i;
        const double c1 = outputs.slopes[at];
        const double *c = outputs.cubics + 2 * at;
        const double v = x - x0;
        const TableJet found{y0 + ((c[1] * v + c[0]) * v + c1) * v,
                             (3 * c[1] * v + 2 * c[0]) * v + c1, 6 * c[1] * v + 2 * c[0]};
        if (!tableAllFinite(found.value, found.first, found.second)) return false;
        *jet = found;
        return true;
    }
    }
    return false;
}

// Both: the jet of output icol (from 1) at x, when the hinted interval holds x and its piece
// answers; false otherwise.
[[gnu::always_inline]] inline bool tableHintedJet(TableOutputs &outputs, int icol, double x,
                                                  bool jumps, TableRowBounds bounds, TableJet *jet)
{
    const size_t output = static_cast<size_t>(icol) - 1;  // icol below 1 wraps beyond the count
    if (output >= outputs.matrix.columns - 1) return false;
    const size_t i = tableHintedInterval(outputs, x, bounds);
    return i != kNoInterval && tableHintedPiece(outputs, i, output, x, jumps, jet);
}

}  // namespace zr

#endif
