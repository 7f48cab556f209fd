// SPDX-License-Identifier: BSD-3-Clause
// Private header: every pair of an INI document in one table by section and key, made once when
// loading ends.
#ifndef ZR_INI_PAIR_TABLE_H
#define ZR_INI_PAIR_TABLE_H

#include <cstdint>

#include "keyed_hash.h"
#include "record_array.h"

namespace zr {

struct IniOverflowPair;

// The table holds a copy of every pair's record (the section's name, its NUL, the key, its NUL,
// then the document's mark and value), grouped in buckets by the pair's hash: SipHash keyed per
// handle, so that no file can be written to collide in it. A bucket is a run of entries, each a
// few bits of the hash and the record's size before the record, in file order, found through one
// small array of offsets: a query reads the offsets (small enough to stay cached), then the
// bucket's lines, asked for at once, and compares the text only of entries whose kept bits match.
// The pair that the hash places in a bucket already holding kIniBucketLimit entries goes to the
// overflow pairs, sorted when the table is made and searched by bisection: keys chosen to collide
// cost O(log n) each, not O(n).
struct IniPairTable {
    HashKey key;                     // keys the hash
    char *entries;                   // owned: each bucket's entries, then the overflow records
    uint64_t *bucketStarts;          // owned: bucketCount + 1 offsets into entries
    uint64_t bucketCount;            // a power of two; 0 before the table is made
    IniOverflowPair *overflowPairs;  // owned, sorted; none when no bucket was full
    uint64_t overflowCount;
};

constexpr uint64_t kIniBucketLimit = 64;

// A table not made yet, whose hash is keyed by key.
IniPairTable iniPairTableMake(HashKey key);

// Makes the table of the records (const char * elements, in file order; none for no pairs): each
// record is copied into the table and its element then points at the copy, so that the caller may
// free the texts the elements pointed at. A lookup answers with the first pair of its section and
// key in file order. False when memory ran out, with every element as it was; the table is then
// for iniPairTableRelease only.
bool iniPairTableBuild(IniPairTable *table, RecordArray *records);

// The record (the table's copy) of the first pair in file order of section and key, or none. The
// table is made.
const char *iniPairTableFind(const IniPairTable *table, const char *section, const char *key);

// The hash of the pair of section and key, and the parts of it that choose its bucket in a table
// of bucketCount buckets and that its entry keeps.
uint64_t iniPairTableHash(const IniPairTable *table, const char *section, const char *key);
uint64_t iniPairTableBucketOf(uint64_t hash, uint64_t bucketCount);
uint16_t iniPairTableKeptBitsOf(uint64_t hash);

// The number of buckets of a table of that many pairs.
uint64_t iniPairTableBucketCountFor(uint64_t pairs);

// Frees what the table owns; it is not made again. Accepts a table not made.
void iniPairTableRelease(IniPairTable *table);

}  // namespace zr

#endif
