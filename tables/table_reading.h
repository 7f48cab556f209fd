// SPDX-License-Identifier: BSD-3-Clause
// Private header: a CSV file read straight into a matrix of reals for the table blocks, a line at a
// time through the line reader, so that the text is never held whole beside the reals.
#ifndef ZR_TABLE_READING_H
#define ZR_TABLE_READING_H

#include <cstdio>

#include "csv_loading.h"
#include "table_matrix.h"

namespace zr {

// Reads stream (open, at its start) by plan into matrix, under the loading options of the CSV
// library: its line length limit, and the bytes that repay a thread (the rows after the first go
// in pieces on the threads those make worth it). A UTF-8 byte order mark that starts the file is
// skipped. On any status but read nothing stays allocated and matrix is all none.
TableReadResult tableRead(FILE *stream, const TableReadPlan &plan, const CsvLoadOptions &options,
                          TableMatrix *matrix);

}  // namespace zr

#endif
