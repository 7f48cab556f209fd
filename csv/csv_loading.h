// SPDX-License-Identifier: BSD-3-Clause
// Private header: loading the lines of a CSV file into its store, line by line or from the whole
// file at once (on one thread or several), under one set of rules.
//
// Both paths must give the same answer for every file: the same stored lines, or the same status
// at the same file line. The rules they share, each kept once in csv_loading.cpp:
//  - header lines: the first headerLines lines (compared as unsigned 32-bit, so a negative count
//    reads to the end) are read like data lines and discarded: a header line that holds a NUL byte
//    or is too long stops loading as a data line does, and a file with fewer lines is
//    missingHeaderLine at the first line missing. Both paths skip them with one function, through
//    the line reader.
//  - byte order mark: with no header lines, a UTF-8 byte order mark at the very start of the file
//    is dropped before the first line is read (the same function skips it), so that a file of the
//    mark alone is an empty table; with header lines it stays in the first, discarded one.
//  - NUL bytes and line length: a line that holds a NUL byte, or is longer than
//    limits.lineLength, stops loading at its line (whichever of the two its bytes meet first);
//    the line reader names which.
//  - rows: a table of more stored lines than limits.rows stops at its first line too many,
//    unless an earlier line stopped it.
//  - fields: a first stored line of more fields than limits.columns stops at its line, once
//    every line is stored.
//  - trimming: each stored line is right-trimmed by the line store's one rule (csv_line_store.h).
// The whole-file path names no fault itself: a file it cannot store as the plain case (a NUL byte,
// a line too long, too many rows, a size that changed or a read that failed) goes to the line by
// line path from the start, which names what is wrong; so a file refused on one thread is refused
// on several with the same error, and a NUL byte stops the threaded read as soon as it is seen.
//
// Who tests them against each other: the loading and hostile-input tables
// (tests/csv_loading_test.cpp, tests/csv_hostile_input_test.cpp) run line by line, and whole on
// ZR_CSV_THREADS 1 and 3 with bytesPerThread lowered so that small fixtures take the
// whole-file path (kLoadingPaths in tests/csv_test_support.h); the CSV differential compares all
// three with the reference reader on generated tables; the CSV fuzzer sends every input down one
// of them.
#ifndef ZR_CSV_LOADING_H
#define ZR_CSV_LOADING_H

#include <climits>
#include <cstdint>
#include <cstdio>

#include "csv_file.h"

namespace zr {

// How loading ended. Every status but loaded and outOfMemory names a line of the file.
enum class CsvLoadStatus {
    loaded,
    missingHeaderLine,
    readError,
    outOfMemory,
    nulByte,
    tooLong,
    tooManyRows,
    tooManyColumns
};

struct CsvLoadResult {
    CsvLoadStatus status;
    uint64_t line;  // 1-based file line where loading stopped, 0 for loaded and outOfMemory
};

// What loading is given besides the file: the limits, and the bytes of file that repay a loading
// thread (a file under one of these loads line by line unless ZR_CSV_THREADS asks for threads, a
// larger one whole). The exported functions load with kCsvLoadDefaults; tests and the fuzzer lower
// them to reach the limits and the whole-file path with small files.
struct CsvLoadOptions {
    CsvLimits limits;
    uint64_t bytesPerThread;
};
constexpr CsvLoadOptions kCsvLoadDefaults{{INT_MAX, INT_MAX, INT_MAX}, uint64_t{1} << 20};

// Stores every line of stream (open, at its start) after headerLines header lines in file's line
// store (empty) and seals it, by the rules above. On any status but loaded the store holds what
// was stored until then, for csvFileRelease.
CsvLoadResult csvLoad(CsvFile *file, FILE *stream, int headerLines, const CsvLoadOptions &options);

}  // namespace zr

#endif
