// SPDX-License-Identifier: BSD-3-Clause
// Private header: the set of handles a library has handed out and not yet destroyed.
//
// Each library carries its own copy with its own lock. Every exported function that receives a
// handle asks here first, so a handle that was destroyed before the call, or a pointer that was
// never a handle, is never followed. The lock is held only for the lookup: a handle destroyed on
// another thread while a query uses it is freed under that query, which is why the public headers
// forbid destroying a handle that another thread may still query. The registry records addresses
// only and hashes the pointer values, never text from a file, so no file can fill it with
// collisions; it never owns the handles.
#ifndef ZR_HANDLE_REGISTRY_H
#define ZR_HANDLE_REGISTRY_H

namespace zr {

// Registers a handle. Returns true when it is registered afterwards (already registered included),
// false when no memory could be had for its entry or for the hash table; nothing changes then.
bool registryAdd(const void *handle);

// Returns the handle when it is registered, otherwise none.
void *registryFind(const void *handle);

// Unregisters a handle. Returns whether it was registered; nothing changes when it was not.
bool registryRemove(const void *handle);

}  // namespace zr

#endif
