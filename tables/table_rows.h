// SPDX-License-Identifier: BSD-3-Clause
// Private header: one line of a table's file made a row of reals, by the rules both ways of reading
// share (line by line, and in pieces on several threads): blank lines, the quotation rule, numbers,
// the fields of the first row, NaN and order in the abscissae.
#ifndef ZR_TABLE_ROWS_H
#define ZR_TABLE_ROWS_H

#include <cstddef>
#include <cstdint>

#include "table_matrix.h"

namespace zr {

// Rows of kept reals, grown as they come: values[row * kept + k].
struct TableRowSink {
    double *values;
    size_t rows;
    size_t capacity;  // rows
    size_t kept;
};

// What every row is read by: the plan, the first row's number of fields, which of them are
// converted, and whether the fast number reader may be used (asked on the thread that reads, as
// the rounding mode is each thread's own).
struct TableRowRules {
    const TableReadPlan *plan;
    size_t fields;
    bool fast;
    // converted[i]: field i + 1 is read as a number (the abscissa and the kept columns); the
    // others may hold any text and are only split. None: every field is converted (a grid).
    const bool *converted;
};

// The fields a plan converts, for a first row of fields fields: into converted[0, fields), or
// false there for the fields that are only split. A grid converts every field.
void tableRowMarkConverted(const TableReadPlan &plan, size_t fields, bool *converted);

// How one row ended: TableReadStatus::read, or the fault with its field numbers and abscissae
// (line is left for the caller).
struct TableRowOutcome {
    TableReadStatus status;
    uint64_t field;
    uint64_t fields;
    double value;
    double before;
};

// Whether a line (NUL-ended, right-trimmed by the line store's rule) holds no row.
bool tableLineIsBlank(const char *text);

// Copies line (length bytes) into *text, a buffer of *textSize bytes that grows as needed and
// that the caller frees: right-trimmed, NUL-ended and padded as the row reading needs. False when
// it cannot grow (unchanged then).
bool tableCopyRowText(char **text, size_t *textSize, const char *line, size_t length);

// Converts the row text (NUL-ended, with the line store's padding after it) into fields (room
// for rules.fields), checks its abscissae, and appends what the plan keeps to sink. axisRow: a
// grid's first row, whose first field is not read. previous: the abscissa of the row before it,
// or none. outOfMemory when sink cannot grow (unchanged then).
TableRowOutcome tableRowAppend(const TableRowRules &rules, const char *text, bool axisRow,
                               const double *previous, double *fields, TableRowSink *sink);

// Whether after follows before in the plan's order (strictly or not).
inline bool tableAxisInOrder(double before, double after, bool strict)
{
    return strict ? after > before : after >= before;
}

// Makes sink hold rows more rows. False when memory ran out (unchanged then).
bool tableRowSinkReserve(TableRowSink *sink, size_t rows);

}  // namespace zr

#endif
