// SPDX-License-Identifier: BSD-3-Clause
// Private header for the command-line tool and the tests: a loaded table's stored lines and their
// fields, cut as the queries cut them. Its functions go into the archive zr_csv_inspection, which
// the shipped library leaves out, so that tools reach the CSV library's internals this way only.
#ifndef ZR_CSV_INSPECTION_H
#define ZR_CSV_INSPECTION_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// Where splitting goes on: the start of the following field, or none when the line is used up.
// A call with text given does not read it.
struct FieldCursor {
    char *next;
};

// Returns the next field of a line, like strtok but keeping empty fields and honouring quotes.
// With text given, splitting starts there; with none it goes on at cursor->next, and the result is
// none when that is none. Only delimiter[0] splits, where csvSplitterFieldEnd ends a field (a NUL
// quotation switches quoting off, and a quotation equal to the delimiter hides every delimiter).
// A field is ended by writing a NUL over its delimiter; quotation characters stay in the field. An
// empty field before a delimiter is returned as the delimiter string itself, a marker the caller
// must not write into; an empty field at the end of the line is the empty string.
char *nextCsvField(char *text, const char *delimiter, char quotation, FieldCursor *cursor);

// The stored line of row (from 0, header lines left out) of a live handle made by ZR_createCSV:
// the line as the queries read it, right-trimmed. None when the handle is not live or the table
// has no such row. Throws std::bad_alloc when the copy cannot be made.
std::optional<std::string> csvInspectStoredLine(void *handle, uint64_t row);

// The fields of line as nextCsvField cuts them, an empty field as the empty string, quotation
// characters kept. Throws std::bad_alloc.
std::vector<std::string> csvInspectFields(const std::string &line, char delimiter, char quotation);

}  // namespace zr

#endif
