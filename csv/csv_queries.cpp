// The array queries: the table's size, and a rectangular block of it read as reals.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "csv_field_splitter.h"
#include "csv_file.h"
#include "handle_registry.h"
#include "modelica_host.h"

namespace {

const zr::CsvLine *lineAt(const zr::CsvFile *file, uint64_t index)
{
    return static_cast<const zr::CsvLine *>(zr::recordArrayAt(file->lines, index));
}

// Reads one field as a real into *value. False when it is not a number from its first to its
// last character; *value is 0 then. Writes into the field when it is quoted.
bool convertField(const zr::CsvFile *file, char *field, double *value)
{
    // The empty-field marker is the delimiter string; no other field starts with the delimiter.
    if (field[0] == file->delimiter[0]) {
        *value = 0.0;
        return true;
    }
    const size_t length = strlen(field);
    if (length > 0 && field[0] == file->quotation && field[length - 1] == file->quotation) {
        field[0] = ' ';
        field[length - 1] = '\0';  // for a lone quotation character this wins: the field is empty
    }
    char *end = nullptr;
    *value = zr::strtodC(field, &end, file->numericLocale);
    if (*end == '\0') return true;
    *value = 0.0;
    return false;
}

}  // namespace

extern "C" void ZR_getArray2DDimensionsFromCSV(void *handle, int *rows, int *columns)
{
    if (rows != nullptr) *rows = 0;
    if (columns != nullptr) *columns = 0;
    const auto *file = static_cast<const zr::CsvFile *>(zr::registryContains(handle));
    if (file == nullptr || file->lines->count == 0) return;
    char *copy = strdup(lineAt(file, 0)->text);
    if (copy == nullptr) return;
    uint64_t fields = 0;
    zr::FieldCursor cursor{nullptr};
    for (char *field = zr::nextCsvField(copy, file->delimiter, file->quotation, &cursor);
         field != nullptr; field = zr::nextCsvField(nullptr, file->delimiter, file->quotation, &cursor)) {
        ++fields;
    }
    free(copy);
    if (rows != nullptr) *rows = static_cast<int>(file->lines->count);
    if (columns != nullptr) *columns = static_cast<int>(fields);
}

// Row and column numbers are formed in 64 bits: the numbers printed with %i fit an int whenever a
// row or column that far is reached, but start + i itself may not.
extern "C" void ZR_getDoubleArray2DFromCSV(void *handle, int start[2], double *values, size_t m,
                                           size_t n)
{
    const auto *file = static_cast<const zr::CsvFile *>(zr::registryContains(handle));
    if (start[0] < 1) ModelicaError("Invalid line number, must be greater than or equal to one.\n");
    if (start[1] < 1) ModelicaError("Invalid column number, must be greater than or equal to one.\n");
    if (file == nullptr) return;
    const char *delimiter = file->delimiter;
    const char quotation = file->quotation;
    for (size_t i = 0; i < m; ++i) {
        const uint64_t index = static_cast<uint64_t>(start[0] - 1) + i;
        const auto lineNumber = static_cast<int>(static_cast<int64_t>(start[0]) + static_cast<int64_t>(i));
        if (index >= file->lines->count) {
            ModelicaFormatError("Error in line %i: Cannot read line from file \"%s\"\n", lineNumber,
                                file->fileName);
        }
        char *copy = strdup(lineAt(file, index)->text);
        if (copy == nullptr) ModelicaError("Memory allocation error\n");
        zr::FieldCursor cursor{nullptr};
        char *field = zr::nextCsvField(copy, delimiter, quotation, &cursor);
        // Stepping stops with the line, so a far start column costs no more than the line's fields.
        for (int skipped = 1; skipped < start[1] && field != nullptr; ++skipped) {
            field = zr::nextCsvField(nullptr, delimiter, quotation, &cursor);
        }
        for (size_t j = 0; j < n; ++j) {
            const bool converted = field != nullptr && convertField(file, field, &values[i * n + j]);
            if (!converted) {
                free(copy);
                const auto columnNumber =
                    static_cast<int>(static_cast<int64_t>(start[1]) + static_cast<int64_t>(j));
                ModelicaFormatError(
                    "Error in line %i: Cannot read double value at column %i from file \"%s\"\n",
                    lineNumber, columnNumber, file->fileName);
            }
            field = zr::nextCsvField(nullptr, delimiter, quotation, &cursor);
        }
        free(copy);
    }
}
