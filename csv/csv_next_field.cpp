// SPDX-License-Identifier: BSD-3-Clause
// nextCsvField: a strtok that honours a quotation character and returns empty fields. Only the
// zrfile tool and the tests cut lines this way (block reads walk a line's fields without writing
// into it), so it is built into the inspection archive, not the shipped library.
#include "csv_field_splitter.h"
#include "csv_inspection.h"

namespace zr {

char *nextCsvField(char *text, const char *delimiter, char quotation, FieldCursor *cursor)
{
    char *start = text != nullptr ? text : cursor->next;
    if (start == nullptr) return nullptr;
    char *end = const_cast<char *>(csvSplitterFieldEnd(start, delimiter[0], quotation));
    if (*end == '\0') {
        cursor->next = nullptr;
        return start;
    }
    cursor->next = end + 1;
    // An empty field comes back as the caller's delimiter string, which callers only read.
    if (end == start) return const_cast<char *>(delimiter);
    *end = '\0';
    return start;
}

}  // namespace zr
