// SPDX-License-Identifier: BSD-3-Clause
// Private header: every pair of an INI document in one table by section and key, made once when
// loading ends.
#ifndef ZR_INI_PAIR_TABLE_H
#define ZR_INI_PAIR_TABLE_H

#include <cstdint>

#include "keyed_hash.h"
#include "record_array.h"

namespace zr {

struct IniPairSlot;
struct IniOverflowPair;

// The table finds a pair from its record, a text the document owns that begins with the section's
// name, its NUL, the key and its NUL (what follows is the document's). It holds the records'
// addresses, which must stay valid and unchanged while the table lives.
//
// Open addressing under SipHash keyed per handle, so that no file can be written to collide in it.
// A probe gives up after kIniProbeLimit slots, or at a slot of another pair with the same whole
// hash; the pair then goes to the overflow pairs, sorted when the table is made and searched by
// bisection. Slots never change once taken, so a probe that gave up for a pair gives up for every
// later query of it: keys chosen to collide cost O(log n) each, not O(n).
struct IniPairTable {
    HashKey key;                 // keys the hash
    IniPairSlot *slots;          // owned; none before the table is made
    uint64_t slotCount;          // a power of two; 0 before the table is made
    uint64_t slotsTaken;         // below slotCount, so that a probe meets a free slot
    RecordArray *overflowPairs;  // IniOverflowPair records of the pairs whose probe gave up,
                                 // sorted; none when no probe did
};

constexpr uint64_t kIniProbeLimit = 64;

// A table not made yet, whose hash is keyed by key.
IniPairTable iniPairTableMake(HashKey key);

// Makes the table of the records (const char * elements, in file order; none for no pairs): each
// pair of section and key once, the first in file order. False when memory ran out; the table is
// then for iniPairTableRelease only.
bool iniPairTableBuild(IniPairTable *table, const RecordArray *records);

// The record of the first pair in file order of section and key, or none. The table is made.
const char *iniPairTableFind(const IniPairTable *table, const char *section, const char *key);

// The hash that places the pair of section and key in the table.
uint64_t iniPairTableHash(const IniPairTable *table, const char *section, const char *key);

// Frees what the table owns (not the records); it is not made again. Accepts a table not made.
void iniPairTableRelease(IniPairTable *table);

}  // namespace zr

#endif
