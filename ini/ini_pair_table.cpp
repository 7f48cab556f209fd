// SPDX-License-Identifier: BSD-3-Clause
// The pair table: linear probing with a probe limit, slots asked for ahead while the table is
// made, and the pairs past the limit sorted beside it.
#include "ini_pair_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "checks.h"
#include "platform.h"

namespace zr {

// A slot: the hash of the section's name and the key, and the pair's record; no record marks an
// empty slot.
struct IniPairSlot {
    uint64_t hash;
    const char *record;
};

// What the overflow pairs are sorted by: the hash, then the key's first eight bytes, so that most
// comparisons read no text even when every hash is alike, then the section's name and the key.
struct IniPairName {
    uint64_t hash;
    uint64_t keyStart;
    const char *section;
    const char *key;
};

// A pair whose probe gave up when the table was made (kIniProbeLimit).
struct IniOverflowPair {
    IniPairName name;   // its section is the record, which starts with the section's name
    uint64_t position;  // in file order
};

namespace {

// Builds for the tests and the benchmarks meet the table's worst cases: every pair hashing alike
// (ZR_INI_SAME_PAIR_HASH), or every hash ending in the same 32 bits (ZR_INI_LOW_BITS_PAIR_HASH),
// as keys chosen by someone who knew the key would.
#if defined(ZR_INI_SAME_PAIR_HASH)
constexpr uint64_t kKeptHashBits = 0;
#elif defined(ZR_INI_LOW_BITS_PAIR_HASH)
constexpr uint64_t kKeptHashBits = 0xFFFFFFFF00000000u;
#else
constexpr uint64_t kKeptHashBits = ~uint64_t{0};
#endif

uint64_t asBuilt(uint64_t hash)
{
    return kKeptHashBits == ~uint64_t{0} ? hash : (hash & kKeptHashBits) | 0x5EED;
}

// The key of a record: after the section's name and its NUL.
const char *keyOf(const char *record) { return record + strlen(record) + 1; }

// The hash of a pair from its record, which holds the bytes that iniPairTableHash hashes (the
// section's name, NUL, the key) in one piece.
uint64_t recordHash(const IniPairTable *table, const char *record, const char *key)
{
    const size_t length = static_cast<size_t>(key - record) + strlen(key);
    return asBuilt(keyedHashOf(table->key, record, length));
}

// Whether record is the pair of section and key.
bool isPairOf(const char *record, const char *section, const char *key)
{
    const char *at = record;
    for (; *at == *section; ++at, ++section) {
        if (*at == '\0') return strcmp(at + 1, key) == 0;
    }
    return false;
}

// The slot that holds the pair of section and key, or the empty slot where it would go; none when
// the probe gives up (kIniProbeLimit). The slots a probe passes are taken and never change, so a
// pair's probe ends the same way when the table is made and at every later query.
IniPairSlot *slotFor(const IniPairTable *table, uint64_t hash, const char *section, const char *key)
{
    const uint64_t mask = table->slotCount - 1;
    ZR_EXPECTS(table->slotCount != 0 && (table->slotCount & mask) == 0 &&
               table->slotsTaken < table->slotCount);
    uint64_t at = hash & mask;
    for (uint64_t probes = 0; probes < kIniProbeLimit; ++probes, at = (at + 1) & mask) {
        IniPairSlot *slot = &table->slots[at];
        if (slot->record == nullptr) return slot;
        if (slot->hash == hash) return isPairOf(slot->record, section, key) ? slot : nullptr;
    }
    return nullptr;
}

// The first eight bytes of key (fewer when it is shorter), the first the highest.
uint64_t keyStartOf(const char *key)
{
    uint64_t word = 0;
    for (int at = 0; at < 8 && key[at] != '\0'; ++at)
        word |= static_cast<uint64_t>(static_cast<unsigned char>(key[at])) << (56 - 8 * at);
    return word;
}

bool nameBefore(const IniPairName &first, const IniPairName &second)
{
    if (first.hash != second.hash) return first.hash < second.hash;
    if (first.keyStart != second.keyStart) return first.keyStart < second.keyStart;
    const int order = strcmp(first.section, second.section);
    return order != 0 ? order < 0 : strcmp(first.key, second.key) < 0;
}

// By name, and a repeated key's pairs in file order.
bool overflowPairsInOrder(const IniOverflowPair &first, const IniOverflowPair &second)
{
    if (nameBefore(first.name, second.name)) return true;
    if (nameBefore(second.name, first.name)) return false;
    return first.position < second.position;
}

bool keepInOverflow(IniPairTable *table, const IniOverflowPair &pair)
{
    if (table->overflowPairs == nullptr) {
        table->overflowPairs = recordArrayCreate(64, sizeof(IniOverflowPair));
        if (table->overflowPairs == nullptr) return false;
    }
    auto *entry = static_cast<IniOverflowPair *>(recordArrayAppend(table->overflowPairs));
    if (entry == nullptr) return false;
    *entry = pair;
    return true;
}

IniOverflowPair *overflowBegin(const IniPairTable *table)
{
    return static_cast<IniOverflowPair *>(recordArrayItems(table->overflowPairs));
}

// The record of the first pair in file order of section and key among the overflow pairs, or none.
const char *overflowRecord(const IniPairTable *table, uint64_t hash, const char *section,
                           const char *key)
{
    if (table->overflowPairs == nullptr) return nullptr;
    const IniOverflowPair *begin = overflowBegin(table);
    const IniOverflowPair *end = begin + recordArrayCount(table->overflowPairs);
    const IniPairName name{hash, keyStartOf(key), section, key};
    const IniOverflowPair *found = std::lower_bound(
        begin, end, name, [](const IniOverflowPair &pair, const IniPairName &sought) {
            return nameBefore(pair.name, sought);
        });
    if (found == end || nameBefore(name, found->name)) return nullptr;
    return found->name.section;
}

}  // namespace

IniPairTable iniPairTableMake(HashKey key) { return IniPairTable{key, nullptr, 0, 0, nullptr}; }

uint64_t iniPairTableHash(const IniPairTable *table, const char *section, const char *key)
{
    KeyedHash hash = KeyedHash::start(table->key);
    hash.add(section, strlen(section) + 1);
    hash.add(key, strlen(key));
    return asBuilt(hash.end());
}

// At most two thirds of the slots are taken, and the table is asked to live on large pages: a
// query's slot is then found without a miss in the address translation as often as not. Pairs go
// in in file order, each slot asked for a while before it is needed: the table is much larger than
// the caches, and waiting for one slot at a time would take most of the loading time. The pairs
// whose probe gave up are sorted last, which keeps a repeated key's first pair first.
bool iniPairTableBuild(IniPairTable *table, const RecordArray *records)
{
    const uint64_t pairs = records != nullptr ? recordArrayCount(records) : 0;
    uint64_t slots = 8;
    while (slots < pairs + pairs / 2) slots *= 2;
    table->slots = static_cast<IniPairSlot *>(calloc(slots, sizeof(IniPairSlot)));
    if (table->slots == nullptr) return false;
    memoryPreferLargePages(table->slots, slots * sizeof(IniPairSlot));
    table->slotCount = slots;
    constexpr uint64_t kAhead = 16;  // pairs hashed, their slots asked for, ahead of the insert
    struct Pending {
        uint64_t hash;
        const char *record;
        const char *key;
    } pending[kAhead];
    for (uint64_t position = 0; position < pairs + kAhead; ++position) {
        Pending &entry = pending[position % kAhead];
        if (position >= kAhead) {
            IniPairSlot *slot = slotFor(table, entry.hash, entry.record, entry.key);
            if (slot == nullptr) {
                const IniPairName name{entry.hash, keyStartOf(entry.key), entry.record, entry.key};
                if (!keepInOverflow(table, {name, position - kAhead})) return false;
            } else if (slot->record == nullptr) {
                *slot = IniPairSlot{entry.hash, entry.record};
                ++table->slotsTaken;
            }
        }
        if (position < pairs) {
            const char *record = *static_cast<const char **>(recordArrayAt(records, position));
            const char *key = keyOf(record);
            entry = Pending{recordHash(table, record, key), record, key};
            __builtin_prefetch(&table->slots[entry.hash & (slots - 1)], 1);
        }
    }
    if (table->overflowPairs != nullptr) {
        IniOverflowPair *begin = overflowBegin(table);
        std::sort(begin, begin + recordArrayCount(table->overflowPairs), overflowPairsInOrder);
    }
    return true;
}

const char *iniPairTableFind(const IniPairTable *table, const char *section, const char *key)
{
    const uint64_t hash = iniPairTableHash(table, section, key);
    const IniPairSlot *slot = slotFor(table, hash, section, key);
    return slot != nullptr ? slot->record : overflowRecord(table, hash, section, key);
}

void iniPairTableRelease(IniPairTable *table)
{
    free(table->slots);
    recordArrayDestroy(table->overflowPairs);
    *table = iniPairTableMake(table->key);
}

}  // namespace zr
