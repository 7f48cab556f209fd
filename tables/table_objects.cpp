// SPDX-License-Identifier: BSD-3-Clause
// Making and releasing the table objects.
#include "table_objects.h"

#include <cmath>
#include <cstdlib>

#include "checks.h"
#include "table_akima_surface.h"
#include "table_slopes.h"
#include "table_surface.h"

namespace zr {

namespace {

// Turns a matrix already read from a file into a table ready for lookup, and frees the result. For
// a table of outputs, tableOutputsPrepare settles the smoothness, then works out slopes for each
// output column and cubic coefficients from those slopes. timeTablePrepareEvents has to come after
// it, because it copies the settled smoothness into the facts. A prepare step that returns false
// frees nothing itself: buffers already stored stay in the object for the release functions.
void outputsRelease(TableOutputs *outputs)
{
    free(outputs->fileName);
    free(outputs->matrix.values);
    free(outputs->slopes);
    free(outputs->cubics);
    free(outputs->namedColumns);
}

// The abscissae are the first field of each row, so the axis starts at the matrix's first value
// and steps by its columns: with 3 columns, row 2 has its abscissa at values[6].
TableAxis outputsAxis(const TableOutputs &outputs)
{
    return {outputs.matrix.values, outputs.matrix.rows, outputs.matrix.columns};
}

// The coefficients c2 and c3 of each interval's plain cubic, as the full lookup works them out;
// NaN where that form is not taken (h squared not a normal number), so that every result made
// from them fails the finite test and the lookup goes to the form from halved numbers.
void keepCubics(const TableAxis &axis, const double *values, const double *slopes, double *cubics)
{
    const size_t stride = axis.stride;
    for (size_t i = 0; i + 1 < axis.count; ++i) {
        const double x0 = axis.at(i);
        const double x1 = axis.at(i + 1);
        // A plan that is not strict lets equal neighbours in, and their interval has zero width.
        if (!(x0 < x1)) {
            cubics[2 * i] = cubics[2 * i + 1] = NAN;  // no x lies in it
            continue;
        }
        // The values still lie in the matrix and need its stride, while the slopes are packed one
        // per row.
        const TableCubic cubic = tableCubicOn(x0, x1, values[i * stride], values[(i + 1) * stride],
                                              slopes[i], slopes[i + 1]);
        cubics[2 * i] = cubic.normal ? cubic.c2 : NAN;
        cubics[2 * i + 1] = cubic.normal ? cubic.c3 : NAN;
    }
    // The last knot starts no interval, but its pair is filled too so that nothing in the block is
    // left unset.
    cubics[2 * (axis.count - 1)] = cubics[2 * (axis.count - 1) + 1] = NAN;
}

}  // namespace

bool tableOutputsPrepare(TableOutputs *outputs, TableSmoothness smoothness)
{
    const size_t rows = outputs->matrix.rows;
    ZR_EXPECTS(outputs->matrix.values != nullptr && rows >= 1 && outputs->matrix.columns >= 1);
    // Fewer than three rows give at most one secant, so a cubic falls back to straight segments.
    if (tableSmoothnessIsCubic(smoothness) && rows < 3)
        smoothness = TableSmoothness::linearSegments;
    outputs->smoothness = smoothness;
    outputs->pieces = smoothness == TableSmoothness::constantSegments ? TablePieces::steps
                      : tableSmoothnessIsCubic(smoothness)            ? TablePieces::cubics
                                                                      : TablePieces::segments;
    if (!tableSmoothnessIsCubic(smoothness)) return true;
    const size_t count = tableOutputCount(*outputs);
    // malloc(0) may return null, which the check below would take for a failed allocation.
    if (count == 0) return true;
    // Each output has a run of its own: with 2 outputs and 5 rows, output 1 starts at slopes + 5
    // and cubics + 10.
    outputs->slopes = static_cast<double *>(malloc(count * rows * sizeof(double)));
    outputs->cubics = static_cast<double *>(malloc(2 * count * rows * sizeof(double)));
    if (outputs->slopes == nullptr || outputs->cubics == nullptr) return false;
    const TableAxis axis = outputsAxis(*outputs);
    for (size_t k = 0; k < count; ++k) {
        // Column 0 holds the abscissae, so output k is column k + 1.
        const double *values = outputs->matrix.values + 1 + k;
        double *slopes = outputs->slopes + k * rows;
        switch (smoothness) {
        case TableSmoothness::akima: tableAkimaSlopes(axis, values, slopes); break;
        case TableSmoothness::modifiedAkima: tableModifiedAkimaSlopes(axis, values, slopes); break;
        case TableSmoothness::fritschButland:
            tableFritschButlandSlopes(axis, values, slopes);
            break;
        default: tableSteffenSlopes(axis, values, slopes); break;
        }
        keepCubics(axis, values, slopes, outputs->cubics + 2 * k * rows);
    }
    return true;
}

bool table2DPrepare(Table2D *table, TableSmoothness smoothness)
{
    const TableMatrix &matrix = table->matrix;
    ZR_EXPECTS(matrix.values != nullptr && matrix.rows >= 2 && matrix.columns >= 2);
    const size_t n1 = matrix.rows - 1;
    const size_t n2 = matrix.columns - 1;
    // The first row and column are axes, so a 3 x 3 matrix has just 2 x 2 values and becomes
    // linear, while 2 x 5 has 1 x 4 and stays Akima.
    if (smoothness == TableSmoothness::akima && n1 <= 2 && n2 <= 2) {
        smoothness = TableSmoothness::linearSegments;
    }
    table->smoothness = smoothness;
    if (smoothness != TableSmoothness::akima) return true;
    // With a single knot on one axis the surface is a curve along the other, which has at least
    // three knots after the test above. akima then holds one slope per knot, not surface
    // derivatives.
    if (n1 == 1 || n2 == 1) {
        const TableAxis axis = n1 == 1 ? tableSurfaceAxis2(matrix) : tableSurfaceAxis1(matrix);
        table->akima = static_cast<double *>(malloc(axis.count * sizeof(double)));
        if (table->akima == nullptr) return false;
        tableAkimaSlopes(axis, matrix.values + matrix.columns + 1, table->akima);
        return true;
    }
    table->akima = tableAkimaSurfaceDerivatives(matrix);
    return table->akima != nullptr;
}

namespace {

bool anyKnotsCoincide(const TableAxis &axis)
{
    // The abscissae are in order, so comparing neighbours is enough.
    for (size_t i = 0; i + 1 < axis.count; ++i) {
        if (tableKnotsCoincide(axis.at(i), axis.at(i + 1))) return true;
    }
    return false;
}

}  // namespace

bool timeTablePrepareEvents(TimeTable *table)
{
    const TableAxis axis = outputsAxis(table->outputs);
    table->state = tableEventStateStart();
    TableJumpRows jumps{nullptr, 0};
    if (table->timeEvents != TableTimeEvents::none) {
        if (!tableJumpRowsMake(axis, &jumps)) return false;
        table->hasJumps = tableJumpRowsAny(jumps);
    } else {
        // Without time events no jump rows are made, and hasJumps comes from the knots alone.
        table->hasJumps = anyKnotsCoincide(axis);
    }
    table->eventIntervals = tableEventIntervalCount(axis, jumps, table->timeEvents);
    // The facts take over the jump rows here, and timeTableRelease frees them from there.
    table->facts = {axis,
                    table->outputs.smoothness,
                    table->outputs.extrapolation,
                    table->timeEvents,
                    table->eventIntervals,
                    table->startTime,
                    table->shiftTime,
                    jumps};
    return true;
}

void timeTableRelease(TimeTable *table)
{
    outputsRelease(&table->outputs);
    tableJumpRowsRelease(&table->facts.jumps);
    // The object itself goes last, since its members are read to free what they point to.
    free(table);
}

void table1DRelease(Table1D *table)
{
    outputsRelease(&table->outputs);
    free(table);
}

void table2DRelease(Table2D *table)
{
    free(table->akima);
    free(table->fileName);
    free(table->matrix.values);
    free(table);
}

}  // namespace zr
