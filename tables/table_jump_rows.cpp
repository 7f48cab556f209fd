// SPDX-License-Identifier: BSD-3-Clause
// The rows of a time table that start a jump, marked once at create.
#include "table_jump_rows.h"

#include <cstdlib>

#include "table_curve_pieces.h"

namespace zr {

// Compares each knot with the next and packs the answers 64 to a word, in an array the release
// frees and the any-query scans through tableJumpRowsNext.
bool tableJumpRowsMake(const TableAxis &axis, TableJumpRows *rows)
{
    ZR_EXPECTS(axis.count >= 1);
    *rows = {nullptr, 0};
    const size_t pairs = axis.count - 1;
    if (pairs == 0) return true;
    const size_t words = (pairs + 63) / 64;
    auto *marks = static_cast<uint64_t *>(malloc(words * sizeof(uint64_t)));
    if (marks == nullptr) return false;
    for (size_t word = 0; word < words; ++word) {
        const size_t first = word * 64;
        // Capped at pairs, so that at(i + 1) stays on the axis and spare bits stay clear: 130
        // knots give 129 pairs in 3 words, the last using one bit.
        const size_t end = first + 64 < pairs ? first + 64 : pairs;
        uint64_t bits = 0;
        for (size_t i = first; i < end; ++i) {
            if (tableKnotsCoincide(axis.at(i), axis.at(i + 1))) bits |= uint64_t{1} << (i - first);
        }
        marks[word] = bits;
    }
    *rows = {marks, pairs};
    return true;
}

void tableJumpRowsRelease(TableJumpRows *rows)
{
    free(rows->words);
    *rows = {nullptr, 0};
}

bool tableJumpRowsAny(const TableJumpRows &rows)
{
    // The search returns pairs when it finds none; with no pairs it does so before reading the
    // null words.
    return tableJumpRowsNext(rows, 0, false) < rows.pairs;
}

}  // namespace zr
