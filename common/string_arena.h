// SPDX-License-Identifier: BSD-3-Clause
// Private header: many small strings in few large blocks, all freed at once.
#ifndef ZR_STRING_ARENA_H
#define ZR_STRING_ARENA_H

#include <cstddef>

namespace zr {

struct StringArenaBlock;

// Blocks of at least 64 KiB, each filled from its start; none allocated until the first string.
struct StringArena {
    StringArenaBlock *blocks;  // the newest first, each linked to the one before
    size_t used;               // bytes taken of the newest block
    size_t size;               // bytes the newest block holds
};

// Room for bytes bytes (a string and its NUL), valid until the arena is released; none when memory
// ran out, with the arena as it was.
char *stringArenaTake(StringArena *arena, size_t bytes);

// Frees every block; the arena is empty again. Accepts an empty arena.
void stringArenaRelease(StringArena *arena);

}  // namespace zr

#endif
