// SPDX-License-Identifier: BSD-3-Clause
// Private header: walks the fields of one stored line in place, reading them as reals; the one
// walker the block reads use.
#ifndef ZR_CSV_FIELD_READER_H
#define ZR_CSV_FIELD_READER_H

#include <cstdint>

#include "csv_file.h"
#include "csv_number.h"

namespace zr {

// Reading state for one line; nothing is written into the line.
struct CsvFieldReader {
    const CsvFile *file;
    const char *next;     // where the next field starts, or none when the line is used up
    const char *lineEnd;  // the line's NUL once a field reached it, else none
    bool fastNumbers;     // plain decimal fields may be read by the fast reader
};

// A reader for the fields of file's stored lines. Fast numbers are used where they read exactly
// what the general conversion reads and where a delimiter always ends a field.
CsvFieldReader csvFieldReaderFor(const CsvFile *file);

// Starts reading the line at line.
void csvFieldReaderStartLine(CsvFieldReader *reader, const char *line);

// Steps over the next field. reader->next must not be none.
void csvFieldReaderSkip(CsvFieldReader *reader);

// Reads the next field as a real, as strtod bound to the "C" locale reads the whole field after
// the quotation rule. A field that begins with the delimiter character, or the empty end of a
// line, is 0. reader->next must not be none.
CsvNumberStatus csvFieldReaderRead(CsvFieldReader *reader, double *value);

// Reads the next fields, up to count, into values as far as they are plain decimal numbers the
// fast reader can vouch for: the values csvFieldReaderRead gives them. Returns how many it read;
// 0 when the fast reader is not used for the file or the line is used up. Callers read the field
// it stopped before, if they need it, with csvFieldReaderRead.
size_t csvFieldReaderReadPlain(CsvFieldReader *reader, double *values, size_t count);

// Reads whole rows of plain numbers from line on, as csvNumberReadRows does, where the fast reader
// is used for the file; each row's fields from the first, columns (at least 1) of them. *read is
// the number of rows read (0 without the fast reader); returns the line after them.
const char *csvFieldReaderReadRows(const CsvFieldReader &reader, const char *line, double *values,
                                   size_t columns, size_t rows, size_t *read);

// The start of the stored line after the one reader read last (which must not be the last line).
const char *csvFieldReaderNextLine(const CsvFieldReader &reader, const char *line);

}  // namespace zr

#endif
