// SPDX-License-Identifier: BSD-3-Clause
// How a block read of the library is checked against the reference reader: the caller's array it
// is given, and which of its elements must be the reference's, bit for bit.
#ifndef ZR_CSV_BLOCK_CHECK_H
#define ZR_CSV_BLOCK_CHECK_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "csv_reference_reader.h"
#include "guarded_array.h"

namespace zrtest {

// Wrapping and near-wrapping dimensions, for rows and for columns: their products with any other
// count of at least 1, taken as reals, overflow the address space.
constexpr size_t kWrappingCounts[] = {SIZE_MAX, SIZE_MAX / 2 + 1, (size_t{1} << 63) + 1};

struct BlockCheck {
    size_t length;      // elements of the caller's array
    bool everyElement;  // all of them are the reference's (else those it reached)
};

// Where the library may read rows after a failing one (on several threads), the caller's array
// holds all m x n elements and those after the failure may hold values; that is only where m x n
// reals fit the address space and the first row to read has n fields from start[1] on. Anywhere
// else the read goes strictly row after row, so the array holds only what the reference reached,
// and every element must be its. On one thread, too, every element of the m x n array is checked.
// Requests whose m x n array cannot be had are for the callers not to make.
inline BlockCheck blockCheck(const zrref::ReferenceTable &table,
                             const zrref::ReferenceBlock &expected, const int start[2], size_t m,
                             size_t n, bool oneThread)
{
    const bool fits = n == 0 || m <= SIZE_MAX / sizeof(double) / n;
    const auto first = static_cast<uint64_t>(start[0] > 0 ? start[0] - 1 : 0);
    bool firstRowHolds = true;
    if (first < table.lines.size() && start[1] >= 1) {
        const auto fields = static_cast<uint64_t>(zrref::referenceFieldCount(table, first));
        const auto skipped = static_cast<uint64_t>(start[1] - 1);
        firstRowHolds = fields >= skipped && fields - skipped >= n;
    }
    if (!fits || !firstRowHolds) return {expected.values.size(), true};
    return {m * n, oneThread};
}

// Whether ours, read as check says, is what the reference left: the elements it reached bit for
// bit, the checked ones after them untouched (filler), and nothing written before the array.
inline bool sameAsReference(const GuardedArray &ours, const BlockCheck &check,
                            const zrref::ReferenceBlock &expected, double filler)
{
    if (!ours.intact()) return false;
    const size_t reached = expected.values.size();
    if (reached > ours.size()) return false;
    if (reached > 0 && memcmp(ours.data(), expected.values.data(), reached * sizeof(double)) != 0)
        return false;
    if (!check.everyElement) return true;
    for (size_t k = reached; k < ours.size(); ++k) {
        if (memcmp(&ours.data()[k], &filler, sizeof filler) != 0) return false;
    }
    return true;
}

}  // namespace zrtest

#endif
