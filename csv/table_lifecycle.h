// SPDX-License-Identifier: BSD-3-Clause
// Private header: ZR_createTimeTable, ZR_createTable1D and ZR_createTable2D with the CSV library's
// loading options in place of kCsvLoadDefaults, so that the tests and the fuzzer reach the
// limits and the reading in pieces with small files. The exported functions call these.
#ifndef ZR_TABLE_LIFECYCLE_H
#define ZR_TABLE_LIFECYCLE_H

#include "csv_loading.h"

namespace zr {

void *timeTableCreate(const CsvLoadOptions &load, const char *fileName, const char *delimiter,
                      int headerLines, const int *columns, int nColumns, int smoothness,
                      int extrapolation, double startTime, double shiftTime, double timeScale,
                      int timeEvents, int verbose);
void *table1DCreate(const CsvLoadOptions &load, const char *fileName, const char *delimiter,
                    int headerLines, const int *columns, int nColumns, int smoothness,
                    int extrapolation, int verbose);
void *table2DCreate(const CsvLoadOptions &load, const char *fileName, const char *delimiter,
                    int headerLines, int smoothness, int extrapolation, int verbose);

}  // namespace zr

#endif
