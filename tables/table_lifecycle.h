// SPDX-License-Identifier: BSD-3-Clause
// Private header: the table creates with the CSV library's loading options given, which the
// exported creates fix to their defaults (kCsvLoadDefaults); tests and the fuzzer lower them to
// reach the line length limit and the reading in pieces with small files.
#ifndef ZR_TABLE_LIFECYCLE_H
#define ZR_TABLE_LIFECYCLE_H

#include "csv_loading.h"

namespace zr {

void *timeTableCreate(const char *fileName, const char *delimiter, int headerLines,
                      const int *columns, int nColumns, int smoothness, int extrapolation,
                      double startTime, double shiftTime, double timeScale, int timeEvents,
                      int verbose, const CsvLoadOptions &options);
void *table1DCreate(const char *fileName, const char *delimiter, int headerLines,
                    const int *columns, int nColumns, int smoothness, int extrapolation,
                    int verbose, const CsvLoadOptions &options);
// The same with columns by name: when nColumnNames > 0 the columns are the fields of the last
// header line named by columnNames, and columns is not read. givenName, as in the exported
// forms: the name fileName was resolved from, for the message of a file that does not open
// (null: fileName itself).
void *timeTableCreateNamed(const char *fileName, const char *delimiter, int headerLines,
                           const int *columns, int nColumns, const char *const *columnNames,
                           int nColumnNames, int smoothness, int extrapolation, double startTime,
                           double shiftTime, double timeScale, int timeEvents, int verbose,
                           const char *givenName, const CsvLoadOptions &options);
void *table1DCreateNamed(const char *fileName, const char *delimiter, int headerLines,
                         const int *columns, int nColumns, const char *const *columnNames,
                         int nColumnNames, int smoothness, int extrapolation, int verbose,
                         const char *givenName, const CsvLoadOptions &options);
void *table2DCreate(const char *fileName, const char *delimiter, int headerLines, int smoothness,
                    int extrapolation, int verbose, const char *givenName,
                    const CsvLoadOptions &options);

}  // namespace zr

#endif
