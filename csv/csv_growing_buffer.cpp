// Doubling growth for the CSV library's byte blocks, checked against overflow.
#include "csv_growing_buffer.h"

#include <cstdint>
#include <cstdlib>

namespace zr {

bool growToHold(char **block, size_t *size, size_t needed, size_t minimum)
{
    if (needed <= *size) return true;
    size_t grown = *size < minimum ? minimum : *size;
    while (grown < needed) {
        if (grown > SIZE_MAX / 2) return false;
        grown *= 2;
    }
    auto *moved = static_cast<char *>(realloc(*block, grown));
    if (moved == nullptr) return false;
    *block = moved;
    *size = grown;
    return true;
}

}  // namespace zr
