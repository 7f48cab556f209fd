// SPDX-License-Identifier: BSD-3-Clause
// The lookups of the table objects: ranges, values and derivatives, the next time event; the two
// faults a lookup raises (an output out of range, a point outside under NoExtrapolation).
#include <cfloat>
#include <cstddef>

#include "ZR_CSVFile.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "table_hinted.h"
#include "table_objects.h"
#include "table_surface.h"
#include "table_time.h"

namespace {

// The live object of its kind behind a handle, or none.
template <typename Object> [[gnu::always_inline]] inline Object *liveOf(void *handle, uint64_t kind)
{
    auto *object = static_cast<Object *>(zr::registryFind(handle));
    if (object == nullptr || *reinterpret_cast<const uint64_t *>(object) != kind) return nullptr;
    return object;
}

[[gnu::always_inline]] inline zr::TimeTable *liveTimeTable(void *handle)
{
    return liveOf<zr::TimeTable>(handle, zr::kTimeTableKind);
}

[[gnu::always_inline]] inline zr::Table1D *liveTable1D(void *handle)
{
    return liveOf<zr::Table1D>(handle, zr::kTable1DKind);
}

[[gnu::always_inline]] inline zr::Table2D *liveTable2D(void *handle)
{
    return liveOf<zr::Table2D>(handle, zr::kTable2DKind);
}

// The output icol (from 1) as an index, or a raised contract fault.
size_t outputIndex(const zr::TableOutputs &outputs, int icol)
{
    const size_t count = zr::tableOutputCount(outputs);
    if (icol < 1 || static_cast<size_t>(icol) > count) {
        ModelicaFormatError("The output %d is out of range: the table of file \"%s\" has %lu "
                            "outputs.\n",
                            icol, outputs.fileName, static_cast<unsigned long>(count));
    }
    return static_cast<size_t>(icol) - 1;
}

double firstAbscissa(const zr::TableOutputs &outputs) { return outputs.matrix.values[0]; }

double lastAbscissa(const zr::TableOutputs &outputs)
{
    const zr::TableMatrix &matrix = outputs.matrix;
    return matrix.values[(matrix.rows - 1) * matrix.columns];
}

// A model time in table time. A time scale of 1 (the block's default) divides by nothing: x / 1
// is x, and a lookup spares the division.
double scaled(const zr::TimeTable &table, double time)
{
    return table.timeScale == 1.0 ? time : time / table.timeScale;
}

// An event time of the block (model time) in table time: none stays none, and so does a time
// past 1e60, where the block may have put its own infinity.
double scaledEvent(const zr::TimeTable &table, double event)
{
    return event >= 1e60 ? DBL_MAX : scaled(table, event);
}

// The full lookup of a time table, out of line: every case the hinted interval does not answer.
[[gnu::noinline]] zr::TableJet timeJet(zr::TimeTable *table, int icol, double time, double next,
                                       double previous, zr::TableTimeAsk ask)
{
    const size_t output = outputIndex(table->outputs, icol);
    // A table without a jump spares each lookup the test for one.
    const zr::TableCurve curve = zr::tableOutputCurve(table->outputs, output, table->hasJumps);
    const double t = scaled(*table, time);
    const zr::TableTimeLookup found = zr::tableTimeLookUp(
        zr::timeTableEventTable(*table), table->state, curve, &table->outputs.hint, t,
        scaledEvent(*table, next), scaledEvent(*table, previous), ask);
    if (found.refused) {
        const bool below = found.side == zr::TableSide::below;
        // The last time belongs to the table only up to its event, as in the reference block:
        // from the event at the last time on, the table is left.
        ModelicaFormatError("Extrapolation error: Time (=%.17g) must be %s the %s time (=%.17g) "
                            "of the table of file \"%s\".\n",
                            time, below ? "greater or equal than" : "less than",
                            below ? "first" : "last",
                            (below ? firstAbscissa(table->outputs) : lastAbscissa(table->outputs)) *
                                    table->timeScale +
                                table->shiftTime * table->timeScale,
                            table->outputs.fileName);
    }
    return found.jet;
}

// The full lookup of a 1-D table, out of line: every case the hinted interval does not answer.
[[gnu::noinline]] zr::TableJet jet1D(zr::Table1D *table, int icol, double u)
{
    const size_t output = outputIndex(table->outputs, icol);
    const zr::TableCurve curve = zr::tableOutputCurve(table->outputs, output, false);
    const zr::TableCurveLookup found =
        zr::tableCurveLookUp(curve, table->outputs.extrapolation, &table->outputs.hint, u);
    if (found.refused) {
        const bool below = found.side == zr::TableSide::below;
        ModelicaFormatError(
            "Extrapolation error: The value u (=%.17g) must be %s or equal than the "
            "%s abscissa u_%s (=%.17g) of the table of file \"%s\".\n",
            u, below ? "greater" : "less", below ? "minimum" : "maximum", below ? "min" : "max",
            below ? firstAbscissa(table->outputs) : lastAbscissa(table->outputs),
            table->outputs.fileName);
    }
    return found.jet;
}

// How a time lookup may be answered without the full lookup: from the hinted interval (between
// events, after the start time, not periodic), or, for a value at an event before its iteration,
// from the row whose value holds there (the end of the interval that ends at the event, or its
// start for steps). The conditions are the full lookup's own, so that both give the same numbers.
struct TimeHint {
    enum { none, interval, eventRow } kind;
    double x;                   // interval: the point in table time
    zr::TableRowBounds bounds;  // interval: the rows the current event interval allows
    size_t row;                 // eventRow: the row whose value holds
};

[[gnu::always_inline]] inline TimeHint timeHint(const zr::TimeTable &table, double time,
                                                double next, double previous)
{
    const zr::TableEventTable &events = zr::timeTableEventTable(table);
    const zr::TableEventState &state = table.state;
    const double t = scaled(table, time);
    const double n = scaledEvent(table, next);
    const bool atEvent =
        n < DBL_MAX && n == scaledEvent(table, previous) && (t >= n || events.startTime >= n);
    TimeHint hint{TimeHint::none, t - events.shiftTime, zr::kEveryRow, 0};
    if (!(t >= events.startTime) || events.extrapolation == zr::TableExtrapolation::periodic)
        return hint;
    if (atEvent) {
        if (events.startTime < n && state.interval >= 2 &&
            table.outputs.pieces != zr::TablePieces::cubics && table.outputs.matrix.rows > 1 &&
            hint.x >= firstAbscissa(table.outputs)) {
            hint.kind = TimeHint::eventRow;
            hint.row = table.outputs.pieces == zr::TablePieces::steps ? state.current.first
                                                                      : state.current.last;
        }
        return hint;
    }
    hint.kind = TimeHint::interval;
    if (state.interval >= 2) hint.bounds = {state.current.first, state.current.last};
    return hint;
}

// The value of output (from 0, below the count) at an event row: the row's own, flat.
zr::TableJet eventRowJet(const zr::TimeTable &table, size_t output, size_t row)
{
    return {zr::tableOutputCurve(table.outputs, output, false).y(row), 0.0, 0.0};
}

// A time table's lookup of one output: from the hint (table_hinted.h) where it can, else the
// full lookup.
[[gnu::always_inline]] inline zr::TableJet timeLookUp(zr::TimeTable *table, int icol, double time,
                                                      double next, double previous,
                                                      zr::TableTimeAsk ask)
{
    const TimeHint hint = timeHint(*table, time, next, previous);
    zr::TableJet jet;
    if (hint.kind == TimeHint::interval &&
        zr::tableHintedJet(table->outputs, icol, hint.x, table->hasJumps, hint.bounds, &jet))
        return jet;
    const size_t output = static_cast<size_t>(icol) - 1;
    if (hint.kind == TimeHint::eventRow && ask == zr::TableTimeAsk::value &&
        output < zr::tableOutputCount(table->outputs))
        return eventRowJet(*table, output, hint.row);
    return timeJet(table, icol, time, next, previous, ask);
}

// The outputs 1 to n of a time table at one time, each jet passed through chain into y: one
// interval for all of them where the hinted interval answers, else the full lookup of each
// (which raises for an output beyond the table's).
template <typename Chain>
[[gnu::always_inline]] inline void timeOutputs(void *handle, double time, double next,
                                               double previous, zr::TableTimeAsk ask, double *y,
                                               int n, Chain chain)
{
    zr::TimeTable *table = liveTimeTable(handle);
    if (table == nullptr) {
        for (int k = 0; k < n; ++k) y[k] = 0.0;
        return;
    }
    const TimeHint hint = timeHint(*table, time, next, previous);
    const bool fits = n > 0 && static_cast<size_t>(n) <= zr::tableOutputCount(table->outputs);
    const size_t interval = fits && hint.kind == TimeHint::interval
                                ? zr::tableHintedInterval(table->outputs, hint.x, hint.bounds)
                                : zr::kNoInterval;
    const bool eventRow = fits && hint.kind == TimeHint::eventRow && ask == zr::TableTimeAsk::value;
    for (int k = 0; k < n; ++k) {
        zr::TableJet jet;
        const size_t output = static_cast<size_t>(k);
        if (eventRow) {
            jet = eventRowJet(*table, output, hint.row);
        } else if (interval == zr::kNoInterval ||
                   !zr::tableHintedPiece(table->outputs, interval, output, hint.x, table->hasJumps,
                                         &jet)) {
            jet = timeJet(table, k + 1, time, next, previous, ask);
        }
        y[k] = chain(*table, jet);
    }
}

// A 1-D table's lookup: in the hinted interval (table_hinted.h), else the full lookup.
[[gnu::always_inline]] inline zr::TableJet lookUp1D(zr::Table1D *table, int icol, double u)
{
    zr::TableJet jet;
    if (zr::tableHintedJet(table->outputs, icol, u, false, zr::kEveryRow, &jet)) return jet;
    return jet1D(table, icol, u);
}

// The outputs 1 to n of a 1-D table at u, as timeOutputs.
template <typename Chain>
[[gnu::always_inline]] inline void outputs1D(void *handle, double u, double *y, int n, Chain chain)
{
    zr::Table1D *table = liveTable1D(handle);
    if (table == nullptr) {
        for (int k = 0; k < n; ++k) y[k] = 0.0;
        return;
    }
    size_t interval = zr::kNoInterval;
    if (n > 0 && static_cast<size_t>(n) <= zr::tableOutputCount(table->outputs))
        interval = zr::tableHintedInterval(table->outputs, u, zr::kEveryRow);
    for (int k = 0; k < n; ++k) {
        zr::TableJet jet;
        if (interval == zr::kNoInterval ||
            !zr::tableHintedPiece(table->outputs, interval, static_cast<size_t>(k), u, false, &jet))
            jet = jet1D(table, k + 1, u);
        y[k] = chain(jet);
    }
}

// Every lookup of a 2-D table that the inline path leaves: beyond the grid, out of the hinted
// intervals or the kept cell, or refused.
[[gnu::noinline]] zr::TableSurfaceJet jet2DAnyCase(zr::Table2D *table, double u1, double u2)
{
    const zr::TableSurface surface{&table->matrix, table->smoothness, table->extrapolation,
                                   table->akima, &table->kept};
    const zr::TableSurfaceLookup found =
        zr::tableSurfaceLookUp(surface, &table->hint1, &table->hint2, u1, u2);
    if (found.refused) {
        const bool below = found.side == zr::TableSide::below;
        const zr::TableAxis axis = found.axis == 1 ? zr::tableSurfaceAxis1(table->matrix)
                                                   : zr::tableSurfaceAxis2(table->matrix);
        ModelicaFormatError("Extrapolation error: The value u%d (=%.17g) must be %s or equal than "
                            "the %s abscissa (=%.17g) of the table of file \"%s\".\n",
                            found.axis, found.axis == 1 ? u1 : u2, below ? "greater" : "less",
                            below ? "minimum" : "maximum",
                            below ? axis.at(0) : axis.at(axis.count - 1), table->fileName);
    }
    return found.jet;
}

[[gnu::always_inline]] inline zr::TableSurfaceJet jet2D(zr::Table2D *table, double u1, double u2)
{
    const zr::TableSurface surface{&table->matrix, table->smoothness, table->extrapolation,
                                   table->akima, &table->kept};
    zr::TableSurfaceJet jet;
    if (zr::tableSurfaceLookUpHinted(surface, table->hint1, table->hint2, u1, u2, &jet)) return jet;
    return jet2DAnyCase(table, u1, u2);
}

}  // namespace

extern "C" double ZR_getTimeTableTmin(void *table)
{
    const zr::TimeTable *live = liveTimeTable(table);
    return live == nullptr ? 0.0 : firstAbscissa(live->outputs) * live->timeScale;
}

extern "C" double ZR_getTimeTableTmax(void *table)
{
    const zr::TimeTable *live = liveTimeTable(table);
    return live == nullptr ? 0.0 : lastAbscissa(live->outputs) * live->timeScale;
}

extern "C" double ZR_getTimeTableTminScaled(void *table)
{
    const zr::TimeTable *live = liveTimeTable(table);
    return live == nullptr ? 0.0 : firstAbscissa(live->outputs);
}

extern "C" double ZR_getTimeTableTmaxScaled(void *table)
{
    const zr::TimeTable *live = liveTimeTable(table);
    return live == nullptr ? 0.0 : lastAbscissa(live->outputs);
}

extern "C" double ZR_getTimeTableNextEvent(void *table, double time)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return DBL_MAX;
    const double next = zr::tableNextEvent(zr::timeTableEventTable(*live), &live->state,
                                           &live->outputs.hint, scaled(*live, time));
    return next < DBL_MAX ? next * live->timeScale : DBL_MAX;
}

extern "C" double ZR_getTimeTableValue(void *table, int icol, double time, double nextTimeEvent,
                                       double preNextTimeEvent)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return 0.0;
    return timeLookUp(live, icol, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::value)
        .value;
}

extern "C" double ZR_getTimeTableDerValue(void *table, int icol, double time, double nextTimeEvent,
                                          double preNextTimeEvent, double derTime)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return 0.0;
    const zr::TableJet jet = timeLookUp(live, icol, time, nextTimeEvent, preNextTimeEvent,
                                        zr::TableTimeAsk::derivatives);
    return zr::tableChainFirst(jet, scaled(*live, derTime));
}

extern "C" double ZR_getTimeTableDer2Value(void *table, int icol, double time, double nextTimeEvent,
                                           double preNextTimeEvent, double derTime, double der2Time)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return 0.0;
    const zr::TableJet jet = timeLookUp(live, icol, time, nextTimeEvent, preNextTimeEvent,
                                        zr::TableTimeAsk::derivatives);
    return zr::tableChainSecond(jet, scaled(*live, derTime), scaled(*live, der2Time));
}

// Every output of a time table at one time, as a block asks for them.
extern "C" void ZR_getTimeTableValues(void *table, double time, double nextTimeEvent,
                                      double preNextTimeEvent, double *y, int n)
{
    timeOutputs(table, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::value, y, n,
                [](const zr::TimeTable &, const zr::TableJet &jet) { return jet.value; });
}

extern "C" void ZR_getTimeTableDerValues(void *table, double time, double nextTimeEvent,
                                         double preNextTimeEvent, double derTime, double *y, int n)
{
    timeOutputs(table, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::derivatives, y, n,
                [derTime](const zr::TimeTable &live, const zr::TableJet &jet) {
                    return zr::tableChainFirst(jet, scaled(live, derTime));
                });
}

extern "C" void ZR_getTimeTableDer2Values(void *table, double time, double nextTimeEvent,
                                          double preNextTimeEvent, double derTime, double der2Time,
                                          double *y, int n)
{
    timeOutputs(table, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::derivatives, y, n,
                [derTime, der2Time](const zr::TimeTable &live, const zr::TableJet &jet) {
                    return zr::tableChainSecond(jet, scaled(live, derTime), scaled(live, der2Time));
                });
}

extern "C" double ZR_getTable1DUmin(void *table)
{
    const zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : firstAbscissa(live->outputs);
}

extern "C" double ZR_getTable1DUmax(void *table)
{
    const zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : lastAbscissa(live->outputs);
}

extern "C" double ZR_getTable1DValue(void *table, int icol, double u)
{
    zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : lookUp1D(live, icol, u).value;
}

extern "C" double ZR_getTable1DDerValue(void *table, int icol, double u, double derU)
{
    zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : zr::tableChainFirst(lookUp1D(live, icol, u), derU);
}

extern "C" double ZR_getTable1DDer2Value(void *table, int icol, double u, double derU, double der2U)
{
    zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : zr::tableChainSecond(lookUp1D(live, icol, u), derU, der2U);
}

// Every output of a 1-D table at one u.
extern "C" void ZR_getTable1DValues(void *table, double u, double *y, int n)
{
    outputs1D(table, u, y, n, [](const zr::TableJet &jet) { return jet.value; });
}

extern "C" void ZR_getTable1DDerValues(void *table, double u, double derU, double *y, int n)
{
    outputs1D(table, u, y, n,
              [derU](const zr::TableJet &jet) { return zr::tableChainFirst(jet, derU); });
}

extern "C" void ZR_getTable1DDer2Values(void *table, double u, double derU, double der2U, double *y,
                                        int n)
{
    outputs1D(table, u, y, n, [derU, der2U](const zr::TableJet &jet) {
        return zr::tableChainSecond(jet, derU, der2U);
    });
}

extern "C" void ZR_getTable2DBounds(void *table, double uMin[2], double uMax[2])
{
    const zr::Table2D *live = liveTable2D(table);
    double low[2] = {0.0, 0.0};
    double high[2] = {0.0, 0.0};
    if (live != nullptr) {
        const zr::TableAxis axis1 = zr::tableSurfaceAxis1(live->matrix);
        const zr::TableAxis axis2 = zr::tableSurfaceAxis2(live->matrix);
        low[0] = axis1.at(0);
        high[0] = axis1.at(axis1.count - 1);
        low[1] = axis2.at(0);
        high[1] = axis2.at(axis2.count - 1);
    }
    if (uMin != nullptr) {
        uMin[0] = low[0];
        uMin[1] = low[1];
    }
    if (uMax != nullptr) {
        uMax[0] = high[0];
        uMax[1] = high[1];
    }
}

extern "C" double ZR_getTable2DValue(void *table, double u1, double u2)
{
    zr::Table2D *live = liveTable2D(table);
    return live == nullptr ? 0.0 : jet2D(live, u1, u2).value;
}

extern "C" double ZR_getTable2DDerValue(void *table, double u1, double u2, double derU1,
                                        double derU2)
{
    zr::Table2D *live = liveTable2D(table);
    if (live == nullptr) return 0.0;
    const zr::TableSurfaceJet jet = jet2D(live, u1, u2);
    return zr::tableSurfaceChainFirst(jet, derU1, derU2);
}

extern "C" double ZR_getTable2DDer2Value(void *table, double u1, double u2, double derU1,
                                         double derU2, double der2U1, double der2U2)
{
    zr::Table2D *live = liveTable2D(table);
    if (live == nullptr) return 0.0;
    const zr::TableSurfaceJet jet = jet2D(live, u1, u2);
    return zr::tableSurfaceChainSecond(jet, derU1, derU2, der2U1, der2U2);
}
