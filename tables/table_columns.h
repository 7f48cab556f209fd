// SPDX-License-Identifier: BSD-3-Clause
// Private header: columns picked by the names of the last header line. The names are resolved to
// column numbers before the table is read, so the reading itself only ever sees numbers.
#ifndef ZR_TABLE_COLUMNS_H
#define ZR_TABLE_COLUMNS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "table_matrix.h"

namespace zr {

enum class TableColumnsStatus {
    resolved,
    noHeaderLine,  // names asked for with no header line to match them against
    readFault,     // reading the header lines failed: read holds the fault
    unknownName,   // names[name] is no field of the header line
    repeatedName,  // names[name] is the text of fields field and otherField of the header line
};

struct TableColumnsResult {
    TableColumnsStatus status;
    TableReadResult read;  // readFault
    uint64_t line;         // the header line the names were matched against
    size_t name;           // unknownName, repeatedName: the position in names
    uint64_t field;        // repeatedName: the first field with that text (from 1)
    uint64_t otherField;   // repeatedName: the next one
};

// Where the header line is read from, and by what rules.
struct TableHeaderSource {
    FILE *stream;  // open, at the file's start; left where reading stopped
    char delimiter;
    char quotation;
    int headerLines;  // counted as unsigned, as the reading does
    size_t lineLength;
};

// Reads the header lines of the source and writes into columns[i] the field (from 1) of the last
// one whose text is names[i]. A field's text is taken as the number rule takes a field: blanks
// around it dropped, then a quotation character at both of its ends; a name is matched with
// its own blanks around it dropped. A UTF-8 byte order mark that starts the file is not part of
// the first field. On unknownName, nearest gets the header's names (nearest to the unknown one
// first, by edit distance), quoted and separated by ", ", cut to nearestSize bytes with a NUL.
// Nothing stays allocated at any return.
TableColumnsResult tableResolveColumnNames(const TableHeaderSource &source,
                                           const char *const *names, size_t count, int *columns,
                                           char *nearest, size_t nearestSize);

// The edit distance (insertions, deletions and substitutions) between the first 64 bytes of a
// and of b, of lengths aLength and bLength.
size_t tableEditDistance(const char *a, size_t aLength, const char *b, size_t bLength);

}  // namespace zr

#endif
