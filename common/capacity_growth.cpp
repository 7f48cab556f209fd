// SPDX-License-Identifier: BSD-3-Clause
// Doubling growth for record arrays and byte blocks.
#include "capacity_growth.h"

#include <cstdlib>

namespace zr {

uint64_t capacityToHold(uint64_t capacity, uint64_t needed, uint64_t minimum, uint64_t limit)
{
    uint64_t grown = capacity < minimum ? minimum : capacity;
    // Doubling zero gives zero, so the loop below would never end.
    if (grown == 0) grown = 1;
    while (grown < needed) {
        if (grown > UINT64_MAX / 2) return 0;
        grown *= 2;
    }
    // The doubled value is tested, not needed: from 64 with 100 needed it is 128, so a limit of
    // 120 gives 0.
    return grown <= limit ? grown : 0;
}

bool capacityGrowBytes(char **block, size_t *size, size_t needed, size_t minimum)
{
    if (needed <= *size) return true;
    const uint64_t grown = capacityToHold(*size, needed, minimum, SIZE_MAX);
    if (grown == 0) return false;
    // Held apart from *block, since a failed realloc leaves the old block allocated and still the
    // caller's to free.
    auto *moved = static_cast<char *>(realloc(*block, static_cast<size_t>(grown)));
    if (moved == nullptr) return false;
    *block = moved;
    *size = static_cast<size_t>(grown);
    return true;
}

}  // namespace zr
