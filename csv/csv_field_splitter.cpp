// SPDX-License-Identifier: BSD-3-Clause
// The field splitter: strtok with a quotation character and with empty fields preserved.
#include "csv_field_splitter.h"

namespace zr {

const char *csvSplitterFieldEnd(const char *field, char delimiter, char quotation)
{
    bool quoted = false;  // never carried over from one field to the next
    const char *at = field;
    for (; *at != '\0'; ++at) {
        // The quotation test comes first, so a quotation equal to the delimiter never ends a field.
        if (quotation != '\0' && *at == quotation) {
            quoted = !quoted;
        } else if (*at == delimiter && !quoted) {
            break;
        }
    }
    return at;
}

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
