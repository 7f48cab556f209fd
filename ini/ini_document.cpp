// SPDX-License-Identifier: BSD-3-Clause
// The INI document: sections by name, and every pair in one table by section and key, built from
// what the parser's receiver stored.
#include "ini_document.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "checks.h"

namespace zr {

// A slot of the pair table: the hash of the section's name and the key, and the pair's record
// text; no record marks an empty slot.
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

// A record text: the section's name, NUL, the key, NUL, then 1 and the value with its NUL, or 0
// for a key without separator.
constexpr char kHasValue = 1;
constexpr char kNoValue = 0;

IniSection *sectionAt(const IniFile *file, uint64_t position)
{
    return static_cast<IniSection *>(recordArrayAt(file->sections, position));
}

// Appends a section and indexes it. A failure may leave a zeroed or half-filled record behind,
// which iniDocumentRelease frees like any other.
IniSection *addSection(IniFile *file, const char *name)
{
    auto *section = static_cast<IniSection *>(recordArrayAppend(file->sections));
    if (section == nullptr) return nullptr;
    section->name = strdup(name);
    if (section->name == nullptr) return nullptr;
    if (!iniSectionIndexAdd(&file->sectionIndex, section->name, file->sections->count - 1))
        return nullptr;
    return section;
}

// The section a key line belongs to: most lines follow the one before in the same section, so
// the last section is tried before the index.
IniSection *sectionForKey(IniFile *file, const char *name)
{
    if (file->lastSection != 0) {
        IniSection *last = sectionAt(file, file->lastSection - 1);
        if (strcmp(last->name, name) == 0) return last;
    }
    IniSection *record = iniDocumentFindSection(file, name);
    if (record == nullptr) record = addSection(file, name);
    if (record != nullptr)
        file->lastSection = static_cast<uint64_t>(record - sectionAt(file, 0)) + 1;
    return record;
}

// Writes the pair's record text into the document's strings and lists it.
bool addPair(IniFile *file, const char *section, const char *key, const char *value)
{
    if (file->pairs == nullptr) {
        file->pairs = recordArrayCreate(64, sizeof(const char *));
        if (file->pairs == nullptr) return false;
    }
    auto *entry = static_cast<const char **>(recordArrayAppend(file->pairs));
    if (entry == nullptr) return false;
    const size_t sectionSize = strlen(section) + 1;
    const size_t keySize = strlen(key) + 1;
    const size_t valueSize = value != nullptr ? strlen(value) + 1 : 0;
    char *record = stringArenaTake(&file->strings, sectionSize + keySize + 1 + valueSize);
    if (record == nullptr) {
        --file->pairs->count;  // the slot stays zeroed, as the array keeps its free slots
        return false;
    }
    memcpy(record, section, sectionSize);
    memcpy(record + sectionSize, key, keySize);
    record[sectionSize + keySize] = value != nullptr ? kHasValue : kNoValue;
    if (value != nullptr) memcpy(record + sectionSize + keySize + 1, value, valueSize);
    *entry = record;
    return true;
}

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

// The hash of a pair from its record text, which holds the bytes that iniDocumentPairHash hashes
// (the section's name, NUL, the key) in one piece.
uint64_t recordHash(const IniFile *file, const char *record, const char *key)
{
    const size_t length = static_cast<size_t>(key - record) + strlen(key);
    return asBuilt(keyedHashOf(file->pairHashKey, record, length));
}

// Where the key of record starts, if record is the pair of section and key; else none.
const char *keyIfPairOf(const char *record, const char *section, const char *key)
{
    const char *at = record;
    for (; *at == *section; ++at, ++section) {
        if (*at == '\0') return strcmp(at + 1, key) == 0 ? at + 1 : nullptr;
    }
    return nullptr;
}

// The slot that holds the pair of section and key, or the empty slot where it would go; none when
// the probe gives up (kIniProbeLimit). The slots a probe passes are taken and never change, so a
// pair's probe ends the same way when the table is made and at every later query.
IniPairSlot *slotFor(const IniFile *file, uint64_t hash, const char *section, const char *key)
{
    const uint64_t mask = file->slotCount - 1;
    ZR_EXPECTS(file->slotCount != 0 && (file->slotCount & mask) == 0 &&
               file->slotsTaken < file->slotCount);
    uint64_t at = hash & mask;
    for (uint64_t probes = 0; probes < kIniProbeLimit; ++probes, at = (at + 1) & mask) {
        IniPairSlot *slot = &file->pairSlots[at];
        if (slot->record == nullptr) return slot;
        if (slot->hash == hash)
            return keyIfPairOf(slot->record, section, key) != nullptr ? slot : nullptr;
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

bool keepInOverflow(IniFile *file, const IniOverflowPair &pair)
{
    if (file->overflowPairs == nullptr) {
        file->overflowPairs = recordArrayCreate(64, sizeof(IniOverflowPair));
        if (file->overflowPairs == nullptr) return false;
    }
    auto *entry = static_cast<IniOverflowPair *>(recordArrayAppend(file->overflowPairs));
    if (entry == nullptr) return false;
    *entry = pair;
    return true;
}

IniOverflowPair *overflowBegin(const IniFile *file)
{
    return static_cast<IniOverflowPair *>(file->overflowPairs->items);
}

// The record of the first pair in file order of section and key among the overflow pairs, or none.
const char *overflowRecord(const IniFile *file, uint64_t hash, const char *section, const char *key)
{
    if (file->overflowPairs == nullptr) return nullptr;
    const IniOverflowPair *begin = overflowBegin(file);
    const IniOverflowPair *end = begin + file->overflowPairs->count;
    const IniPairName name{hash, keyStartOf(key), section, key};
    const IniOverflowPair *found = std::lower_bound(
        begin, end, name, [](const IniOverflowPair &pair, const IniPairName &sought) {
            return nameBefore(pair.name, sought);
        });
    if (found == end || nameBefore(name, found->name)) return nullptr;
    return found->name.section;
}

void releaseSection(IniSection *section) { free(section->name); }

}  // namespace

int addIniValue(void *target, const char *section, const char *key, const char *value)
{
    auto *file = static_cast<IniFile *>(target);
    if (file == nullptr) return 0;
    if (sectionForKey(file, section) == nullptr) return 0;
    return addPair(file, section, key, value) ? 1 : 0;
}

int iniDocumentReceiveRecord(void *target, const IniRecord &record)
{
    return addIniValue(target, record.section, record.key, record.value);
}

IniSection *iniDocumentFindSection(const IniFile *file, const char *name)
{
    uint64_t position = 0;
    return iniSectionIndexFind(&file->sectionIndex, name, &position) ? sectionAt(file, position)
                                                                     : nullptr;
}

uint64_t iniDocumentPairHash(const IniFile *file, const char *section, const char *key)
{
    KeyedHash hash = KeyedHash::start(file->pairHashKey);
    hash.add(section, strlen(section) + 1);
    hash.add(key, strlen(key));
    return asBuilt(hash.end());
}

IniPair iniDocumentPairOf(const char *record)
{
    const char *key = record + strlen(record) + 1;
    const char *mark = key + strlen(key) + 1;
    return {key, *mark == kHasValue ? mark + 1 : nullptr};
}

// At most two thirds of the slots are taken, and the table is asked to live on large pages: a
// query's slot is then found without a miss in the address translation as often as not. Pairs go
// in in file order, each slot asked for a while before it is needed: the table is much larger than
// the caches, and waiting for one slot at a time would take most of the loading time. The pairs
// whose probe gave up are sorted last, which keeps a repeated key's first pair first.
bool iniDocumentSeal(IniFile *file)
{
    const uint64_t pairs = file->pairs != nullptr ? file->pairs->count : 0;
    uint64_t slots = 8;
    while (slots < pairs + pairs / 2) slots *= 2;
    file->pairSlots = static_cast<IniPairSlot *>(calloc(slots, sizeof(IniPairSlot)));
    if (file->pairSlots == nullptr) return false;
    memoryPreferLargePages(file->pairSlots, slots * sizeof(IniPairSlot));
    file->slotCount = slots;
    constexpr uint64_t kAhead = 16;  // pairs hashed, their slots asked for, ahead of the insert
    struct Pending {
        uint64_t hash;
        const char *record;
        const char *key;
    } pending[kAhead];
    for (uint64_t position = 0; position < pairs + kAhead; ++position) {
        Pending &entry = pending[position % kAhead];
        if (position >= kAhead) {
            IniPairSlot *slot = slotFor(file, entry.hash, entry.record, entry.key);
            if (slot == nullptr) {
                const IniPairName name{entry.hash, keyStartOf(entry.key), entry.record, entry.key};
                if (!keepInOverflow(file, {name, position - kAhead})) return false;
            } else if (slot->record == nullptr) {
                *slot = IniPairSlot{entry.hash, entry.record};
                ++file->slotsTaken;
            }
        }
        if (position < pairs) {
            const char *record = *static_cast<const char **>(recordArrayAt(file->pairs, position));
            const char *key = record + strlen(record) + 1;
            entry = Pending{recordHash(file, record, key), record, key};
            __builtin_prefetch(&file->pairSlots[entry.hash & (slots - 1)], 1);
        }
    }
    if (file->overflowPairs != nullptr) {
        IniOverflowPair *begin = overflowBegin(file);
        std::sort(begin, begin + file->overflowPairs->count, overflowPairsInOrder);
    }
    return true;
}

bool iniDocumentFindPair(const IniFile *file, const char *section, const char *key, IniPair *pair)
{
    const uint64_t hash = iniDocumentPairHash(file, section, key);
    const IniPairSlot *slot = slotFor(file, hash, section, key);
    const char *record = slot != nullptr ? slot->record : overflowRecord(file, hash, section, key);
    if (record == nullptr) return false;
    *pair = iniDocumentPairOf(record);
    return true;
}

void iniDocumentRelease(IniFile *file)
{
    iniSectionIndexRelease(&file->sectionIndex);
    free(file->fileName);
    numericLocaleFree(file->numericLocale);
    stringArenaRelease(&file->strings);
    recordArrayDestroy(file->pairs);
    free(file->pairSlots);
    recordArrayDestroy(file->overflowPairs);
    if (file->sections != nullptr) {
        for (uint64_t position = 0; position < file->sections->count; ++position) {
            releaseSection(sectionAt(file, position));
        }
        recordArrayDestroy(file->sections);
    }
    free(file);
}

}  // namespace zr
