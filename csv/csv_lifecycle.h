// SPDX-License-Identifier: BSD-3-Clause
// Private header: a file loaded into a whole table that no registry holds, for create and for the
// queries that load, query and release in one call; and the exported loading functions with the
// loading options given, which the exported ones fix to their defaults.
#ifndef ZR_CSV_LIFECYCLE_H
#define ZR_CSV_LIFECYCLE_H

#include "csv_file.h"
#include "csv_loading.h"

#include <cstddef>
#include <cstdint>

namespace zr {

// The faults of reading a file's lines, which every create (of a CSV file and of a table) raises
// with the same texts.
enum class CsvLineFault {
    missingHeaderLine,  // the file ends inside its header lines
    readError,
    nulByte,
    tooLong,  // a line longer than the limit
};

// Where in a file an error lies: its line, counted from the file's first (header lines included),
// and for the table blocks the row, the line counted after the header lines as readTable counts
// rows (0: none named, as a CSV create and a header line have).
struct CsvErrorLine {
    uint64_t line;
    uint64_t row;
};

// The message of a fault at a line of the table, for every create: "Error reading line 5 (row 4
// of the table) from file \"f\": ", reason (a text of ours and numbers), a line end, then hint
// ("" or whole lines of their own, which may quote the file). Raises through the host, so the
// caller has released everything before; the texts go to the host as arguments, never as a
// format.
[[noreturn]] void csvRaiseAtLine(const char *fileName, const CsvErrorLine &at, const char *reason,
                                 const char *hint);

// The line fault at a line of fileName, for a line limit of lineLength bytes (tooLong names it).
[[noreturn]] void csvRaiseLineFault(const char *fileName, const CsvErrorLine &at,
                                    CsvLineFault fault, size_t lineLength, const char *hint);

// Loads fileName (none reads as "") as ZR_createCSV does, up to its registration, with options.
// Every failure (the arguments checked first) releases all it allocated and then raises create's
// error through the host, so this returns only a whole table, which the caller releases with
// csvFileRelease.
CsvFile *csvLoadFile(const char *fileName, const char *delimiter, const char *quotation,
                     int headerLines, int verbose, const CsvLoadOptions &options);

// ZR_createCSV with options in place of kCsvLoadDefaults: the loaded table, registered. The
// one-call queries likewise (defined with the other queries).
void csvReadDimensions(const char *fileName, const char *delimiter, const char *quotation,
                       int headerLines, int *rows, int *columns, const CsvLoadOptions &options);
void csvReadBlock(const char *fileName, const char *delimiter, const char *quotation,
                  int headerLines, const int start[2], double *values, size_t m, size_t n,
                  const CsvLoadOptions &options);
CsvFile *csvCreate(const char *fileName, const char *delimiter, const char *quotation,
                   int headerLines, int verbose, const CsvLoadOptions &options);

}  // namespace zr

#endif
