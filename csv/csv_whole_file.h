// SPDX-License-Identifier: BSD-3-Clause
// Private header of the loading module (csv_loading.h): the data lines of a regular file read
// whole into the line store in slices, one a thread, each slice's lines ended as it is read.
#ifndef ZR_CSV_WHOLE_FILE_H
#define ZR_CSV_WHOLE_FILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "csv_line_store.h"

namespace zr {

// The data lines of a file whose header lines the line reader has skipped: the bytes it read past
// them, and the rest of the file, which has not been read yet.
struct CsvWholeFileInput {
    FILE *stream;
    const char *head;       // the line reader's bytes after the header lines; no NUL among them
    size_t headSize;        // how many
    uint64_t restOffset;    // where in the stream the bytes after them start
    uint64_t fileSize;      // where the file ends, as measured before loading
    size_t maximumLength;   // a longer line is not the plain case
    uint64_t maximumLines;  // so are more lines
};

// fallBack: the file is not the plain case this path stores (its size cannot be had in memory or
// changed, a read failed, it holds a NUL byte, a line too long or too many lines). The store is
// left empty, and the line-by-line path, reading from the start, names what is wrong. A NUL byte
// ends the read as soon as a thread has read it.
enum class CsvWholeFileResult { loaded, fallBack, outOfMemory };

// Stores the lines of input right-trimmed in store (empty), on threads threads (one or more).
CsvWholeFileResult csvWholeFileLoad(CsvLineStore *store, const CsvWholeFileInput &input,
                                    unsigned threads);

}  // namespace zr

#endif
