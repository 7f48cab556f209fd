// SPDX-License-Identifier: BSD-3-Clause
// Private header: a CSV field read as a real, exactly as glibc's strtod reads it in the "C" locale
// (on every platform), and faster where that is safe.
#ifndef ZR_CSV_NUMBER_H
#define ZR_CSV_NUMBER_H

#include <cstddef>

namespace zr {

enum class CsvNumberStatus { converted, notANumber };

// Whether the fast reader may be used for a table with this delimiter and quotation: neither of
// them can occur in the decimal numbers it reads, and the rounding mode is round-to-nearest.
bool csvNumberFastAllowed(char delimiter, char quotation);

// Reads up to count fields that start at text (a stored line, whose block's padding lets the
// reader look eight bytes ahead) into values, as long as each is a decimal number of at most 19
// digits that ends at the delimiter or at the line's NUL and that the fast reader can vouch for
// (not too close to a tie to call from 19 digits, finite). It stops before the first field that is
// not, and after the one that ends the line: that field is then for the general conversion. Each
// value has the bits strtod gives. *read is the number of fields read; returns where the last of
// them stopped (its delimiter or the NUL), or none when none was read. Only for a delimiter for
// which csvNumberFastAllowed holds.
const char *csvNumberReadRun(const char *text, char delimiter, double *values, size_t count,
                             size_t *read);

// Reads up to rows consecutive stored lines from line, each a row of columns (at least 1) fields
// that csvNumberReadRun reads in one go, into values, row after row; fields after the first
// columns ones are skipped. Stops before the first line that is no such row (a field the fast
// reader does not take, too few fields) and leaves it for the general way. *read is the number of
// rows read; returns the start of the line after them.
const char *csvNumberReadRows(const char *line, char delimiter, double *values, size_t columns,
                              size_t rows, size_t *read);

// Converts the whole field [begin, end) with the exact reader (real_reader.h), in place, after the
// quotation rule: a field that begins and ends with the quotation character is read with its first
// character made a blank and its last one dropped (a lone quotation character leaves the empty
// field). notANumber when the reader stops before the end of the field (value is then 0). Needs no
// memory and no locale.
CsvNumberStatus csvNumberConvertField(const char *begin, const char *end, char quotation,
                                      double *value);

}  // namespace zr

#endif
