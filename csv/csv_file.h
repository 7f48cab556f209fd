// SPDX-License-Identifier: BSD-3-Clause
// Private header: the loaded CSV file behind a handle, its limits, and how it is released.
#ifndef ZR_CSV_FILE_H
#define ZR_CSV_FILE_H

#include <cstddef>
#include <cstdint>

#include "csv_field_splitter.h"
#include "csv_line_store.h"

namespace zr {

// The first word of every loaded file. The library's one registry also holds the table objects
// built on this core, whose first words are kinds of their own (never this one), so a handle is
// a loaded file exactly when it is live and starts with this word.
constexpr uint64_t kCsvFileKind = 0xA5A5000000435356;

// The handle. Its address is what create returns and what the registry records. Nothing changes
// it between create and destroy; the queries only read it.
struct CsvFile {
    uint64_t kind;       // kCsvFileKind: first, where every object of the registry keeps its kind
    char *fileName;      // owned copy of the path given to create, named in messages
    char *delimiter;     // owned one-character string
    char quotation;      // hides delimiters up to the next one
    CsvLineStore lines;  // the stored lines, header lines left out
};

// What create accepts: the queries count rows and columns with an int, so a table that an int
// cannot count is refused when it loads, and a line without end stops at this length. The
// defaults are the largest int (kCsvLoadDefaults); tests make them small to reach them without
// gigabytes of input. Loading (csv_loading.h) applies them, the same way on every path.
struct CsvLimits {
    uint64_t rows;
    uint64_t columns;
    size_t lineLength;
};

// The number of fields of file's stored line at line, as the field splitter cuts it: at least 1.
inline uint64_t csvFileFieldsOf(const CsvFile *file, const char *line)
{
    return csvSplitterCountFields(line, file->delimiter[0], file->quotation);
}

// Frees everything file owns, and file itself. Accepts a partly built file (any field none).
void csvFileRelease(CsvFile *file);

// The loaded file behind handle, or none when it is not live or is another kind of object.
CsvFile *csvFileFind(const void *handle);

}  // namespace zr

#endif
