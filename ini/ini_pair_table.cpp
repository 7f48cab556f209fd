// SPDX-License-Identifier: BSD-3-Clause
// The pair table: buckets of entries in file order behind an array of offsets, made in two passes
// over the records (sizes, then copies), and the pairs of full buckets sorted beside them.
#include "ini_pair_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "checks.h"
#include "platform.h"

namespace zr {

// What the overflow pairs are sorted by: the hash, then the key's first eight bytes, so that most
// comparisons read no text even when every hash is alike, then the section's name and the key.
struct IniPairName {
    uint64_t hash;
    uint64_t keyStart;
    const char *section;
    const char *key;
};

// A pair whose bucket was full when the table was made (kIniBucketLimit).
struct IniOverflowPair {
    IniPairName name;   // its section is the record, which starts with the section's name
    uint64_t position;  // in file order
};

namespace {

// Builds for the tests and the benchmarks meet the table's worst cases: every pair hashing alike
// (ZR_INI_SAME_PAIR_HASH), or every hash ending in the same 32 bits (ZR_INI_LOW_BITS_PAIR_HASH),
// as keys chosen by someone who knew the key would. The first puts every pair in one bucket; the
// second gives every entry the same kept bits, so that every entry a query passes has its text
// compared.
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

// An entry: the kept bits and the record's size as two 16-bit numbers, or for a record of
// kLongRecord bytes or more, kLongRecord and the size in the 64 bits that follow; then the record.
constexpr uint16_t kLongRecord = 0xFFFF;
constexpr uint64_t kShortHeader = 4;
constexpr uint64_t kLongHeader = 12;
constexpr uint64_t kLine = 64;
constexpr uint64_t kLinesAsked = 3;  // a bucket's lines asked for at once, the first included

uint64_t entrySize(uint64_t recordSize)
{
    return (recordSize < kLongRecord ? kShortHeader : kLongHeader) + recordSize;
}

// Writes the entry at at; returns where its record's copy begins.
char *writeEntry(char *at, uint16_t keptBits, const char *record, uint64_t recordSize)
{
    const uint16_t shortSize =
        recordSize < kLongRecord ? static_cast<uint16_t>(recordSize) : kLongRecord;
    memcpy(at, &keptBits, 2);
    memcpy(at + 2, &shortSize, 2);
    at += kShortHeader;
    if (shortSize == kLongRecord) {
        memcpy(at, &recordSize, 8);
        at += kLongHeader - kShortHeader;
    }
    memcpy(at, record, recordSize);
    return at;
}

struct Entry {
    uint16_t keptBits;
    const char *record;
    uint64_t recordSize;
};

Entry readEntry(const char *at)
{
    Entry entry{};
    uint16_t shortSize = 0;
    memcpy(&entry.keptBits, at, 2);
    memcpy(&shortSize, at + 2, 2);
    entry.recordSize = shortSize;
    entry.record = at + kShortHeader;
    if (shortSize == kLongRecord) {
        memcpy(&entry.recordSize, at + kShortHeader, 8);
        entry.record = at + kLongHeader;
    }
    return entry;
}

// A record's parts as the table reads them: the section's name with its NUL, the key with its
// NUL, and the whole record's size (the mark, and the value with its NUL after a mark of 1).
struct RecordShape {
    const char *key;
    uint64_t hashedSize;  // the section's name, NUL, the key: what the hash reads
    uint64_t size;
};

RecordShape shapeOf(const char *record)
{
    const char *key = record + strlen(record) + 1;
    const char *mark = key + strlen(key) + 1;
    const uint64_t hashedSize = static_cast<uint64_t>(mark - 1 - record);
    const uint64_t size =
        static_cast<uint64_t>(mark + 1 - record) + (*mark == 1 ? strlen(mark + 1) + 1 : 0);
    return {key, hashedSize, size};
}

// Whether the record's copy in entry is the pair of section and key, of those lengths.
bool isPairOf(const Entry &entry, const char *section, size_t sectionLength, const char *key,
              size_t keyLength)
{
    return entry.recordSize > sectionLength + keyLength + 2 &&
           memcmp(entry.record, section, sectionLength + 1) == 0 &&
           memcmp(entry.record + sectionLength + 1, key, keyLength + 1) == 0;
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

// The record of the first pair in file order of section and key among the overflow pairs, or none.
const char *overflowRecord(const IniPairTable *table, uint64_t hash, const char *section,
                           const char *key)
{
    const IniOverflowPair *begin = table->overflowPairs;
    const IniOverflowPair *end = begin + table->overflowCount;
    const IniPairName name{hash, keyStartOf(key), section, key};
    const IniOverflowPair *found = std::lower_bound(
        begin, end, name, [](const IniOverflowPair &pair, const IniPairName &sought) {
            return nameBefore(pair.name, sought);
        });
    if (found == end || nameBefore(name, found->name)) return nullptr;
    return found->name.section;
}

uint64_t hashOf(const IniPairTable *table, const char *section, size_t sectionLength,
                const char *key, size_t keyLength)
{
    KeyedHash hash = KeyedHash::start(table->key);
    hash.add(section, sectionLength + 1);
    hash.add(key, keyLength);
    return asBuilt(hash.end());
}

// What the first pass over the records leaves for the second.
struct Layout {
    uint64_t *placements;    // of each record, in file order (placementOf)
    unsigned char *taken;    // entries of each bucket, up to kIniBucketLimit
    uint64_t bucketBytes;    // of all buckets' entries
    uint64_t overflowBytes;  // of the overflow records
};

// A record's placement: the bits of its hash that choose its bucket and that its entry keeps, and
// between them its size, or kLongRecord for a record of kLongRecord bytes or more, which the
// second pass measures again (as it hashes again the few records past a full bucket).
constexpr uint64_t kSizeBits = 0xFFFF0000u;

uint64_t placementOf(uint64_t hash, uint64_t size)
{
    const uint64_t shortSize = size < kLongRecord ? size : kLongRecord;
    return (hash & ~kSizeBits) | shortSize << 16;
}

uint64_t shortSizeOf(uint64_t placement) { return (placement & kSizeBits) >> 16; }

// Counts the entry of a record of that placement and size in its bucket, or the record among the
// overflow pairs.
void countEntry(IniPairTable *table, Layout *layout, uint64_t placement, uint64_t size)
{
    const uint64_t bucket = iniPairTableBucketOf(placement, table->bucketCount);
    if (layout->taken[bucket] < kIniBucketLimit) {
        ++layout->taken[bucket];
        table->bucketStarts[bucket + 1] += entrySize(size);
    } else {
        ++table->overflowCount;
        layout->overflowBytes += size;
    }
}

// Hashes every record, counts each bucket's entries and sums, in bucketStarts[b + 1], the bytes of
// bucket b's entries; then makes bucketStarts the offsets of the buckets. The counts are larger
// than a core's first caches and met in no order: each record's are asked for kAhead records
// before they are counted.
void measureBuckets(IniPairTable *table, const RecordArray *records, Layout *layout)
{
    constexpr uint64_t kAhead = 16;
    const uint64_t pairs = recordArrayCount(records);
    uint64_t sizes[kAhead];
    for (uint64_t position = 0; position < pairs + kAhead; ++position) {
        if (position >= kAhead) {
            const uint64_t counted = position - kAhead;
            countEntry(table, layout, layout->placements[counted], sizes[counted % kAhead]);
        }
        if (position < pairs) {
            const char *record = *static_cast<const char **>(recordArrayAt(records, position));
            const RecordShape shape = shapeOf(record);
            const uint64_t hash = asBuilt(keyedHashOf(table->key, record, shape.hashedSize));
            layout->placements[position] = placementOf(hash, shape.size);
            sizes[position % kAhead] = shape.size;
            const uint64_t bucket = iniPairTableBucketOf(hash, table->bucketCount);
            __builtin_prefetch(&layout->taken[bucket], 1);
            __builtin_prefetch(&table->bucketStarts[bucket + 1], 1);
        }
    }
    for (uint64_t bucket = 0; bucket < table->bucketCount; ++bucket)
        table->bucketStarts[bucket + 1] += table->bucketStarts[bucket];
    layout->bucketBytes = table->bucketStarts[table->bucketCount];
}

// Copies every record into its bucket, or past the buckets for an overflow pair, in file order,
// and points its element at the copy. Each bucket's offset serves as its end while it is filled
// and is moved back after. The buckets are written in no order and the entries are much larger
// than the caches: each record's offset is asked for kAhead records ahead, and its place half as
// far ahead, as waiting for one after the other would take most of the time. Allocates nothing.
void fillBuckets(IniPairTable *table, RecordArray *records, Layout *layout)
{
    constexpr uint64_t kAhead = 16;
    const uint64_t pairs = recordArrayCount(records);
    memset(layout->taken, 0, table->bucketCount);
    char *overflowAt = table->entries + layout->bucketBytes;
    uint64_t overflowPairs = 0;
    const auto bucketAt = [&](uint64_t position) {
        return iniPairTableBucketOf(layout->placements[position], table->bucketCount);
    };
    for (uint64_t position = 0; position < pairs; ++position) {
        if (position + kAhead < pairs)
            __builtin_prefetch(&table->bucketStarts[bucketAt(position + kAhead)]);
        if (position + kAhead / 2 < pairs) {
            __builtin_prefetch(
                table->entries + table->bucketStarts[bucketAt(position + kAhead / 2)], 1);
        }
        auto *element = static_cast<const char **>(recordArrayAt(records, position));
        const uint64_t placement = layout->placements[position];
        const uint64_t bucket = bucketAt(position);
        const char *copy = nullptr;
        if (layout->taken[bucket] < kIniBucketLimit) {
            ++layout->taken[bucket];
            const uint64_t shortSize = shortSizeOf(placement);
            const uint64_t size = shortSize != kLongRecord ? shortSize : shapeOf(*element).size;
            copy = writeEntry(table->entries + table->bucketStarts[bucket],
                              iniPairTableKeptBitsOf(placement), *element, size);
            table->bucketStarts[bucket] += entrySize(size);
        } else {
            const RecordShape shape = shapeOf(*element);
            const uint64_t hash = asBuilt(keyedHashOf(table->key, *element, shape.hashedSize));
            memcpy(overflowAt, *element, shape.size);
            copy = overflowAt;
            overflowAt += shape.size;
            const char *key = copy + (shape.key - *element);
            table->overflowPairs[overflowPairs++] =
                IniOverflowPair{{hash, keyStartOf(key), copy, key}, position};
        }
        *element = copy;
    }
    for (uint64_t bucket = table->bucketCount; bucket > 0; --bucket)
        table->bucketStarts[bucket] = table->bucketStarts[bucket - 1];
    table->bucketStarts[0] = 0;
    std::sort(table->overflowPairs, table->overflowPairs + table->overflowCount,
              overflowPairsInOrder);
}

// Asks for the lines of the bucket that begins at at and ends before end, after the first, which
// the query reads at once: a bucket spans a line or two, and waiting for one after the other
// would double the time of a query whose table is not in the caches.
void askForBucket(const char *at, const char *end)
{
    // In addresses, not pointers: a pointer formed past the bucket's end (or from the null of an
    // empty table) would be undefined, and a prefetch needs only the address.
    const auto stop = reinterpret_cast<uintptr_t>(end);
    const auto first = reinterpret_cast<uintptr_t>(at) & ~uintptr_t{kLine - 1};
    for (uint64_t line = 1; line < kLinesAsked; ++line) {
        const uintptr_t next = first + line * kLine;
        if (next >= stop) return;
        __builtin_prefetch(reinterpret_cast<const void *>(next));
    }
}

}  // namespace

IniPairTable iniPairTableMake(HashKey key)
{
    return IniPairTable{key, nullptr, nullptr, 0, nullptr, 0};
}

uint64_t iniPairTableHash(const IniPairTable *table, const char *section, const char *key)
{
    return hashOf(table, section, strlen(section), key, strlen(key));
}

// The bucket from the hash's high half, the kept bits from its low end: independent bits, so that
// the kept bits tell apart the pairs of one bucket.
uint64_t iniPairTableBucketOf(uint64_t hash, uint64_t bucketCount)
{
    return (hash >> 32) & (bucketCount - 1);
}

uint16_t iniPairTableKeptBitsOf(uint64_t hash) { return static_cast<uint16_t>(hash); }

// Two to four pairs a bucket: a bucket then spans a line or two, and the offsets take 2 to 4 bytes
// a pair. At most 2^32 buckets, all that the hash's high half chooses among.
uint64_t iniPairTableBucketCountFor(uint64_t pairs)
{
    uint64_t buckets = 1;
    while (buckets * 4 < pairs && buckets < (uint64_t{1} << 32)) buckets *= 2;
    return buckets;
}

// The offsets and entries are asked to live on large pages: a query's bucket is then found without
// a miss in the address translation as often as not.
bool iniPairTableBuild(IniPairTable *table, RecordArray *records)
{
    const uint64_t pairs = records != nullptr ? recordArrayCount(records) : 0;
    const uint64_t buckets = iniPairTableBucketCountFor(pairs);
    table->bucketStarts = static_cast<uint64_t *>(calloc(buckets + 1, sizeof(uint64_t)));
    if (table->bucketStarts == nullptr) return false;
    memoryPreferLargePages(table->bucketStarts, (buckets + 1) * sizeof(uint64_t));
    table->bucketCount = buckets;
    if (pairs == 0) return true;
    Layout layout{static_cast<uint64_t *>(malloc(pairs * sizeof(uint64_t))),
                  static_cast<unsigned char *>(calloc(buckets, 1)), 0, 0};
    bool made = layout.placements != nullptr && layout.taken != nullptr;
    if (made) {
        memoryPrepareForWriting(table->bucketStarts, (buckets + 1) * sizeof(uint64_t));
        memoryPrepareForWriting(layout.taken, buckets);
        measureBuckets(table, records, &layout);
        const uint64_t bytes = layout.bucketBytes + layout.overflowBytes;
        table->entries = static_cast<char *>(malloc(bytes));
        if (table->overflowCount != 0) {
            table->overflowPairs = static_cast<IniOverflowPair *>(
                malloc(table->overflowCount * sizeof(IniOverflowPair)));
        }
        made = table->entries != nullptr &&
               (table->overflowCount == 0 || table->overflowPairs != nullptr);
        if (made) {
            memoryPreferLargePages(table->entries, bytes);
            memoryPrepareForWriting(table->entries, bytes);
            fillBuckets(table, records, &layout);
        }
    }
    free(layout.placements);
    free(layout.taken);
    return made;
}

const char *iniPairTableFind(const IniPairTable *table, const char *section, const char *key)
{
    ZR_EXPECTS(table->bucketCount != 0);
    const size_t sectionLength = strlen(section);
    const size_t keyLength = strlen(key);
    const uint64_t hash = hashOf(table, section, sectionLength, key, keyLength);
    const uint64_t bucket = iniPairTableBucketOf(hash, table->bucketCount);
    const char *at = table->entries + table->bucketStarts[bucket];
    const char *end = table->entries + table->bucketStarts[bucket + 1];
    askForBucket(at, end);
    const uint16_t keptBits = iniPairTableKeptBitsOf(hash);
    uint64_t passed = 0;
    for (; at < end; ++passed) {
        const Entry entry = readEntry(at);
        if (entry.keptBits == keptBits && isPairOf(entry, section, sectionLength, key, keyLength))
            return entry.record;
        at = entry.record + entry.recordSize;
    }
    // Only a full bucket turned pairs away.
    if (passed < kIniBucketLimit || table->overflowCount == 0) return nullptr;
    return overflowRecord(table, hash, section, key);
}

void iniPairTableRelease(IniPairTable *table)
{
    free(table->entries);
    free(table->bucketStarts);
    free(table->overflowPairs);
    *table = iniPairTableMake(table->key);
}

}  // namespace zr
