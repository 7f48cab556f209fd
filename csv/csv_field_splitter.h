// SPDX-License-Identifier: BSD-3-Clause
// Private header: cuts a line into fields, one per call, with quoting and empty fields kept.
#ifndef ZR_CSV_FIELD_SPLITTER_H
#define ZR_CSV_FIELD_SPLITTER_H

namespace zr {

// Where splitting goes on: the start of the following field, or none when the line is used up.
// A call with text given does not read it.
struct FieldCursor {
    char *next;
};

// Where the field that starts at field ends: at the first delimiter character outside quotation
// characters (quotation flips at each one, starting outside), or at the line's NUL. A NUL
// quotation switches quoting off; a quotation equal to the delimiter hides every delimiter.
// Reads only; the one rule that both splitting functions follow.
const char *csvSplitterFieldEnd(const char *field, char delimiter, char quotation);

// Whether a delimiter character met outside quotation characters ends the field, as
// csvSplitterFieldEnd decides: always, except when the quotation is the delimiter itself, which
// then only flips quoting. A shortcut that takes "stopped at the delimiter" for "the field ended"
// asks this first; the answer holds for a whole table, so callers compute it once per handle.
constexpr bool csvSplitterDelimiterEndsField(char delimiter, char quotation)
{
    return quotation == '\0' || delimiter != quotation;
}

// Returns the next field of a line, like strtok but keeping empty fields and honouring quotes.
// With text given, splitting starts there; with none it goes on at cursor->next, and the result is
// none when that is none. Only delimiter[0] splits; between two quotation characters it does not
// (a NUL quotation switches quoting off, and a quotation equal to the delimiter hides every
// delimiter). A field is ended by writing a NUL over its delimiter; quotation characters stay in
// the field. An empty field before a delimiter is returned as the delimiter string itself, a
// marker the caller must not write into; an empty field at the end of the line is the empty string.
char *nextCsvField(char *text, const char *delimiter, char quotation, FieldCursor *cursor);

}  // namespace zr

#endif
