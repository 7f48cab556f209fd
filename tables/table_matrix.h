// SPDX-License-Identifier: BSD-3-Clause
// Private header: what a table is read into and by, and how reading ended: the matrix of reals,
// the read plan and its status. It includes nothing of the reading, so that the lookup modules
// name a matrix without the CSV core behind the reading.
#ifndef ZR_TABLE_MATRIX_H
#define ZR_TABLE_MATRIX_H

#include <cstddef>
#include <cstdint>

namespace zr {

// How reading ended. Every status but read and outOfMemory names a line of the file.
enum class TableReadStatus {
    read,
    missingHeaderLine,  // the file ends inside its header lines
    readError,
    outOfMemory,
    nulByte,
    tooLong,       // a line longer than the options' line length limit
    noRows,        // no row after the header lines (blank lines are no rows)
    notANumber,    // field `field` of line `line` is not a number
    nanInAxis,     // field `field` of line `line` is an abscissa that reads as NaN
    infiniteAxis,  // field `field` of line `line` is an abscissa that reads as an infinity
    narrowGrid,    // a grid's first row (line `line`) has one field: no u2 axis, no values
    fieldCount,    // line `line` has `fields` fields, the first row `field`
    columnBeyond,  // columns[field - 1] names a field that the first row (line `line`) lacks
    axisOrder,     // field `field` of line `line`, an abscissa, breaks the order (see below)
};

struct TableReadResult {
    TableReadStatus status;
    uint64_t line = 0;    // 1-based file line, header lines counted
    uint64_t field = 0;   // 1-based field of the line (columnBeyond: the position in columns)
    uint64_t fields = 0;  // fieldCount and columnBeyond: the fields the line has
    double value = 0;     // axisOrder: the abscissa that breaks the order
    double before = 0;    // axisOrder: the abscissa before it
};

// What is kept of the file. A row is a non-blank line after the header lines; every row must have
// as many fields as the first one. The first field of each row is its abscissa and is kept first;
// then the fields that columns names (from 1, field 1 being the abscissa itself), in that order.
// With a grid, every field is kept and the first row is the second abscissa: its first field is
// not read at all (it often holds a label), its others must not be NaN. Every abscissa (the first
// field of each row, and with a grid the first row's) increases, strictly or not as plan says.
struct TableReadPlan {
    char delimiter;
    char quotation;
    int headerLines;  // lines skipped first (counted as unsigned, as the CSV library does)
    const int *columns;
    size_t columnCount;
    bool grid;    // keep every field; the first row is an axis (columns are ignored)
    bool strict;  // abscissae strictly increasing; else equal neighbours are allowed
};

// Rows after rows: values[row * columns + column], row-major, rows x columns reals in one block
// allocated by malloc that the caller frees.
struct TableMatrix {
    double *values;
    size_t rows;
    size_t columns;
    size_t fileColumns;  // the fields of each row of the file
};

}  // namespace zr

#endif
