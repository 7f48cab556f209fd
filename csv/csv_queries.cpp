// SPDX-License-Identifier: BSD-3-Clause
// The array queries: the table's size, and a rectangular block of it read as reals.
#include <cstdint>
#include <cstdlib>

#include "ZR_CSVFile.h"
#include "csv_block_reader.h"
#include "csv_field_reader.h"
#include "csv_file.h"
#include "handle_registry.h"
#include "host_functions.h"

// Counted in place by the walker that block reads use, so the size query needs no memory and
// cannot fail; create refused any table whose size an int cannot hold.
extern "C" void ZR_getArray2DDimensionsFromCSV(void *handle, int *rows, int *columns)
{
    if (rows != nullptr) *rows = 0;
    if (columns != nullptr) *columns = 0;
    const auto *file = static_cast<const zr::CsvFile *>(zr::registryFind(handle));
    if (file == nullptr || file->lines.lineCount == 0) return;
    const uint64_t fields = zr::csvFieldReaderCount(file, zr::csvLineStoreAt(&file->lines, 0));
    if (rows != nullptr) *rows = static_cast<int>(file->lines.lineCount);
    if (columns != nullptr) *columns = static_cast<int>(fields);
}

// Row and column numbers are formed in 64 bits: the numbers printed with %i fit an int whenever a
// row or column that far is reached, but start + i itself may not. The rows that exist are read
// first (on several threads for a large block whose array is sure to hold it all); then the error
// a row-by-row read would have met first is raised: a field that is missing or no number, else a
// row past the table.
extern "C" void ZR_getDoubleArray2DFromCSV(void *handle, const int start[2], double *values,
                                           size_t m, size_t n)
{
    const auto *file = static_cast<const zr::CsvFile *>(zr::registryFind(handle));
    if (start == nullptr || start[0] < 1)
        ModelicaError("Invalid line number, must be greater than or equal to one.\n");
    if (start[1] < 1)
        ModelicaError("Invalid column number, must be greater than or equal to one.\n");
    if (file == nullptr) return;
    if (values == nullptr && m > 0 && n > 0) {
        ModelicaFormatError("No array given for the %lu x %lu values to read from file \"%s\"\n",
                            static_cast<unsigned long>(m), static_cast<unsigned long>(n),
                            file->fileName);
    }
    const uint64_t first = static_cast<uint64_t>(start[0] - 1);
    const uint64_t lines = file->lines.lineCount;
    const size_t present =
        first >= lines ? 0 : (lines - first < m ? static_cast<size_t>(lines - first) : m);
    const zr::CsvBlock block{file, first, start[1], values, m, n};
    const zr::CsvBlockFailure failure =
        zr::csvBlockRead(block, present, zr::csvBlockThreads(block, present));
    if (failure.failed) {
        ModelicaFormatError(
            "Error in line %i: Cannot read double value at column %i from file \"%s\"\n",
            static_cast<int>(static_cast<int64_t>(start[0]) + static_cast<int64_t>(failure.row)),
            static_cast<int>(static_cast<int64_t>(start[1]) + static_cast<int64_t>(failure.column)),
            file->fileName);
    }
    if (present < m) {
        ModelicaFormatError(
            "Error in line %i: Cannot read line from file \"%s\"\n",
            static_cast<int>(static_cast<int64_t>(start[0]) + static_cast<int64_t>(present)),
            file->fileName);
    }
}
