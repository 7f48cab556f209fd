// SPDX-License-Identifier: BSD-3-Clause
// Private header: a file loaded into a whole table that no registry holds, for create and for the
// queries that load, query and release in one call; and the exported loading functions with the
// loading options given, which the exported ones fix to their defaults.
#ifndef ZR_CSV_LIFECYCLE_H
#define ZR_CSV_LIFECYCLE_H

#include "csv_file.h"
#include "csv_loading.h"

#include <cstddef>

namespace zr {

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
