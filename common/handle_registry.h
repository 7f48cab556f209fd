// SPDX-License-Identifier: BSD-3-Clause
// Private header: the set of handles a library has handed out and not yet destroyed.
//
// Each library carries its own copy. Every exported function that receives a handle asks here
// first, so a handle that was destroyed before the call, or a pointer that was never a handle, is
// never followed. The registry records addresses only and hashes the pointer values, never text
// from a file, so no file can fill it with collisions; it never owns the handles.
//
// Two levels. The set itself is a hash behind one lock. In front of it, a few slots (two for each
// handle, chosen by its address) hold handles that a find has confirmed live; a find that meets its
// handle in a slot answers without the lock or the hash, which is the common case of a model asking
// the same few handles millions of times. The slots are sound because of one rule kept under the
// lock: a handle is written into a slot only while it is registered, and a remove clears every slot
// that holds it before it unregisters it (and so before its caller frees it). A slot therefore
// holds a handle only while that handle is live. A find that follows a destroy (the destroy
// returned first, as the public headers ask) sees the cleared slot, since the slots are atomics
// written with release and read with acquire (which also makes the object's making visible to the
// thread that finds it). A destroy on another thread while a query runs is what the public headers
// forbid: the lock would not make that safe either, since the query goes on using the object after
// the lookup. The slots take no thread-local storage, so they need nothing of a C++ runtime and no
// platform support.
#ifndef ZR_HANDLE_REGISTRY_H
#define ZR_HANDLE_REGISTRY_H

namespace zr {

// Registers a handle. Returns true when it is registered afterwards (already registered included),
// false when no memory could be had for its entry or for the hash table; nothing changes then.
bool registryAdd(const void *handle);

// Returns the handle when it is registered, otherwise none. Out of line, with its slots private
// to this file: data of the registry named in a header would be reached through a pointer that
// Windows' linker merges by name across the two libraries' archives linked into one program.
void *registryFind(const void *handle);

// Unregisters a handle. Returns whether it was registered; nothing changes when it was not.
bool registryRemove(const void *handle);

}  // namespace zr

#endif
