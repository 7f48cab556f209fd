// SPDX-License-Identifier: BSD-3-Clause
// Private header: the sections of an INI document by name, in a table keyed per handle.
#ifndef ZR_INI_SECTION_INDEX_H
#define ZR_INI_SECTION_INDEX_H

#include <cstdint>

#include "keyed_hash.h"

namespace zr {

struct IniSectionSlot;

// An open-addressing table from a section's name to its position in the document. Names come from
// the file, so the hash is keyed (the handle's key): no file can be written whose sections share
// a chain, and a lookup costs constant expected time whatever the names. At most half the slots
// are taken. The index does not own the names; each must live as long as the index.
struct IniSectionIndex {
    HashKey key;
    IniSectionSlot *slots;  // owned; none while no section was added
    uint64_t slotCount;     // 0 or a power of two
    uint64_t taken;
};

// An empty index whose hash is keyed by key.
IniSectionIndex iniSectionIndexMake(HashKey key);

// Adds name, which the index does not hold, at position. False when memory ran out, with the
// index as it was.
bool iniSectionIndexAdd(IniSectionIndex *index, const char *name, uint64_t position);

// Whether the index holds name; *position is then its position.
bool iniSectionIndexFind(const IniSectionIndex *index, const char *name, uint64_t *position);

// Frees the slots; the index is empty again. Accepts an index that never grew.
void iniSectionIndexRelease(IniSectionIndex *index);

}  // namespace zr

#endif
