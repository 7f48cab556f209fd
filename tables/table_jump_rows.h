// SPDX-License-Identifier: BSD-3-Clause
// Private header: the rows of a time table that start a jump (the row's knot and the next one are
// one in time), one bit a row, so that the next jump, or the next row that starts none, is found
// a word at a time.
#ifndef ZR_TABLE_JUMP_ROWS_H
#define ZR_TABLE_JUMP_ROWS_H

#include <cstddef>
#include <cstdint>

#include "checks.h"
#include "table_interval.h"

namespace zr {

// Bit i % 64 of words[i / 64] is set when row i starts a jump, for the rows i below pairs (the
// knot count less one); the bits past pairs are clear.
struct TableJumpRows {
    uint64_t *words;  // owned; none when pairs is 0 or the marks were not made
    size_t pairs;
};

// Marks the rows of axis (at least one knot) that start a jump into rows, whose words it
// allocates (none for a single knot). False when memory ran out (rows then holds none).
bool tableJumpRowsMake(const TableAxis &axis, TableJumpRows *rows);

// Frees the words (none is fine) and leaves rows empty.
void tableJumpRowsRelease(TableJumpRows *rows);

// Whether any row starts a jump.
bool tableJumpRowsAny(const TableJumpRows &rows);

// Whether row (below pairs) starts a jump.
inline bool tableJumpRowsAt(const TableJumpRows &rows, size_t row)
{
    ZR_EXPECTS(row < rows.pairs);
    return ((rows.words[row / 64] >> (row % 64)) & 1u) != 0;
}

// The first row at or after from that starts a jump (invert false) or that starts none (invert
// true); pairs when there is none.
inline size_t tableJumpRowsNext(const TableJumpRows &rows, size_t from, bool invert)
{
    if (from >= rows.pairs) return rows.pairs;
    const uint64_t flip = invert ? ~uint64_t{0} : 0;
    size_t word = from / 64;
    uint64_t bits = (rows.words[word] ^ flip) & (~uint64_t{0} << (from % 64));
    const size_t words = (rows.pairs + 63) / 64;
    while (bits == 0) {
        if (++word == words) return rows.pairs;
        bits = rows.words[word] ^ flip;
    }
    // Inverted, the clear bits past the rows are found too: the first of them is pairs itself.
    return word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
}

}  // namespace zr

#endif
