// SPDX-License-Identifier: BSD-3-Clause
// The handle registry: a uthash set of addresses behind one lock, made at load, cleared at unload.
#include "handle_registry.h"

#include <cstdlib>

#include "platform.h"

#include "uthash_nonfatal.h"

namespace zr {
namespace {

struct RegistryEntry {
    const void *handle;  // the key: the pointer value itself, never what it points to
    UT_hash_handle hh;
};

Lock registryLock;
RegistryEntry *registryHead = nullptr;  // none while the set is empty; uthash's table lives with it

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

void *registryFind(const void *handle)
{
    lockTake(&registryLock);
    const bool found = findEntry(handle) != nullptr;
    lockRelease(&registryLock);
    return found ? const_cast<void *>(handle) : nullptr;
}

bool registryRemove(const void *handle)
{
    lockTake(&registryLock);
    RegistryEntry *entry = findEntry(handle);
    const bool found = entry != nullptr;
    if (found) {
        HASH_DEL(registryHead, entry);
        free(entry);
    }
    lockRelease(&registryLock);
    return found;
}

}  // namespace zr
