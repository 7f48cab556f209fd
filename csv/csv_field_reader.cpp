// SPDX-License-Identifier: BSD-3-Clause
// Reading the fields of a stored line in place: the fast reader for plain numbers, strtod for the
// rest.
#include "csv_field_reader.h"

#include <cstring>

#include "checks.h"
#include "csv_field_splitter.h"

namespace zr {
namespace {

// Moves the reader past a field that ends at end (its delimiter or the line's NUL).
void endFieldAt(CsvFieldReader *reader, const char *end)
{
    if (*end == '\0') {
        reader->next = nullptr;
        reader->lineEnd = end;
    } else {
        reader->next = end + 1;
    }
}

}  // namespace

CsvFieldReader csvFieldReaderFor(const CsvFile *file)
{
    const char delimiter = file->delimiter[0];
    const bool delimiterEnds = csvSplitterDelimiterEndsField(delimiter, file->quotation);
    // The fast reader stops at the first character that no number holds and takes a delimiter
    // there for the end of the field, which needs delimiters to end fields.
    const bool fastNumbers = delimiterEnds && csvNumberFastAllowed(delimiter, file->quotation);
    return {file, nullptr, nullptr, fastNumbers};
}

void csvFieldReaderStartLine(CsvFieldReader *reader, const char *line)
{
    reader->next = line;
    reader->lineEnd = nullptr;
}

void csvFieldReaderSkip(CsvFieldReader *reader)
{
    ZR_EXPECTS(reader->next != nullptr);
    endFieldAt(reader, csvSplitterFieldEnd(reader->next, reader->file->delimiter[0],
                                           reader->file->quotation));
}

CsvNumberStatus csvFieldReaderRead(CsvFieldReader *reader, double *value)
{
    ZR_EXPECTS(reader->next != nullptr);
    const char *field = reader->next;
    const char delimiter = reader->file->delimiter[0];
    // A field that begins with the delimiter character reads as empty, even where the delimiter is
    // also the quotation and so did not end the field before it.
    const bool empty = *field == delimiter;
    if (reader->fastNumbers && !empty) {
        // A number stops at the line's NUL at the latest, which no number holds.
        const char *stop = csvNumberReadFast(field, value);
        // Neither delimiter nor quotation can be part of the number read, so when it ends at a
        // delimiter or at the end of the line it was the whole field.
        if (stop != nullptr && stop != field && (*stop == '\0' || *stop == delimiter)) {
            endFieldAt(reader, stop);
            return CsvNumberStatus::converted;
        }
    }
    const char *end = csvSplitterFieldEnd(field, delimiter, reader->file->quotation);
    endFieldAt(reader, end);
    if (empty) {
        *value = 0.0;
        return CsvNumberStatus::converted;
    }
    return csvNumberConvertField(field, end, reader->file->quotation, value);
}

const char *csvFieldReaderNextLine(const CsvFieldReader &reader, const char *line)
{
    return csvLineStoreAfter(reader.lineEnd != nullptr ? reader.lineEnd : line + strlen(line));
}

uint64_t csvFieldReaderCount(const CsvFile *file, const char *line)
{
    CsvFieldReader reader = csvFieldReaderFor(file);
    csvFieldReaderStartLine(&reader, line);
    uint64_t fields = 0;
    for (; reader.next != nullptr; ++fields) csvFieldReaderSkip(&reader);
    return fields;
}

}  // namespace zr
