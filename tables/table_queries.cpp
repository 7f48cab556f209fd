// SPDX-License-Identifier: BSD-3-Clause
// The lookups of the table objects: ranges, values and derivatives, the next time event; the two
// faults a lookup raises (an output out of range, a point outside under NoExtrapolation).
#include <cfloat>
#include <cstddef>

#include "ZR_CSVFile.h"
#include "handle_registry.h"
#include "host_functions.h"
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

[[gnu::always_inline]] inline zr::TableJet timeJet(zr::TimeTable *table, int icol, double time,
                                                   double next, double previous,
                                                   zr::TableTimeAsk ask)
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

[[gnu::always_inline]] inline zr::TableJet jet1D(zr::Table1D *table, int icol, double u)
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

zr::TableSurfaceJet jet2D(zr::Table2D *table, double u1, double u2)
{
    const zr::TableSurface surface{&table->matrix, table->smoothness, table->extrapolation,
                                   table->akima};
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
    const double next =
        zr::tableNextEvent(zr::timeTableEventTable(*live), &live->state, scaled(*live, time));
    return next < DBL_MAX ? next * live->timeScale : DBL_MAX;
}

extern "C" double ZR_getTimeTableValue(void *table, int icol, double time, double nextTimeEvent,
                                       double preNextTimeEvent)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return 0.0;
    return timeJet(live, icol, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::value)
        .value;
}

extern "C" double ZR_getTimeTableDerValue(void *table, int icol, double time, double nextTimeEvent,
                                          double preNextTimeEvent, double derTime)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return 0.0;
    const zr::TableJet jet =
        timeJet(live, icol, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::derivatives);
    return zr::tableChainFirst(jet, scaled(*live, derTime));
}

extern "C" double ZR_getTimeTableDer2Value(void *table, int icol, double time, double nextTimeEvent,
                                           double preNextTimeEvent, double derTime, double der2Time)
{
    zr::TimeTable *live = liveTimeTable(table);
    if (live == nullptr) return 0.0;
    const zr::TableJet jet =
        timeJet(live, icol, time, nextTimeEvent, preNextTimeEvent, zr::TableTimeAsk::derivatives);
    return zr::tableChainSecond(jet, scaled(*live, derTime), scaled(*live, der2Time));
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
    return live == nullptr ? 0.0 : jet1D(live, icol, u).value;
}

extern "C" double ZR_getTable1DDerValue(void *table, int icol, double u, double derU)
{
    zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : zr::tableChainFirst(jet1D(live, icol, u), derU);
}

extern "C" double ZR_getTable1DDer2Value(void *table, int icol, double u, double derU, double der2U)
{
    zr::Table1D *live = liveTable1D(table);
    return live == nullptr ? 0.0 : zr::tableChainSecond(jet1D(live, icol, u), derU, der2U);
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
