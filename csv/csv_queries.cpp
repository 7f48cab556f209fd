// SPDX-License-Identifier: BSD-3-Clause
// The array queries: the table's size, and a rectangular block of it read as reals; on a handle,
// or on a file that one call loads, queries and releases.
#include <cstdint>
#include <cstdlib>

#include "ZR_CSVFile.h"
#include "csv_block_reader.h"
#include "csv_field_reader.h"
#include "csv_file.h"
#include "csv_lifecycle.h"
#include "host_functions.h"

namespace {

// Counted in place by the field splitter, so the size query needs no memory and cannot fail;
// create refused any table whose size an int cannot hold. file may be none.
void tableSize(const zr::CsvFile *file, int *rows, int *columns)
{
    if (rows != nullptr) *rows = 0;
    if (columns != nullptr) *columns = 0;
    if (file == nullptr || file->lines.lineCount == 0) return;
    const uint64_t fields = zr::csvFileFieldsOf(file, zr::csvLineStoreAt(&file->lines, 0));
    if (rows != nullptr) *rows = static_cast<int>(file->lines.lineCount);
    if (columns != nullptr) *columns = static_cast<int>(fields);
}

// How a block read ended: the error to raise, if any, with the numbers its text names.
enum class BlockStatus { read, startRowBelowOne, startColumnBelowOne, noArray, badField, noRow };

struct BlockOutcome {
    BlockStatus status;
    int line;    // badField and noRow: the file's row (from 1 after the header lines)
    int column;  // badField: the field (from 1)
};

// Row and column numbers are formed in 64 bits: the numbers printed with %i fit an int whenever a
// row or column that far is reached, but start + i itself may not.
int offsetNumber(int first, size_t offset)
{
    return static_cast<int>(static_cast<int64_t>(first) + static_cast<int64_t>(offset));
}

// Reads the block into values without raising. The start is checked even when file is none (a
// handle that is not live), which reads nothing. The rows that exist are read first (on several
// threads for a large block whose array is sure to hold it all); then comes the error a row-by-row
// read would have met first: a field that is missing or no number, else a row past the table.
BlockOutcome readBlock(const zr::CsvFile *file, const int start[2], double *values, size_t m,
                       size_t n)
{
    if (start == nullptr || start[0] < 1) return {BlockStatus::startRowBelowOne, 0, 0};
    if (start[1] < 1) return {BlockStatus::startColumnBelowOne, 0, 0};
    if (file == nullptr) return {BlockStatus::read, 0, 0};
    if (values == nullptr && m > 0 && n > 0) return {BlockStatus::noArray, 0, 0};
    const uint64_t first = static_cast<uint64_t>(start[0] - 1);
    const uint64_t lines = file->lines.lineCount;
    const size_t present =
        first >= lines ? 0 : (lines - first < m ? static_cast<size_t>(lines - first) : m);
    const zr::CsvBlock block{file, first, start[1], values, m, n, zr::kCsvBlockBatchElements};
    const zr::CsvBlockFailure failure =
        zr::csvBlockRead(block, present, zr::csvBlockPlanFor(block, present));
    if (failure.failed) {
        return {BlockStatus::badField, offsetNumber(start[0], failure.row),
                offsetNumber(start[1], failure.column)};
    }
    if (present < m) return {BlockStatus::noRow, offsetNumber(start[0], present), 0};
    return {BlockStatus::read, 0, 0};
}

// Raises the error of a block read that failed (and returns for one that did not). Every argument
// is the caller's, so that a one-call read raises it once its table is released.
void raiseBlockError(const BlockOutcome &outcome, size_t m, size_t n, const char *fileName)
{
    switch (outcome.status) {
    case BlockStatus::read: return;
    case BlockStatus::startRowBelowOne:
        ModelicaError("Invalid line number, must be greater than or equal to one.\n");
    case BlockStatus::startColumnBelowOne:
        ModelicaError("Invalid column number, must be greater than or equal to one.\n");
    case BlockStatus::noArray:
        ModelicaFormatError("No array given for the %lu x %lu values to read from file \"%s\"\n",
                            static_cast<unsigned long>(m), static_cast<unsigned long>(n), fileName);
    case BlockStatus::badField:
        ModelicaFormatError(
            "Error in line %i: Cannot read double value at column %i from file \"%s\"\n",
            outcome.line, outcome.column, fileName);
    case BlockStatus::noRow:
        ModelicaFormatError("Error in line %i: Cannot read line from file \"%s\"\n", outcome.line,
                            fileName);
    }
}

}  // namespace

extern "C" void ZR_getArray2DDimensionsFromCSV(void *handle, int *rows, int *columns)
{
    tableSize(zr::csvFileFind(handle), rows, columns);
}

extern "C" void ZR_getDoubleArray2DFromCSV(void *handle, const int start[2], double *values,
                                           size_t m, size_t n)
{
    const zr::CsvFile *file = zr::csvFileFind(handle);
    const BlockOutcome outcome = readBlock(file, start, values, m, n);
    // A failed read always had a table, except for a bad start, whose texts name no file.
    raiseBlockError(outcome, m, n, file != nullptr ? file->fileName : "");
}

void zr::csvReadDimensions(const char *fileName, const char *delimiter, const char *quotation,
                           int headerLines, int *rows, int *columns, const CsvLoadOptions &options)
{
    zr::CsvFile *file = zr::csvLoadFile(fileName, delimiter, quotation, headerLines, 0, options);
    tableSize(file, rows, columns);
    zr::csvFileRelease(file);
}

void zr::csvReadBlock(const char *fileName, const char *delimiter, const char *quotation,
                      int headerLines, const int start[2], double *values, size_t m, size_t n,
                      const CsvLoadOptions &options)
{
    zr::CsvFile *file = zr::csvLoadFile(fileName, delimiter, quotation, headerLines, 0, options);
    const BlockOutcome outcome = readBlock(file, start, values, m, n);
    zr::csvFileRelease(file);
    raiseBlockError(outcome, m, n, zr::orEmpty(fileName));
}

extern "C" void ZR_readArray2DDimensionsFromCSV(const char *fileName, const char *delimiter,
                                                const char *quotation, int headerLines, int *rows,
                                                int *columns)
{
    zr::csvReadDimensions(fileName, delimiter, quotation, headerLines, rows, columns,
                          zr::kCsvLoadDefaults);
}

extern "C" void ZR_readDoubleArray2DFromCSV(const char *fileName, const char *delimiter,
                                            const char *quotation, int headerLines,
                                            const int start[2], double *values, size_t m, size_t n)
{
    zr::csvReadBlock(fileName, delimiter, quotation, headerLines, start, values, m, n,
                     zr::kCsvLoadDefaults);
}
