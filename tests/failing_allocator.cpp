// SPDX-License-Identifier: BSD-3-Clause
// Replaces malloc, calloc, realloc and free (glibc lets a program do so, and routes the C library's
// own allocations, such as fopen's and strdup's, through the replacement).
#include "failing_allocator.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Sanitizers bring allocators of their own, and Windows' C runtime allocates for itself (strdup,
// fopen) past any replacement; there the functions below are not replaced, and
// allocationTrackingWorks tells the tests so.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
#define ZR_REPLACE_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define ZR_REPLACE_ALLOCATOR 0
#endif
#endif
#ifndef ZR_REPLACE_ALLOCATOR
#define ZR_REPLACE_ALLOCATOR 1
#endif

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void __libc_free(void *block);
}

namespace zrtest {
namespace {

// The blocks allocated while armed, in a fixed open-addressed table (no allocation inside malloc).
constexpr size_t kTableSize = 1 << 16;
void *liveBlocks[kTableSize];  // one thread arms at a time
thread_local bool armed = false;
thread_local int paused = 0;
thread_local long failAtAllocation = 0;
thread_local long allocationCount = 0;
thread_local long liveCount = 0;
thread_local bool failureHappened = false;
thread_local const void *failedCaller = nullptr;

size_t slotOf(const void *block)
{
    return (reinterpret_cast<uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15ull >> 48;
}

[[maybe_unused]] void remember(void *block)
{
    for (size_t slot = slotOf(block);; slot = (slot + 1) % kTableSize) {
        if (liveBlocks[slot] == nullptr || liveBlocks[slot] == reinterpret_cast<void *>(1)) {
            liveBlocks[slot] = block;
            ++liveCount;
            return;
        }
    }
}

[[maybe_unused]] void forget(void *block)
{
    for (size_t slot = slotOf(block); liveBlocks[slot] != nullptr; slot = (slot + 1) % kTableSize) {
        if (liveBlocks[slot] == block) {
            liveBlocks[slot] = reinterpret_cast<void *>(1);  // a tombstone keeps later probes going
            --liveCount;
            return;
        }
    }
}

bool tracking() { return armed && paused == 0; }

// Counts one allocation made from caller (a return address); true when it must fail.
[[maybe_unused]] bool shouldFail(const void *caller)
{
    if (!tracking()) return false;
    ++allocationCount;
    if (allocationCount != failAtAllocation) return false;
    failureHappened = true;
    failedCaller = caller;
    return true;
}

}  // namespace

bool allocationTrackingWorks()
{
    // Called through a volatile pointer so that the compiler cannot assume what malloc returns.
    void *(*volatile allocate)(size_t) = malloc;
    armAllocations(1);
    void *block = allocate(16);
    disarmAllocations();
    free(block);
    return block == nullptr;
}

void armAllocations(long failAt)
{
    for (void *&slot : liveBlocks) slot = nullptr;
    failAtAllocation = failAt;
    allocationCount = 0;
    liveCount = 0;
    failureHappened = false;
    failedCaller = nullptr;
    armed = true;
}

void resumeAllocations()
{
    failAtAllocation = 0;
    armed = true;
}

AllocationReport disarmAllocations()
{
    armed = false;
    return {allocationCount, liveCount, failureHappened, failedCaller};
}

AllocationPause::AllocationPause() { ++paused; }
AllocationPause::~AllocationPause() { --paused; }

}  // namespace zrtest

#if ZR_REPLACE_ALLOCATOR

using zrtest::forget;
using zrtest::remember;
using zrtest::shouldFail;
using zrtest::tracking;

// A failed allocation says why, as the C library's does: callers such as fopen report errno.
static void *failedAllocation()
{
    errno = ENOMEM;
    return nullptr;
}

extern "C" {

void *malloc(size_t size)
{
    if (shouldFail(__builtin_return_address(0))) return failedAllocation();
    void *block = __libc_malloc(size);
    if (block != nullptr && tracking()) remember(block);
    return block;
}

void *calloc(size_t count, size_t size)
{
    if (shouldFail(__builtin_return_address(0))) return failedAllocation();
    void *block = __libc_calloc(count, size);
    if (block != nullptr && tracking()) remember(block);
    return block;
}

void *realloc(void *block, size_t size)
{
    if (shouldFail(__builtin_return_address(0))) return failedAllocation();
    void *moved = __libc_realloc(block, size);
    if (moved != nullptr && tracking()) {
        if (block != nullptr) forget(block);
        remember(moved);
    }
    return moved;
}

void free(void *block)
{
    if (block != nullptr && tracking()) forget(block);
    __libc_free(block);
}

}  // extern "C"

#endif
