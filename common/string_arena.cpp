// SPDX-License-Identifier: BSD-3-Clause
// The string arena: bump allocation in linked blocks, so loading pays one malloc per 64 KiB of
// strings instead of one per string.
#include "string_arena.h"

#include <cstdint>
#include <cstdlib>

namespace zr {

struct StringArenaBlock {
    StringArenaBlock *previous;
};

namespace {

constexpr size_t kBlockSize = 64 * 1024;

char *bytesOf(StringArenaBlock *block) { return reinterpret_cast<char *>(block + 1); }

}  // namespace

char *stringArenaTake(StringArena *arena, size_t bytes)
{
    if (arena->blocks == nullptr || bytes > arena->size - arena->used) {
        const size_t size = bytes > kBlockSize ? bytes : kBlockSize;
        if (size > SIZE_MAX - sizeof(StringArenaBlock)) return nullptr;
        auto *block = static_cast<StringArenaBlock *>(malloc(sizeof(StringArenaBlock) + size));
        if (block == nullptr) return nullptr;
        block->previous = arena->blocks;
        *arena = StringArena{block, 0, size};
    }
    char *taken = bytesOf(arena->blocks) + arena->used;
    arena->used += bytes;
    return taken;
}

void stringArenaRelease(StringArena *arena)
{
    while (arena->blocks != nullptr) {
        StringArenaBlock *block = arena->blocks;
        arena->blocks = block->previous;
        free(block);
    }
    *arena = StringArena{};
}

}  // namespace zr
