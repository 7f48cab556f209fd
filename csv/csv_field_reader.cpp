// SPDX-License-Identifier: BSD-3-Clause
// Reading the fields of a stored line in place: the fast reader for runs of plain numbers, the
// exact reader for the rest.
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
    const char *end = csvSplitterFieldEnd(field, delimiter, reader->file->quotation);
    endFieldAt(reader, end);
    if (empty) {
        *value = 0.0;
        return CsvNumberStatus::converted;
    }
    return csvNumberConvertField(field, end, reader->file->quotation, value);
}

size_t csvFieldReaderReadPlain(CsvFieldReader *reader, double *values, size_t count)
{
    if (!reader->fastNumbers || reader->next == nullptr) return 0;
    ZR_EXPECTS(csvLineStoreHoldsPadded(&reader->file->lines, reader->next));
    size_t read = 0;
    // A field that begins with the delimiter is no number, so the run stops before it, as it must
    // (such a field reads as 0 the general way).
    const char *stop =
        csvNumberReadRun(reader->next, reader->file->delimiter[0], values, count, &read);
    if (read > 0) endFieldAt(reader, stop);
    return read;
}

const char *csvFieldReaderReadRows(const CsvFieldReader &reader, const char *line, double *values,
                                   size_t columns, size_t rows, size_t *read)
{
    ZR_EXPECTS(columns >= 1);  // a row of no columns would be read without moving on
    if (!reader.fastNumbers) {
        *read = 0;
        return line;
    }
    ZR_EXPECTS(csvLineStoreHoldsPadded(&reader.file->lines, line));
    return csvNumberReadRows(line, reader.file->delimiter[0], values, columns, rows, read);
}

const char *csvFieldReaderNextLine(const CsvFieldReader &reader, const char *line)
{
    return csvLineStoreAfter(reader.lineEnd != nullptr ? reader.lineEnd : line + strlen(line));
}

}  // namespace zr
