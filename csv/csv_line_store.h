// SPDX-License-Identifier: BSD-3-Clause
// Private header: the stored lines of a CSV file, right-trimmed, in one block of text.
#ifndef ZR_CSV_LINE_STORE_H
#define ZR_CSV_LINE_STORE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform.h"
#include "record_array.h"

namespace zr {

// Entries of the line index lie at most this many stored lines apart; a line between two entries
// is found by stepping over the NULs before it.
constexpr uint64_t kCsvLinesPerIndexEntry = 64;

// An entry of the line index: a stored line's number and the offset of its first byte in the
// text. Each entry names its line, so that loaders on several threads can index the lines of
// their own parts, counted from each part's start, before they know how many lines come before.
struct CsvLineIndexEntry {
    uint64_t line;
    uint64_t offset;
};

// Bytes of room kept after the last stored line, so that a reader may look a few bytes past a
// line's NUL (the fast number reader reads eight at a time) without leaving the block.
constexpr size_t kCsvTextPadding = 16;

// The lines lie one after another, each ended by a NUL: one allocation for the whole table, and a
// few bytes of index per 64 lines, instead of one allocation per line. Lines hold no NUL of their
// own.
struct CsvLineStore {
    char *text;          // owned: every stored line, each with its NUL, in file order
    size_t size;         // bytes of text in use
    size_t capacity;     // bytes allocated for text
    uint64_t lineCount;  // stored lines
    RecordArray *index;  // CsvLineIndexEntry records in line order, the first for line 0
    size_t prepared;     // bytes from text's start mapped for writing ahead of the appends
};

// An empty store. False when memory ran out (nothing stays allocated then).
bool csvLineStoreCreate(CsvLineStore *store);

// Makes room for exactly bytes more bytes of lines (and the padding) at once, where their number
// is known; only a saving, since appends grow the text as they need (doubling). False when memory
// ran out, with the store as it was. The room's pages are mapped as the appends reach them, a
// piece at a time.
bool csvLineStoreReserve(CsvLineStore *store, size_t bytes);

// Appends one line of length bytes (no '\n', no NUL), right-trimmed: tabs, line ends, vertical
// tabs, form feeds, carriage returns and spaces at its end are dropped, but a line of nothing else
// keeps its first one. False when memory ran out, with the stored lines as they were.
bool csvLineStoreAppend(CsvLineStore *store, const char *line, size_t length);

// Appends every line of lines[0, length), each ending in '\n', trimmed as above. False when memory
// ran out; the lines stored before then stay.
bool csvLineStoreAppendBlock(CsvLineStore *store, const char *lines, size_t length);

// Whether c is one of the blanks trimmed from a line's end: tab, line end, vertical tab, form
// feed, carriage return, space.
inline bool csvLineStoreIsTrailingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// csvLineStoreTrimmedLength for a line that ends in a blank.
size_t csvLineStoreTrimBlanks(const char *line, size_t length);

// The length of line[0, length) once right-trimmed: the blanks above at its end are dropped, but
// a line of nothing else keeps its first.
inline size_t csvLineStoreTrimmedLength(const char *line, size_t length)
{
    if (length > 0 && !csvLineStoreIsTrailingBlank(line[length - 1])) return length;
    return csvLineStoreTrimBlanks(line, length);
}

// The first '\n' in [at, end), which holds one. Lines are mostly short, so the first eight bytes
// are tested as one word before memchr takes over (the lowest byte flagged by the zero-byte test
// is exact; only bytes above a match can be flagged wrongly).
inline char *csvLineStoreFindNewline(char *at, const char *end)
{
    if (end - at >= 8) {
        const uint64_t word = loadLittleEndian64(at) ^ 0x0A0A0A0A0A0A0A0A;
        const uint64_t found = (word - 0x0101010101010101) & ~word & 0x8080808080808080;
        if (found != 0) return at + __builtin_ctzll(found) / 8;
        at += 8;
    }
    return static_cast<char *>(memchr(at, '\n', static_cast<size_t>(end - at)));
}

// For filling the store in place: room for exactly bytes raw bytes after the text in use (and the
// padding after them), or none when memory ran out; its pages are for the caller to prepare
// (memoryPrepareForWriting) as it fills them. The caller writes NUL-ended lines there, hands
// over the index with csvLineStoreTakeIndex (line 0 first, in line order, at most
// kCsvLinesPerIndexEntry lines apart, the last one at most that many lines before the end) and
// ends with csvLineStoreCommit.
char *csvLineStoreRoom(CsvLineStore *store, size_t bytes);

// Makes the first count entries of entries, a block from malloc that the store then owns (cut to
// them, and freed when count is 0), the index of a store that has none yet. Cannot fail.
void csvLineStoreTakeIndex(CsvLineStore *store, CsvLineIndexEntry *entries, uint64_t count);

// Takes size bytes of text and lines lines as stored.
void csvLineStoreCommit(CsvLineStore *store, size_t size, uint64_t lines);

// Ends loading: the padding after the last line becomes defined bytes, since readers look into it.
void csvLineStoreSeal(CsvLineStore *store);

// The stored line at index (below lineCount), NUL-terminated.
const char *csvLineStoreAt(const CsvLineStore *store, uint64_t index);

// Whether at lies in the stored text, with the padding allocated after it: what a reader that
// looks past a line's NUL relies on.
inline bool csvLineStoreHoldsPadded(const CsvLineStore *store, const char *at)
{
    return at >= store->text && at < store->text + store->size &&
           store->capacity - store->size >= kCsvTextPadding;
}

// The line after line, given where line's NUL is; line must not be the last one.
inline const char *csvLineStoreAfter(const char *lineEnd) { return lineEnd + 1; }

// Frees the text and the index. Accepts a store that failed to create.
void csvLineStoreRelease(CsvLineStore *store);

}  // namespace zr

#endif
