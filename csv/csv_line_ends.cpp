// SPDX-License-Identifier: BSD-3-Clause
// Line ends: a text's lines ended in place, 64 bytes searched at once. A block of 64 bytes whose
// lines lose nothing to trimming (no '\n' after a blank) is ended as a whole: its lines move down
// together, if at all, their '\n's become NULs, and at most one of them needs an index entry. Only
// the lines of a block where some line ends in a blank are trimmed and moved one by one, and so
// are lines longer than a block, whose ends memchr finds faster.
#include "csv_line_ends.h"

#include <cstring>

#include "checks.h"
#include "csv_line_store.h"
#include "platform.h"

namespace zr {
namespace {

constexpr size_t kBlock = 64;

// The classes of text[at, at + width), width at most 64, as bits 0 to width - 1: a block at the
// end of a run is searched in a copy, since the bytes after the run may not have been read yet,
// or lie past the text's block.
ByteClasses64 classesOf(const char *text, size_t at, size_t width)
{
    if (width == kBlock) return byteClasses64(text + at);
    char block[kBlock];
    memset(block, 'x', sizeof block);
    memcpy(block, text + at, width);
    return byteClasses64(block);
}

// The position of the (k + 1)th set bit of mask, which has more than k.
unsigned nthSetBit(uint64_t mask, uint64_t k)
{
    for (; k > 0; --k) mask &= mask - 1;
    return static_cast<unsigned>(__builtin_ctzll(mask));
}

// Where a run stands, in values: the text is written through a char pointer, which could alias
// the record's fields in memory, and each line would load them again.
struct Run {
    char *text;
    size_t next;
    size_t write;
    uint64_t lines;
    uint64_t entry;
    CsvLineIndexEntry *entries;
    size_t base;

    void indexLine(size_t at)
    {
        if (lines % kCsvLinesPerIndexEntry == 0) entries[entry++] = {lines, at - base};
    }

    // Ends the line from next to its '\n' at newline, kept bytes of it.
    void endLine(size_t newline, size_t kept)
    {
        indexLine(write);
        // A line only ever shrinks, so what is written never overtakes what is still to be read.
        ZR_EXPECTS(write <= next);
        if (write != next) memmove(text + write, text + next, kept);
        text[write + kept] = '\0';
        write += kept + 1;
        ++lines;
        next = newline + 1;
    }

    // The lines of a block at scan whose '\n's are newlines, none of them after a blank: all move
    // by the same distance, in one piece, and the one among them that is a 64th gets its entry.
    void endUntrimmedLines(size_t scan, uint64_t newlines)
    {
        const size_t shift = next - write;
        const size_t last = scan + 63 - static_cast<size_t>(__builtin_clzll(newlines));
        if (shift != 0) memmove(text + write, text + next, last + 1 - next);
        uint64_t count = 0;
        for (uint64_t rest = newlines; rest != 0; rest &= rest - 1, ++count)
            text[scan + static_cast<size_t>(__builtin_ctzll(rest)) - shift] = '\0';
        // The first of them, line `lines`, started at next; which one is next to be indexed.
        const uint64_t indexed =
            (kCsvLinesPerIndexEntry - lines % kCsvLinesPerIndexEntry) % kCsvLinesPerIndexEntry;
        if (indexed < count) {
            const size_t start = indexed == 0 ? next : scan + nthSetBit(newlines, indexed - 1) + 1;
            entries[entry++] = {lines + indexed, start - shift - base};
        }
        lines += count;
        next = last + 1;
        write = next - shift;
    }
};

}  // namespace

bool csvLineEndsEnd(char *text, size_t upTo, size_t maximumLength, CsvLineIndexEntry *entries,
                    size_t base, CsvLineEnds *ends)
{
    // Every line of a block but its first is shorter than a block: only the first needs a check.
    if (maximumLength < kBlock)
        return csvLineEndsEndPlain(text, upTo, maximumLength, entries, base, ends);
    Run run{text, ends->next, ends->write, ends->lines, ends->entryCount, entries, base};
    size_t scan = ends->scanned > run.next ? ends->scanned : run.next;
    bool longLines = false;  // the last line was a block long or more
    while (scan < upTo) {
        if (longLines) {
            // Lines a block long or more, a line at a time: the C library's search, the fastest
            // the processor has, finds each end.
            const auto *newline = static_cast<const char *>(memchr(text + scan, '\n', upTo - scan));
            if (newline == nullptr) break;
            const size_t length = static_cast<size_t>(newline - text) - run.next;
            if (length > maximumLength) return false;
            run.endLine(static_cast<size_t>(newline - text),
                        csvLineStoreTrimmedLength(text + run.next, length));
            scan = run.next;
            longLines = length >= kBlock;
            continue;
        }
        const size_t width = upTo - scan < kBlock ? upTo - scan : kBlock;
        const ByteClasses64 classes = classesOf(text, scan, width);
        if (classes.newlines == 0) {
            scan += width;
            longLines = true;
            continue;
        }
        if (scan + static_cast<size_t>(__builtin_ctzll(classes.newlines)) - run.next >
            maximumLength)
            return false;
        // Whether the byte before the block is a blank of the line that goes on in it.
        const uint64_t blankBefore = scan > run.next && text[scan - 1] != '\n' &&
                                     csvLineStoreIsTrailingBlank(text[scan - 1]);
        const uint64_t blanks = classes.spaces & ~classes.newlines;
        // The '\n's of lines that end in a blank, and so lose bytes to trimming.
        const uint64_t trimmed = classes.newlines & (blanks << 1 | blankBefore);
        if (trimmed == 0) {
            run.endUntrimmedLines(scan, classes.newlines);
        } else {
            for (uint64_t rest = classes.newlines; rest != 0; rest &= rest - 1) {
                const auto at = static_cast<unsigned>(__builtin_ctzll(rest));
                const size_t length = scan + at - run.next;
                const size_t kept = (trimmed >> at & 1) != 0
                                        ? csvLineStoreTrimBlanks(text + run.next, length)
                                        : length;
                run.endLine(scan + at, kept);
            }
        }
        scan += width;
    }
    *ends = CsvLineEnds{run.next, run.write, upTo, run.lines, run.entry};
    return upTo - run.next <= maximumLength;
}

bool csvLineEndsEndPlain(char *text, size_t upTo, size_t maximumLength, CsvLineIndexEntry *entries,
                         size_t base, CsvLineEnds *ends)
{
    Run run{text, ends->next, ends->write, ends->lines, ends->entryCount, entries, base};
    const char *const end = text + upTo;
    for (;;) {
        char *const line = text + run.next;
        char *const newline = line < end ? csvLineStoreFindNewline(line, end) : nullptr;
        if (newline == nullptr) break;
        const auto length = static_cast<size_t>(newline - line);
        if (length > maximumLength) return false;
        run.endLine(static_cast<size_t>(newline - text), csvLineStoreTrimmedLength(line, length));
    }
    *ends = CsvLineEnds{run.next, run.write, upTo, run.lines, run.entry};
    return upTo - run.next <= maximumLength;
}

}  // namespace zr
