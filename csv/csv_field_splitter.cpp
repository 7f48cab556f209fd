// The field splitter: strtok with a quotation character and with empty fields preserved.
#include "csv_field_splitter.h"

namespace zr {

char *nextCsvField(char *text, const char *delimiter, char quotation, FieldCursor *cursor)
{
    char *start = text != nullptr ? text : cursor->next;
    if (start == nullptr) return nullptr;
    const char separator = delimiter[0];
    bool quoted = false;  // never carried over from one field to the next
    for (char *at = start; *at != '\0'; ++at) {
        // The quotation test comes first, so a quotation equal to the delimiter never ends a field.
        if (quotation != '\0' && *at == quotation) {
            quoted = !quoted;
        } else if (*at == separator && !quoted) {
            cursor->next = at + 1;
            // The marker is the caller's delimiter string; callers only read it.
            if (at == start) return const_cast<char *>(delimiter);
            *at = '\0';
            return start;
        }
    }
    cursor->next = nullptr;
    return start;
}

}  // namespace zr
