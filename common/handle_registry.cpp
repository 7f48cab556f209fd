// SPDX-License-Identifier: BSD-3-Clause
// The handle registry: a uthash set of addresses behind one lock, made at load, cleared at unload,
// with the slots of handles confirmed live in front of it (see the header for why they are sound).
#include "handle_registry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform.h"

#include "uthash_nonfatal.h"

namespace zr {

namespace {

// Handles confirmed live, each written under the lock while its handle is registered and cleared
// under the lock before its handle is unregistered. A handle has a pair of slots, chosen by its
// address, so that a find reads two slots, not all of them; sixteen cover the tables of a model.
// More handles than two that share a pair take the lock for some of their finds, which stay
// right.
constexpr size_t kRegistryPairs = 8;
constexpr size_t kRegistryWays = 2;
std::atomic<const void *> registryConfirmed[kRegistryPairs * kRegistryWays];
// Under the lock: the slot of each pair that the next confirmation takes.
size_t nextWay[kRegistryPairs];

// The pair of a handle: the high bits of its address times a constant of 2^64 / the golden ratio,
// which spreads addresses that differ in any bit (objects of one allocator a few lines apart).
inline size_t pairOf(const void *handle)
{
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15u) >> 61);
}

static_assert(kRegistryPairs == 8, "pairOf makes three bits");

struct RegistryEntry {
    const void *handle;  // the key: the pointer value itself, never what it points to
    UT_hash_handle hh;
};

Lock registryLock;
RegistryEntry *registryHead = nullptr;  // none while the set is empty; uthash's table lives with it

static_assert(std::atomic<const void *>::is_always_lock_free, "slots read without the lock");

// Under the lock, for a registered handle.
void confirm(const void *handle)
{
    const size_t pair = pairOf(handle);
    registryConfirmed[pair * kRegistryWays + nextWay[pair]].store(handle,
                                                                  std::memory_order_release);
    nextWay[pair] = (nextWay[pair] + 1) % kRegistryWays;
}

// Under the lock, before handle is unregistered; none clears every slot.
void unconfirm(const void *handle, bool every)
{
    for (std::atomic<const void *> &slot : registryConfirmed) {
        if (every || slot.load(std::memory_order_relaxed) == handle)
            slot.store(nullptr, std::memory_order_release);
    }
}

}  // namespace

// The lock must exist before the first exported call and outlive the last one.
ZR_ON_LOAD(registryLoad) { lockCreate(&registryLock); }

// Handles the caller never destroyed stay allocated; only the registry's own entries are freed.
// At process exit other threads may still be inside a call, so the lock is never destroyed: the
// hook waits for the call that holds it, and a call after the hook finds an empty registry
// instead of freed entries.
ZR_ON_UNLOAD(registryClearAtUnload)
{
    lockTake(&registryLock);
    unconfirm(nullptr, true);
    RegistryEntry *entry;
    RegistryEntry *next;
    HASH_ITER(hh, registryHead, entry, next)
    {
        HASH_DEL(registryHead, entry);
        free(entry);
    }
    registryHead = nullptr;
    lockRelease(&registryLock);
}

namespace {

RegistryEntry *findEntry(const void *handle)
{
    RegistryEntry *entry = nullptr;
    HASH_FIND_PTR(registryHead, &handle, entry);
    return entry;
}

}  // namespace

bool registryAdd(const void *handle)
{
    lockTake(&registryLock);
    bool registered = findEntry(handle) != nullptr;
    if (!registered) {
        auto *entry = static_cast<RegistryEntry *>(calloc(1, sizeof(RegistryEntry)));
        if (entry != nullptr) {
            entry->handle = handle;
            HASH_ADD_PTR(registryHead, handle, entry);
            registered = hashAddKept(entry);
            if (!registered) free(entry);
        }
    }
    lockRelease(&registryLock);
    return registered;
}

namespace {

// A handle in no slot: the set itself, under the lock; confirmed into a slot when found. Apart
// from the find, so that the slots' loop saves no registers for it.
[[gnu::noinline]] void *findUnconfirmed(const void *handle)
{
    lockTake(&registryLock);
    const bool found = findEntry(handle) != nullptr;
    if (found) confirm(handle);
    lockRelease(&registryLock);
    return found ? const_cast<void *>(handle) : nullptr;
}

}  // namespace

void *registryFind(const void *handle)
{
    if (handle == nullptr) return nullptr;
    const std::atomic<const void *> *ways = registryConfirmed + pairOf(handle) * kRegistryWays;
    for (size_t way = 0; way < kRegistryWays; ++way) {
        if (ways[way].load(std::memory_order_acquire) == handle) return const_cast<void *>(handle);
    }
    return findUnconfirmed(handle);
}

bool registryRemove(const void *handle)
{
    lockTake(&registryLock);
    RegistryEntry *entry = findEntry(handle);
    const bool found = entry != nullptr;
    if (found) {
        unconfirm(handle, false);
        HASH_DEL(registryHead, entry);
        free(entry);
    }
    lockRelease(&registryLock);
    return found;
}

}  // namespace zr
