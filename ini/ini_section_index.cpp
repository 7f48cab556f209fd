// SPDX-License-Identifier: BSD-3-Clause
// The section index: linear probing over keyed hashes, doubled when half full.
#include "ini_section_index.h"

#include <cstdlib>
#include <cstring>

namespace zr {

struct IniSectionSlot {
    uint64_t hash;
    const char *name;  // none marks an empty slot
    uint64_t position;
};

namespace {

constexpr uint64_t kFirstSlotCount = 16;

// The test builds whose pair hashes collide make every section hash alike too, so that the
// document's tests walk the index's probes and name comparisons.
#if defined(ZR_INI_SAME_PAIR_HASH)
uint64_t asBuilt(uint64_t) { return 0x5EED; }
#else
uint64_t asBuilt(uint64_t hash) { return hash; }
#endif

uint64_t hashOf(const IniSectionIndex *index, const char *name)
{
    return asBuilt(keyedHashOf(index->key, name, strlen(name)));
}

// The slot of name, or the empty slot where it would go; the table holds an empty slot.
IniSectionSlot *slotFor(IniSectionSlot *slots, uint64_t slotCount, uint64_t hash, const char *name)
{
    const uint64_t mask = slotCount - 1;
    for (uint64_t at = hash & mask;; at = (at + 1) & mask) {
        IniSectionSlot *slot = &slots[at];
        if (slot->name == nullptr) return slot;
        if (slot->hash == hash && name != nullptr && strcmp(slot->name, name) == 0) return slot;
    }
}

// Moves every section into a table twice as large. False when memory ran out.
bool grow(IniSectionIndex *index)
{
    const uint64_t slotCount = index->slotCount == 0 ? kFirstSlotCount : index->slotCount * 2;
    auto *slots = static_cast<IniSectionSlot *>(calloc(slotCount, sizeof(IniSectionSlot)));
    if (slots == nullptr) return false;
    for (uint64_t at = 0; at < index->slotCount; ++at) {
        const IniSectionSlot &slot = index->slots[at];
        // Names are distinct, so a moved section never needs its name compared.
        if (slot.name != nullptr) *slotFor(slots, slotCount, slot.hash, nullptr) = slot;
    }
    free(index->slots);
    index->slots = slots;
    index->slotCount = slotCount;
    return true;
}

}  // namespace

IniSectionIndex iniSectionIndexMake(HashKey key) { return IniSectionIndex{key, nullptr, 0, 0}; }

bool iniSectionIndexAdd(IniSectionIndex *index, const char *name, uint64_t position)
{
    if ((index->taken + 1) * 2 > index->slotCount && !grow(index)) return false;
    const uint64_t hash = hashOf(index, name);
    *slotFor(index->slots, index->slotCount, hash, nullptr) = IniSectionSlot{hash, name, position};
    ++index->taken;
    return true;
}

bool iniSectionIndexFind(const IniSectionIndex *index, const char *name, uint64_t *position)
{
    if (index->taken == 0) return false;
    const IniSectionSlot *slot = slotFor(index->slots, index->slotCount, hashOf(index, name), name);
    if (slot->name == nullptr) return false;
    *position = slot->position;
    return true;
}

void iniSectionIndexRelease(IniSectionIndex *index)
{
    free(index->slots);
    *index = iniSectionIndexMake(index->key);
}

}  // namespace zr
