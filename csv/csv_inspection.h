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

// A copy of row row (counted from 0 after the header lines) of a live CSV handle, as it is stored:
// right-trimmed, the text every block read sees. None for a handle that is not live or a row past
// the table's end. Throws std::bad_alloc when the copy cannot be made.
std::optional<std::string> csvInspectStoredLine(void *handle, uint64_t row);

// Every field of line as the block reads cut it (csvSplitterFieldEnd), empty ones included and
// quotation characters kept. Throws std::bad_alloc.
std::vector<std::string> csvInspectFields(const std::string &line, char delimiter, char quotation);

// Whether a block read takes field (as csvInspectFields returns it) as a number: an empty field
// reads as 0, quotation characters around the field are dropped first.
bool csvInspectReadsAsNumber(const std::string &field, char quotation);

// The value a block read takes field for (csvInspectFields' form); none when it is no number.
std::optional<double> csvInspectNumber(const std::string &field, char quotation);

// The hint for a row of the file that did not read (csv_mending.h), in the tool's words: line
// and field from 1 (field 0 for a fault of the row's fields). "" when there is none. Throws
// std::bad_alloc.
std::string csvInspectMendingHint(const char *path, char delimiter, char quotation, int headerLines,
                                  uint64_t line, uint64_t field, bool nulByte);

}  // namespace zr

#endif
