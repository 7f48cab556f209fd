// Private header: growing a heap block of bytes by doubling.
#ifndef ZR_CSV_GROWING_BUFFER_H
#define ZR_CSV_GROWING_BUFFER_H

#include <cstddef>

namespace zr {

// Makes *block hold at least needed bytes: its size *size doubles (from at least minimum) until it
// does. False when the size would overflow or memory ran out, with block and size as they were.
bool growToHold(char **block, size_t *size, size_t needed, size_t minimum);

}  // namespace zr

#endif
