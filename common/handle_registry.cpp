// SPDX-License-Identifier: BSD-3-Clause
// The handle registry: a uthash set of addresses behind one lock, made at load, cleared at unload,
// with the slots of handles confirmed live in front of it (see the header for why they are sound).
#include "handle_registry.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "platform.h"

#include "uthash_nonfatal.h"

namespace zr {

namespace {

// Handles confirmed live, each written under the lock while its handle is registered and cleared
// under the lock before its handle is unregistered. Eight cover the tables of a model; a model
// that asks more handles in turn takes the lock for some of its finds, which stay right.
constexpr size_t kRegistryConfirmedSlots = 8;
std::atomic<const void *> registryConfirmed[kRegistryConfirmedSlots];

struct RegistryEntry {
    const void *handle;  // the key: the pointer value itself, never what it points to
    UT_hash_handle hh;
};

Lock registryLock;
RegistryEntry *registryHead = nullptr;  // none while the set is empty; uthash's table lives with it

size_t nextSlot = 0;  // under the lock: the slot the next confirmation overwrites

static_assert(std::atomic<const void *>::is_always_lock_free, "slots read without the lock");

// Under the lock, for a registered handle.
void confirm(const void *handle)
{
    registryConfirmed[nextSlot].store(handle, std::memory_order_release);
    nextSlot = (nextSlot + 1) % kRegistryConfirmedSlots;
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
    for (const std::atomic<const void *> &slot : registryConfirmed) {
        if (slot.load(std::memory_order_acquire) == handle) return const_cast<void *>(handle);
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
