// SPDX-License-Identifier: BSD-3-Clause
// Whole-file loading: one read into the final text block, in slices on several threads. Each
// thread reads its slice a piece at a time and, while the piece is still in the cache, trims, ends
// and indexes the lines it has whole, in place. A line that crosses from one slice into another is
// ended afterwards on the calling thread, which moves the slices together in order.
#include "csv_whole_file.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "checks.h"
#include "csv_line_ends.h"
#include "parallel_tasks.h"
#include "platform.h"

namespace zr {
namespace {

// Bytes read at a time before they are searched and their lines ended, while they are in the
// cache.
constexpr size_t kReadPiece = 1 << 20;

// One thread's part: the text bytes it reads and the lines it ends.
struct Slice {
    size_t begin;       // its first text byte: 0 for the first slice, whose lines start the text
    size_t readBegin;   // its first byte read from the file (after the head, for the first slice)
    size_t end;         // one past its last byte
    size_t linesBegin;  // the start of its first line that starts within it
    size_t linesEnd;    // one past the '\n' of its last whole line: where its unended tail starts
    size_t kept;        // bytes its lines hold once ended, from linesBegin
    uint64_t lines;     // whole lines it ended
    // Its lines 0, 64, 128... (counted from its first) and where they start, from linesBegin: its
    // own part of the block that becomes the index.
    CsvLineIndexEntry *entries;
    uint64_t entryCount;
    bool found;  // a line starts within it: always for the first, else after a '\n' in it
};

struct Load {
    FILE *stream;
    char *text;
    uint64_t restOffset;   // the file offset of text[headSize]
    size_t headSize;       // bytes of text in place before the file is read
    size_t maximumLength;  // a longer line is not the plain case
    bool readOnThreads;    // each slice reads its own bytes (else they are all in place already)
    std::atomic<bool> abandoned;  // a NUL byte or a line past the limit: every thread stops
    unsigned count;
    Slice slices[kMostParallelTasks];
};

// Where a slice's line ending stands.
struct Cursor {
    CsvLineEnds ends;  // its lines, from its first that starts within it
    bool seeking;      // no line of this slice has started yet
};

// Ends the whole lines of the slice's bytes up to upTo. False when a line is past the limit.
bool endLines(const Load *load, Slice *slice, Cursor *cursor, size_t upTo)
{
    CsvLineEnds *const ends = &cursor->ends;
    if (cursor->seeking) {
        const auto *newline =
            static_cast<const char *>(memchr(load->text + ends->next, '\n', upTo - ends->next));
        if (newline == nullptr) {
            ends->next = upTo;
            return true;
        }
        ends->next = ends->write = ends->scanned = slice->linesBegin =
            static_cast<size_t>(newline - load->text) + 1;
        cursor->seeking = false;
    }
    return csvLineEndsEnd(load->text, upTo, load->maximumLength, slice->entries, slice->linesBegin,
                          ends);
}

// Reads bytes [at, at + size) of the text from the file, its pages mapped just before the read
// copies into them, on the thread that reads them. False when the read fell short or met a NUL.
bool readPiece(const Load *load, size_t at, size_t size)
{
    char *const piece = load->text + at;
    memoryPrepareForWriting(piece, size);
    return fileReadAt(load->stream, piece, size, load->restOffset + (at - load->headSize)) ==
               size &&
           memchr(piece, '\0', size) == nullptr;
}

// One slice: read (where the threads read) and ended a piece at a time. Any thread that meets
// what this path does not take stops them all.
void loadSlice(void *context, unsigned task)
{
    auto *load = static_cast<Load *>(context);
    Slice *slice = &load->slices[task];
    Cursor cursor{{slice->begin, slice->begin, slice->begin, 0, 0}, task > 0};
    slice->linesBegin = slice->begin;
    bool going = endLines(load, slice, &cursor, slice->readBegin);  // the head's lines
    for (size_t at = slice->readBegin; going && at < slice->end;) {
        if (load->abandoned.load(std::memory_order_relaxed)) return;
        const size_t piece = slice->end - at < kReadPiece ? slice->end - at : kReadPiece;
        going = !load->readOnThreads || readPiece(load, at, piece);
        at += piece;
        going = going && endLines(load, slice, &cursor, at);
    }
    if (!going) {
        load->abandoned.store(true, std::memory_order_relaxed);
        return;
    }
    slice->found = !cursor.seeking;
    slice->linesEnd = cursor.seeking ? slice->end : cursor.ends.next;
    slice->kept = cursor.seeking ? 0 : cursor.ends.write - slice->linesBegin;
    slice->lines = cursor.ends.lines;
    slice->entryCount = cursor.ends.entryCount;
    // The join moves the entries together at the block's start, into pages that no slice has
    // written. Each slice maps, on its own thread, those where its entries go when every slice
    // has as many as it has (lines alike), so that the calling thread mostly finds them mapped.
    // Only advice: the join writes each entry where it belongs, mapped or not.
    const uint64_t likely = slice->entryCount + 1;
    const uint64_t place = task * likely;  // counted from the block's start, before its own part
    if (task > 0 &&
        place + likely <= static_cast<uint64_t>(slice->entries - load->slices[0].entries))
        memoryPrepareForWriting(load->slices[0].entries + place,
                                likely * sizeof(CsvLineIndexEntry));
}

// Reads the next size bytes of the stream into text, where the platform reads only through it.
bool readStream(FILE *stream, char *text, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const size_t asked = size - got < kReadPiece ? size - got : kReadPiece;
        memoryPrepareForWriting(text + got, asked);
        const size_t read = fread(text + got, 1, asked, stream);
        if (read == 0 || memchr(text + got, '\0', read) != nullptr) return false;
        got += read;
    }
    return getc(stream) == EOF && !ferror(stream);
}

// Cuts the text into count slices, the file's bytes after the head in equal parts; each slice's
// index entries get their own part of entries, room for as many as its bytes could hold lines
// for and one more, so that the join can put each crossing line's entry before them in place.
void cutSlices(Load *load, size_t end, unsigned count, CsvLineIndexEntry *entries)
{
    load->count = count;
    const size_t rest = end - load->headSize;
    for (unsigned t = 0; t < count; ++t) {
        Slice &slice = load->slices[t];
        slice = Slice{};
        slice.readBegin = load->headSize + rest / count * t;
        slice.end = t + 1 == count ? end : load->headSize + rest / count * (t + 1);
        slice.begin = t == 0 ? 0 : slice.readBegin;
        slice.entries = entries;
        entries += (slice.end - slice.begin) / kCsvLinesPerIndexEntry + 2;
    }
}

// The room for index entries of all slices: a line holds at least its '\n'.
uint64_t mostEntries(size_t end, unsigned count)
{
    return end / kCsvLinesPerIndexEntry + 2 * uint64_t{count};
}

// Counts the lines of the slices and of the lines that cross between them, and checks the latter
// against the length limit. The count, or UINT64_MAX when a crossing line is too long.
uint64_t countLines(const Load *load, size_t end)
{
    uint64_t lines = 0;
    uint64_t crossing = 0;
    size_t open = 0;
    for (unsigned t = 0; t < load->count; ++t) {
        const Slice &slice = load->slices[t];
        if (!slice.found) continue;
        if (t > 0) {
            if (slice.linesBegin - 1 - open > load->maximumLength) return UINT64_MAX;
            ++crossing;
        }
        lines += slice.lines;
        open = slice.linesEnd;
    }
    if (open < end) {  // a last line without a '\n'
        if (end - open > load->maximumLength) return UINT64_MAX;
        ++crossing;
    }
    return lines + crossing;
}

// Moves the slices' lines together in order, from the text's start, ending each line that crosses
// between slices on the way, and their entries together at the start of the block they were
// written in, each shifted by the lines and bytes before its slice: the index, of *entryCount
// entries. Returns the bytes the lines hold.
size_t joinSlices(Load *load, size_t end, CsvLineIndexEntry *index, uint64_t *entryCount)
{
    CsvLineIndexEntry *const first = index;
    char *const text = load->text;
    size_t place = 0;
    uint64_t line = 0;
    size_t open = 0;
    // Ends the line from open to its '\n' at newline (or the text's end): it gets an entry, so that
    // the entries of the next slice, counted from their own first line, stay at most 64 lines
    // apart.
    auto endCrossingLine = [&](size_t newline) {
        ZR_EXPECTS(place <= open);
        const size_t kept = csvLineStoreTrimmedLength(text + open, newline - open);
        *index++ = {line++, place};
        memmove(text + place, text + open, kept);
        text[place + kept] = '\0';
        place += kept + 1;
    };
    for (unsigned t = 0; t < load->count; ++t) {
        const Slice &slice = load->slices[t];
        if (!slice.found) continue;
        if (t > 0) endCrossingLine(slice.linesBegin - 1);
        ZR_EXPECTS(place <= slice.linesBegin);
        if (place != slice.linesBegin) memmove(text + place, text + slice.linesBegin, slice.kept);
        // Each entry goes to its place or before it (the room left by the slices before), after
        // it is read; the first slice's are in place already.
        ZR_EXPECTS(index <= slice.entries);
        if (index == slice.entries && line == 0 && place == 0) {
            index += slice.entryCount;
        } else {
            for (uint64_t e = 0; e < slice.entryCount; ++e)
                *index++ = {line + slice.entries[e].line, place + slice.entries[e].offset};
        }
        place += slice.kept;
        line += slice.lines;
        open = slice.linesEnd;
    }
    if (open < end) endCrossingLine(end);  // its NUL goes in the byte of room after the text
    *entryCount = static_cast<uint64_t>(index - first);
    return place;
}

// Reads the data lines into text and ends the lines of each slice: the head is in place, the rest
// of the file is read on the slices' threads where the platform reads at offsets. The bytes of
// text; SIZE_MAX when this path does not take the file.
size_t readAndEndLines(Load *load, const CsvWholeFileInput &input, size_t restSize,
                       unsigned threads, CsvLineIndexEntry *entries)
{
    char *const text = load->text;
    if (input.headSize > 0) memcpy(text, input.head, input.headSize);
    const size_t end = input.headSize + restSize;
    char probe;
    load->readOnThreads = fileReadAt(input.stream, &probe, 0, 0) != SIZE_MAX;
    if (!load->readOnThreads && !readStream(input.stream, text + input.headSize, restSize))
        return SIZE_MAX;
    cutSlices(load, end, threads, entries);
    parallelTasksRun(threads, loadSlice, load);
    if (load->abandoned.load()) return SIZE_MAX;
    if (load->readOnThreads &&
        fileReadAt(input.stream, &probe, 1, input.restOffset + restSize) != 0)
        return SIZE_MAX;  // the file grew
    return end;
}

}  // namespace

CsvWholeFileResult csvWholeFileLoad(CsvLineStore *store, const CsvWholeFileInput &input,
                                    unsigned threads)
{
    ZR_EXPECTS(store->size == 0 && store->lineCount == 0);
    if (input.fileSize < input.restOffset || input.fileSize - input.restOffset >= SIZE_MAX / 4 ||
        input.headSize >= SIZE_MAX / 4) {
        return CsvWholeFileResult::fallBack;  // the file shrank, or cannot be had in memory
    }
    const auto restSize = static_cast<size_t>(input.fileSize - input.restOffset);
    threads = threads < 1 ? 1 : (threads > kMostParallelTasks ? kMostParallelTasks : threads);
    // A last line without a '\n' gets its NUL in the byte after the text.
    char *text = csvLineStoreRoom(store, input.headSize + restSize + 1);
    if (text == nullptr) return CsvWholeFileResult::fallBack;
    // Only the entries written, and the pages where they are likely to be moved, are ever
    // touched, each by the thread that writes there: the rest of this block is never mapped, and
    // what lies past the index is given back when the store takes it.
    auto *entries = static_cast<CsvLineIndexEntry *>(
        malloc(mostEntries(input.headSize + restSize, threads) * sizeof(CsvLineIndexEntry)));
    if (entries == nullptr) return CsvWholeFileResult::outOfMemory;

    Load load{input.stream,
              text,
              input.restOffset,
              input.headSize,
              input.maximumLength,
              false,
              {false},
              0,
              {}};
    const size_t end = readAndEndLines(&load, input, restSize, threads, entries);
    const uint64_t lines = end == SIZE_MAX ? UINT64_MAX : countLines(&load, end);
    if (lines > input.maximumLines) {
        free(entries);
        return CsvWholeFileResult::fallBack;
    }
    uint64_t entryCount = 0;
    const size_t size = joinSlices(&load, end, entries, &entryCount);
    csvLineStoreTakeIndex(store, entries, entryCount);
    csvLineStoreCommit(store, size, lines);
    return CsvWholeFileResult::loaded;
}

}  // namespace zr
