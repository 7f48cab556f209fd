// SPDX-License-Identifier: BSD-3-Clause
// Private header: a file loaded into a whole table that no registry holds, for create and for the
// queries that load, query and release in one call.
#ifndef ZR_CSV_LIFECYCLE_H
#define ZR_CSV_LIFECYCLE_H

#include "csv_file.h"

namespace zr {

// Loads fileName (none reads as "") as ZR_createCSV does, up to its registration. Every failure
// (the arguments checked first) releases all it allocated and then raises create's error through
// the host, so this returns only a whole table, which the caller releases with csvFileRelease.
CsvFile *csvLoadFile(const char *fileName, const char *delimiter, const char *quotation,
                     int headerLines, int verbose);

}  // namespace zr

#endif
