// SPDX-License-Identifier: BSD-3-Clause
// The end of a field: the first delimiter outside quotation characters.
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

uint64_t csvSplitterCountFields(const char *line, char delimiter, char quotation)
{
    uint64_t fields = 1;
    for (const char *end = csvSplitterFieldEnd(line, delimiter, quotation); *end != '\0';
         end = csvSplitterFieldEnd(end + 1, delimiter, quotation)) {
        ++fields;
    }
    return fields;
}

}  // namespace zr
