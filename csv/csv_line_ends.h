// SPDX-License-Identifier: BSD-3-Clause
// Private header: ending the lines of a text in place, as the line store keeps them (each
// right-trimmed, moved down over what trimming dropped, ended by a NUL), with an index entry for
// every 64th.
#ifndef ZR_CSV_LINE_ENDS_H
#define ZR_CSV_LINE_ENDS_H

#include <cstddef>
#include <cstdint>

#include "csv_line_store.h"

namespace zr {

// Where ending the lines of a text stands; a text is ended in runs, as its bytes arrive.
struct CsvLineEnds {
    size_t next;          // the first byte of the first line not yet ended
    size_t write;         // where that line goes once ended: at next or before it
    size_t scanned;       // [next, scanned) holds no '\n' (a run starts its search there)
    uint64_t lines;       // lines ended
    uint64_t entryCount;  // index entries written
};

// Ends every line of text[ends->next, upTo) whose '\n' lies there: each is right-trimmed by the
// line store's rule (csvLineStoreTrimmedLength), moved to ends->write and ended by a NUL in place
// of its '\n'; lines 0, 64, 128... (counted in ends->lines) get entries[ends->entryCount++]: their
// number in that count and where they start less base. False when one of the lines, or the unended
// rest, is longer than maximumLength; ends is then of no further use. Searches 64 bytes at a time
// (byteClasses64); for a maximumLength below 64, line by line.
bool csvLineEndsEnd(char *text, size_t upTo, size_t maximumLength, CsvLineIndexEntry *entries,
                    size_t base, CsvLineEnds *ends);

// The same, a line at a time: each '\n' searched for, each line trimmed and moved on its own. The
// twin the tests hold csvLineEndsEnd to.
bool csvLineEndsEndPlain(char *text, size_t upTo, size_t maximumLength, CsvLineIndexEntry *entries,
                         size_t base, CsvLineEnds *ends);

}  // namespace zr

#endif
