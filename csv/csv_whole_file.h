// SPDX-License-Identifier: BSD-3-Clause
// Private header: loads a whole regular file straight into the line store, its lines found and
// trimmed on several threads.
#ifndef ZR_CSV_WHOLE_FILE_H
#define ZR_CSV_WHOLE_FILE_H

#include <cstddef>
#include <cstdio>

#include "csv_file.h"

namespace zr {

// fallBack: the file is not the plain case this path takes (its size cannot be had in memory, it
// changed size or failed while being read, holds a NUL byte, has too few lines for its header, a
// line too long or too many rows); the
// store is left empty and the caller reads the stream again from its start, line by line, which
// reports what is wrong.
enum class CsvWholeFileResult { loaded, fallBack, outOfMemory };

// Reads fileSize bytes from stream (at its start) into store (empty), skips headerLines lines
// (compared as unsigned 32-bit) and stores the rest as right-trimmed lines, on up to threads
// threads.
CsvWholeFileResult csvWholeFileLoad(CsvLineStore *store, FILE *stream, size_t fileSize,
                                    int headerLines, unsigned threads);

// How many threads a file of fileSize bytes is worth loading with (see csvThreadsFor).
unsigned csvWholeFileThreads(size_t fileSize);

}  // namespace zr

#endif
