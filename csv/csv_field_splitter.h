// SPDX-License-Identifier: BSD-3-Clause
// Private header: where a field of a line ends, the quotation rule that every field walker follows.
#ifndef ZR_CSV_FIELD_SPLITTER_H
#define ZR_CSV_FIELD_SPLITTER_H

#include <cstdint>

namespace zr {

// Where the field that starts at field ends: at the first delimiter character outside quotation
// characters (quotation flips at each one, starting outside), or at the line's NUL. A NUL
// quotation switches quoting off; a quotation equal to the delimiter hides every delimiter.
// Reads only; the one rule that the queries' field walker, the field count and the tool's field
// listing (csv_inspection.h) follow.
const char *csvSplitterFieldEnd(const char *field, char delimiter, char quotation);

// The number of fields of line as csvSplitterFieldEnd cuts them: at least 1.
uint64_t csvSplitterCountFields(const char *line, char delimiter, char quotation);

// Whether a delimiter character met outside quotation characters ends the field, as
// csvSplitterFieldEnd decides: always, except when the quotation is the delimiter itself, which
// then only flips quoting. A shortcut that takes "stopped at the delimiter" for "the field ended"
// asks this first; the answer holds for a whole table, so callers compute it once per handle.
constexpr bool csvSplitterDelimiterEndsField(char delimiter, char quotation)
{
    return quotation == '\0' || delimiter != quotation;
}

}  // namespace zr

#endif
