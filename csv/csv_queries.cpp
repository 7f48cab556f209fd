// The array queries: the table's size, and a rectangular block of it read as reals.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "csv_field_splitter.h"
#include "csv_field_reader.h"
#include "csv_file.h"
#include "handle_registry.h"
#include "modelica_host.h"

namespace {

constexpr const char *kMemoryError = "Memory allocation error\n";

}  // namespace

extern "C" void ZR_getArray2DDimensionsFromCSV(void *handle, int *rows, int *columns)
{
    if (rows != nullptr) *rows = 0;
    if (columns != nullptr) *columns = 0;
    const auto *file = static_cast<const zr::CsvFile *>(zr::registryContains(handle));
    if (file == nullptr || file->lineCount == 0) return;
    char *copy = strdup(zr::csvLineText(file, 0));
    if (copy == nullptr) return;
    uint64_t fields = 0;
    zr::FieldCursor cursor{nullptr};
    for (char *field = zr::nextCsvField(copy, file->delimiter, file->quotation, &cursor);
         field != nullptr; field = zr::nextCsvField(nullptr, file->delimiter, file->quotation, &cursor)) {
        ++fields;
    }
    free(copy);
    if (rows != nullptr) *rows = static_cast<int>(file->lineCount);
    if (columns != nullptr) *columns = static_cast<int>(fields);
}

// Row and column numbers are formed in 64 bits: the numbers printed with %i fit an int whenever a
// row or column that far is reached, but start + i itself may not.
extern "C" void ZR_getDoubleArray2DFromCSV(void *handle, const int start[2], double *values,
                                           size_t m, size_t n)
{
    const auto *file = static_cast<const zr::CsvFile *>(zr::registryContains(handle));
    if (start[0] < 1) ModelicaError("Invalid line number, must be greater than or equal to one.\n");
    if (start[1] < 1) ModelicaError("Invalid column number, must be greater than or equal to one.\n");
    if (file == nullptr) return;
    const uint64_t first = static_cast<uint64_t>(start[0] - 1);
    zr::CsvFieldReader reader = zr::csvFieldReader(file);
    const char *line = nullptr;
    for (size_t i = 0; i < m; ++i) {
        const uint64_t index = first + i;
        const auto lineNumber = static_cast<int>(static_cast<int64_t>(start[0]) + static_cast<int64_t>(i));
        if (index >= file->lineCount) {
            ModelicaFormatError("Error in line %i: Cannot read line from file \"%s\"\n", lineNumber,
                                file->fileName);
        }
        line = i == 0 ? zr::csvLineText(file, index) : zr::csvFollowingLine(reader, line);
        zr::csvStartLine(&reader, line);
        // Stepping stops with the line, so a far start column costs no more than the line's fields.
        for (int skipped = 1; skipped < start[1] && reader.next != nullptr; ++skipped) zr::csvSkipField(&reader);
        double *row = values + i * n;
        for (size_t j = 0; j < n; ++j) {
            const zr::CsvNumberStatus status =
                reader.next != nullptr ? zr::csvReadField(&reader, &row[j]) : zr::CsvNumberStatus::notANumber;
            if (status == zr::CsvNumberStatus::converted) continue;
            if (status == zr::CsvNumberStatus::outOfMemory) ModelicaError(kMemoryError);
            const auto columnNumber = static_cast<int>(static_cast<int64_t>(start[1]) + static_cast<int64_t>(j));
            ModelicaFormatError("Error in line %i: Cannot read double value at column %i from file \"%s\"\n",
                                lineNumber, columnNumber, file->fileName);
        }
    }
}
