// SPDX-License-Identifier: BSD-3-Clause
// Private header: uthash in its non-fatal out-of-memory mode, the only way the runtime includes it.
//
// A failed allocation inside an add then undoes the add instead of ending the process. A file that
// included uthash without the define first would silently get the fatal mode, so that is an error.
#ifndef ZR_UTHASH_NONFATAL_H
#define ZR_UTHASH_NONFATAL_H

#if defined(UTHASH_H) && !defined(HASH_NONFATAL_OOM)
#error "uthash.h was included before uthash_nonfatal.h, in its fatal out-of-memory mode"
#endif
#define HASH_NONFATAL_OOM 1
#include <uthash.h>

namespace zr {

// Whether the add that just ran kept the entry: uthash leaves an entry without a table when it
// ran out of memory and undid the add.
template <typename Entry> inline bool hashAddKept(const Entry *entry)
{
    return entry->hh.tbl != nullptr;
}

}  // namespace zr

#endif
