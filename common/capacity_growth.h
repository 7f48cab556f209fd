// SPDX-License-Identifier: BSD-3-Clause
// Private header: the one growth rule of the shared runtime, doubling checked against overflow.
#ifndef ZR_CAPACITY_GROWTH_H
#define ZR_CAPACITY_GROWTH_H

#include <cstddef>
#include <cstdint>

namespace zr {

// The capacity that holds at least needed units: capacity (or minimum, when larger) doubled until
// it does, so that n single appends copy O(n) units even where realloc moves the storage each
// time. 0 when that would pass limit.
uint64_t capacityToHold(uint64_t capacity, uint64_t needed, uint64_t minimum, uint64_t limit);

// Makes *block hold at least needed bytes, its size *size grown by capacityToHold (from at least
// minimum bytes). False when the size would overflow or memory ran out, with block and size as
// they were.
bool capacityGrowBytes(char **block, size_t *size, size_t needed, size_t minimum);

}  // namespace zr

#endif
