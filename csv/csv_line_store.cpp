// SPDX-License-Identifier: BSD-3-Clause
// The CSV line store: one growing block of NUL-ended lines and a sparse index into it.
#include "csv_line_store.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "capacity_growth.h"
#include "checks.h"
#include "platform.h"

namespace zr {
namespace {

// The text's pages are mapped this many bytes at a time, just before lines are copied into them,
// rather than one fault per page: the piece is still in the cache when the copy writes it. Large
// pages would fault less often, but fresh ones cost more or less than small ones by where the
// system finds them, and so make loading times vary from run to run.
constexpr size_t kPreparedPiece = 1 << 20;

// Room for more bytes after the text in use, and the padding after them.
bool reserveText(CsvLineStore *store, size_t more)
{
    if (more > SIZE_MAX - kCsvTextPadding - store->size) return false;
    return capacityGrowBytes(&store->text, &store->capacity, store->size + more + kCsvTextPadding,
                             4096);
}

// Room for exactly more bytes after the text in use, and the padding after them: where the size
// is known, doubling would reserve up to twice the file in address space.
bool reserveTextExactly(CsvLineStore *store, size_t more)
{
    if (more > SIZE_MAX - kCsvTextPadding - store->size) return false;
    const size_t needed = store->size + more + kCsvTextPadding;
    if (needed <= store->capacity) return true;
    auto *moved = static_cast<char *>(realloc(store->text, needed));
    if (moved == nullptr) return false;
    store->text = moved;
    store->capacity = needed;
    return true;
}

// Maps the text's pages up to end (and at most a piece beyond it) before appends write there.
void prepareUpTo(CsvLineStore *store, size_t end)
{
    while (store->prepared < end && store->prepared < store->capacity) {
        const size_t left = store->capacity - store->prepared;
        const size_t piece = left < kPreparedPiece ? left : kPreparedPiece;
        memoryPrepareForWriting(store->text + store->prepared, piece);
        store->prepared += piece;
    }
}

// Adds the index entry for a line that starts at offset, if the line is one of every 64th. False
// when memory ran out.
bool indexLine(CsvLineStore *store, uint64_t line, size_t offset)
{
    if (line % kCsvLinesPerIndexEntry != 0) return true;
    auto *entry = static_cast<CsvLineIndexEntry *>(recordArrayAppend(store->index));
    if (entry == nullptr) return false;
    *entry = CsvLineIndexEntry{line, offset};
    return true;
}

// Ends the line of kept bytes that lies at the end of the text in use, and indexes it. False when
// memory ran out, with the stored lines as they were.
bool endLine(CsvLineStore *store, size_t kept)
{
    if (!indexLine(store, store->lineCount, store->size)) return false;
    store->text[store->size + kept] = '\0';
    store->size += kept + 1;
    ++store->lineCount;
    return true;
}

}  // namespace

size_t csvLineStoreTrimBlanks(const char *line, size_t length)
{
    size_t kept = length;
    while (kept > 0 && csvLineStoreIsTrailingBlank(line[kept - 1])) --kept;
    return kept == 0 && length > 0 ? 1 : kept;
}

char *csvLineStoreRoom(CsvLineStore *store, size_t bytes)
{
    return csvLineStoreReserve(store, bytes) ? store->text + store->size : nullptr;
}

void csvLineStoreTakeIndex(CsvLineStore *store, CsvLineIndexEntry *entries, uint64_t count)
{
    ZR_EXPECTS(recordArrayCount(store->index) == 0);
    if (count == 0) {
        free(entries);
        return;
    }
    // The block may be larger than its entries, with pages written past them: it is cut to its
    // entries, which gives those pages back. (Should that fail, the block stays as it is.)
    void *cut = realloc(entries, count * sizeof(CsvLineIndexEntry));
    recordArrayTake(store->index, cut != nullptr ? cut : entries, count);
}

void csvLineStoreCommit(CsvLineStore *store, size_t size, uint64_t lines)
{
    // The text's readers look up to the padding past the last line, eight bytes at a time.
    ZR_EXPECTS(store->text != nullptr && size + kCsvTextPadding <= store->capacity);
    store->size = size;
    store->lineCount = lines;
}

bool csvLineStoreCreate(CsvLineStore *store)
{
    *store = CsvLineStore{nullptr, 0, 0, 0, recordArrayCreate(1, sizeof(CsvLineIndexEntry)), 0};
    return store->index != nullptr;
}

bool csvLineStoreReserve(CsvLineStore *store, size_t bytes)
{
    return reserveTextExactly(store, bytes);
}

bool csvLineStoreAppend(CsvLineStore *store, const char *line, size_t length)
{
    const size_t kept = csvLineStoreTrimmedLength(line, length);
    if (!reserveText(store, kept + 1)) return false;
    prepareUpTo(store, store->size + kept + 1);
    memcpy(store->text + store->size, line, kept);
    return endLine(store, kept);
}

// The lines are copied in one piece and then ended in place, so that a line that keeps all its
// bytes is not moved again. The store's counts stay in locals while the lines are ended: the text
// is written through a char pointer, which could otherwise alias them.
bool csvLineStoreAppendBlock(CsvLineStore *store, const char *lines, size_t length)
{
    ZR_EXPECTS(length > 0 && lines[length - 1] == '\n');
    if (!reserveText(store, length)) return false;
    prepareUpTo(store, store->size + length);
    char *const text = store->text;
    size_t size = store->size;
    uint64_t count = store->lineCount;
    char *read = text + size;
    memcpy(read, lines, length);
    const char *end = read + length;
    bool indexed = true;
    while (read < end) {
        char *newline = csvLineStoreFindNewline(read, end);
        const size_t kept = csvLineStoreTrimmedLength(read, static_cast<size_t>(newline - read));
        indexed = indexLine(store, count, size);
        if (!indexed) break;
        char *write = text + size;
        if (write != read) memmove(write, read, kept);
        write[kept] = '\0';
        size += kept + 1;
        ++count;
        read = newline + 1;
    }
    store->size = size;
    store->lineCount = count;
    return indexed;
}

void csvLineStoreSeal(CsvLineStore *store)
{
    ZR_EXPECTS(store->text == nullptr || store->size + kCsvTextPadding <= store->capacity);
    if (store->text != nullptr) memset(store->text + store->size, 0, kCsvTextPadding);
}

const char *csvLineStoreAt(const CsvLineStore *store, uint64_t index)
{
    ZR_EXPECTS(index < store->lineCount);
    const auto *entries = static_cast<const CsvLineIndexEntry *>(recordArrayItems(store->index));
    const uint64_t entryCount = recordArrayCount(store->index);
    ZR_EXPECTS(entryCount > 0 && entries[0].line == 0);
    // The last entry at or before the line: entries are in line order.
    uint64_t low = 0;
    uint64_t high = entryCount;
    while (high - low > 1) {
        const uint64_t middle = low + (high - low) / 2;
        if (entries[middle].line <= index)
            low = middle;
        else
            high = middle;
    }
    const uint64_t skips = index - entries[low].line;
    ZR_EXPECTS(skips < kCsvLinesPerIndexEntry);
    const char *line = store->text + entries[low].offset;
    for (uint64_t skip = skips; skip > 0; --skip) line += strlen(line) + 1;
    return line;
}

void csvLineStoreRelease(CsvLineStore *store)
{
    free(store->text);
    recordArrayDestroy(store->index);
    *store = CsvLineStore{};
}

}  // namespace zr
