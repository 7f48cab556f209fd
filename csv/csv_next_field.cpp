// SPDX-License-Identifier: BSD-3-Clause
// nextCsvField: strtok with a quotation character and with empty fields preserved. Only the tool
// and the tests cut lines this way (the queries walk fields in place), so it lives in the
// inspection archive, outside the shipped library.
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
    // The marker is the caller's delimiter string; callers only read it.
    if (end == start) return const_cast<char *>(delimiter);
    *end = '\0';
    return start;
}

}  // namespace zr
