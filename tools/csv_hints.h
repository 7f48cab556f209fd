// SPDX-License-Identifier: BSD-3-Clause
// Explanations after a CSV library error: what the field and its line hold, and the likely cause.
#ifndef ZRFILE_CSV_HINTS_H
#define ZRFILE_CSV_HINTS_H

#include <string>

namespace zrfile {

// How the table was loaded: the arguments of ZR_createCSV and the handle it returned.
struct CsvTable {
    void *handle;
    const char *path;       // the file the library read
    std::string delimiter;  // one character
    std::string quotation;  // one character
    int headerLines;
    int rows;     // the table's size
    int columns;  // fields of the first row
};

// After a block read that failed: the first row and column that fail, by reading the rows
// firstRow .. firstRow + rowCount - 1 from firstColumn quietly again, and hints for that field.
// Prints nothing when no stored row fails (a row beyond the table is not a field's fault).
void explainFailedRead(const CsvTable &table, int firstRow, size_t rowCount, int firstColumn,
                       size_t columnCount);

// After loading: a hint when the first row lost empty fields at its end to the trimming of
// trailing white space (a tab delimiter), since its fields give the table's columns.
void explainFirstRow(const CsvTable &table);

// After header lines were skipped: a hint when the last of them reads as a row of numbers, which
// suggests that one header line too many was counted.
void explainHeaderLines(const char *path, const std::string &delimiter,
                        const std::string &quotation, int headerLines);

// After ZR_createCSV failed: what the file holds, when too many header lines were asked for.
void explainFailedLoad(const char *path, int headerLines);

}  // namespace zrfile

#endif
