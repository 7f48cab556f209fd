// SPDX-License-Identifier: BSD-3-Clause
// Private header: a CSV field read as a real, exactly as glibc's strtod reads it in the "C" locale
// (on every platform), and faster where that is safe.
#ifndef ZR_CSV_NUMBER_H
#define ZR_CSV_NUMBER_H

namespace zr {

enum class CsvNumberStatus { converted, notANumber };

// Whether the fast reader may be used for a table with this delimiter and quotation: neither of
// them can occur in the decimal numbers it reads, and the rounding mode is round-to-nearest.
bool csvNumberFastAllowed(char delimiter, char quotation);

// Reads a decimal number of at most 19 digits that starts at text (a stored line, whose block's
// padding lets it look eight bytes ahead), as far as it goes. Returns where it stopped, or none
// when it read nothing it can vouch for (no number, more digits, a value too close to a tie to
// call, a value that is not finite): the caller then takes the field the general way. Reads only
// what strtod would read the same, to the same bits.
const char *csvNumberReadFast(const char *text, double *value);

// Converts the whole field [begin, end) with the exact reader (real_reader.h), in place, after the
// quotation rule: a field that begins and ends with the quotation character is read with its first
// character made a blank and its last one dropped (a lone quotation character leaves the empty
// field). notANumber when the reader stops before the end of the field (value is then 0). Needs no
// memory and no locale.
CsvNumberStatus csvNumberConvertField(const char *begin, const char *end, char quotation,
                                      double *value);

}  // namespace zr

#endif
