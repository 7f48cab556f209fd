// SPDX-License-Identifier: BSD-3-Clause
// Private header: lets the zrfile tool and the tests look into a loaded CSV table (one stored line,
// that line cut into fields by the library's own splitter, and whether a field reads as a number)
// without touching its structures.
// Built into the zr_csv_inspection archive; the shipped CSV library does not contain it.
#ifndef ZR_CSV_INSPECTION_H
#define ZR_CSV_INSPECTION_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// nextCsvField's place in a line between calls: the start of the field after the one returned
// last, or none after the line's last field. A call that passes a new line sets it afresh.
struct FieldCursor {
    char *next;
};

// Cuts a line into fields in place, one a call: pass the line to get its first field, then none
// for each next one, until none comes back. A field ends at delimiter[0] wherever
// csvSplitterFieldEnd ends it (so quoting works as in the block reads) and keeps its quotation
// characters; a NUL is written over the delimiter after it. Empty fields come back instead of
// being skipped as strtok skips them: one before a delimiter as the delimiter string itself, which
// the caller must only read (its first character tells it apart), one at the line's end as "".
char *nextCsvField(char *text, const char *delimiter, char quotation, FieldCursor *cursor);

// A copy of row row (counted from 0 after the header lines) of a live CSV handle, as it is stored:
// right-trimmed, the text every block read sees. None for a handle that is not live or a row past
// the table's end. Throws std::bad_alloc when the copy cannot be made.
std::optional<std::string> csvInspectStoredLine(void *handle, uint64_t row);

// Every field of line, cut by nextCsvField on a copy, each empty one as "" and quotation characters
// kept. Throws std::bad_alloc.
std::vector<std::string> csvInspectFields(const std::string &line, char delimiter, char quotation);

// Whether a block read takes field (as csvInspectFields returns it) as a number: an empty field
// reads as 0, quotation characters around the field are dropped first.
bool csvInspectReadsAsNumber(const std::string &field, char quotation);

}  // namespace zr

#endif
