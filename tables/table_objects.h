// SPDX-License-Identifier: BSD-3-Clause
// Private header: the table objects behind the handles that the table blocks create, and how each
// is made from its reals and released.
#ifndef ZR_TABLE_OBJECTS_H
#define ZR_TABLE_OBJECTS_H

#include <cstddef>
#include <cstdint>

#include "table_curve.h"
#include "table_kept_cell.h"
#include "table_matrix.h"
#include "table_options.h"
#include "table_time_events.h"

namespace zr {

// The first word of each object says which it is, so that a handle of one kind (or a loaded CSV
// file, whose first word is kCsvFileKind) is never taken for another.
constexpr uint64_t kTimeTableKind = 0xA5A5000054494D45;
constexpr uint64_t kTable1DKind = 0xA5A5000000003144;
constexpr uint64_t kTable2DKind = 0xA5A5000000003244;

// The kind of piece between two knots, as the smoothness makes it: what a lookup in the hinted
// interval branches on (table_hinted.h).
enum class TablePieces { segments, steps, cubics };

// The outputs of a 1-D or time table over its abscissa: the matrix holds the abscissa in its
// first column and the outputs after it; a cubic smoothness keeps slopes, output after output,
// and the two higher coefficients of each interval's plain cubic beside them.
struct TableOutputs {
    uint64_t kind;   // kTimeTableKind or kTable1DKind
    char *fileName;  // owned copy, named in messages
    TableMatrix matrix;
    double *slopes;              // outputs x rows, or none
    double *cubics;              // outputs x rows pairs (c2, c3) of tableCubicOn, or none
    TableSmoothness smoothness;  // linear where a cubic has too few rows
    TablePieces pieces;          // of the smoothness
    TableExtrapolation extrapolation;
    TableIntervalHint hint;
    int *namedColumns;  // the columns resolved from their names while reading, or none
};

struct TimeTable {
    TableOutputs outputs;
    TableTimeEvents timeEvents;  // as the block has them: none for a cubic
    double startTime;            // scaled
    double shiftTime;            // scaled
    double timeScale;
    size_t eventIntervals;  // how many event intervals the rows make (none stored)
    TableEventTable facts;  // what its events depend on, made with the state; owns its jump rows
    bool hasJumps;          // two neighbouring knots coincide somewhere: a lookup tests for a jump
    TableEventState state;
};

struct Table1D {
    TableOutputs outputs;
};

// The grid: the matrix's first row (from its second column) is the u2 axis, its first column
// (from its second row) the u1 axis, and the values lie between.
struct Table2D {
    uint64_t kind;  // kTable2DKind
    char *fileName;
    TableMatrix matrix;
    TableSmoothness smoothness;
    TableExtrapolation extrapolation;
    TableIntervalHint hint1;
    TableIntervalHint hint2;
    double *akima;       // Akima's node derivatives or slopes (table_surface.h), or none
    TableKeptCell kept;  // the Akima cell made last
};

// The number of outputs and the curve of output (from 0); jumps for a time table. Inline, as every
// lookup asks for its curve.
inline size_t tableOutputCount(const TableOutputs &outputs) { return outputs.matrix.columns - 1; }
inline TableCurve tableOutputCurve(const TableOutputs &outputs, size_t output, bool jumps)
{
    ZR_EXPECTS(output < tableOutputCount(outputs));
    const double *slopes =
        outputs.slopes == nullptr ? nullptr : outputs.slopes + output * outputs.matrix.rows;
    return {{outputs.matrix.values, outputs.matrix.rows, outputs.matrix.columns},
            outputs.matrix.values + 1 + output,
            slopes,
            outputs.smoothness,
            jumps};
}

// Prepares the smoothness of outputs, which holds its matrix already (at least one row and one
// column): a cubic on fewer than three rows becomes linear, as the reference block does; else the
// slopes are made into outputs->slopes and each interval's cubic coefficients into
// outputs->cubics (NaN where the cubic needs its form from halved numbers, so that a lookup in
// the hinted interval leaves it to the full lookup). False when memory ran out; what outputs
// holds stays for the release.
bool tableOutputsPrepare(TableOutputs *outputs, TableSmoothness smoothness);

// Prepares a 2-D table's smoothness: Akima on a grid of at most two knots on both axes becomes
// linear, as the reference block does; else its derivatives are made. False when memory ran out.
bool table2DPrepare(Table2D *table, TableSmoothness smoothness);

// The event state of a prepared time table and the count of its event intervals, which are made
// from its rows as the simulation reaches them (none stored); under a choice that places events,
// the marks of the rows that start a jump (a bit a row), which the walk reads. False when memory
// ran out (the table then holds no marks).
bool timeTablePrepareEvents(TimeTable *table);

// The facts its events depend on (made by timeTablePrepareEvents).
inline const TableEventTable &timeTableEventTable(const TimeTable &table) { return table.facts; }

// Each frees everything its object owns and the object itself; each accepts a partly made one.
void timeTableRelease(TimeTable *table);
void table1DRelease(Table1D *table);
void table2DRelease(Table2D *table);

}  // namespace zr

#endif
