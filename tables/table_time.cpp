// SPDX-License-Identifier: BSD-3-Clause
// Time lookups: which interval an event leaves the lookup on, then the curve there.
#include "table_time.h"

#include <cfloat>

namespace zr {

namespace {

TableTimeLookup found(const TableJet &jet) { return {jet, false, TableSide::inside}; }

TableTimeLookup knotValue(const TableCurve &curve, size_t row)
{
    return found({curve.y(row), 0.0, 0.0});
}

TableTimeLookup onInterval(const TableCurve &curve, size_t interval, double t)
{
    return found(tableCurveOnInterval(curve, interval, t));
}

// Periodic tables: the event intervals repeat period after period.
TableTimeLookup periodicLookUp(const TableEventTable &table, const TableEventState &state,
                               const TableCurve &curve, TableIntervalHint *hint, double t,
                               double time, double next, double previous, TableTimeAsk ask)
{
    const TableAxis &axis = curve.axis;
    const double tMin = axis.at(0);
    const double tMax = axis.at(axis.count - 1);
    if (state.interval == 0) {
        // No event handed out yet: the plain fold.
        const double folded = tablePeriodicFold(t - state.periodOffset, tMin, tMax);
        return onInterval(curve, tableIntervalFind(axis, hint, folded), folded);
    }
    const TableEventInterval &interval = state.current;
    if (next < DBL_MAX && next == previous && time >= next) {
        // At the event, before its iteration: the interval that ends here, at its end.
        if (ask == TableTimeAsk::value) {
            const bool steps = curve.smoothness == TableSmoothness::constantSegments;
            return knotValue(curve, steps ? interval.first : interval.last);
        }
        const size_t last = interval.last > 0 ? interval.last - 1 : 0;
        return onInterval(curve, last, axis.at(interval.last));
    }
    if (next > previous && time >= previous && table.startTime < previous) {
        // In the iteration of an event: the interval that starts here, at its start.
        if (ask == TableTimeAsk::value) return knotValue(curve, interval.first);
        return onInterval(curve, interval.first, axis.at(interval.first));
    }
    t = tablePeriodicFold(t - state.periodOffset, tMin, tMax);
    // A point the solver tried beyond the current event interval stays at its edge.
    const size_t row = tableIntervalFind(axis, hint, t);
    if (row < interval.first) t = axis.at(interval.first);
    if (row >= interval.last) t = axis.at(state.interval == 1 ? interval.first : interval.last);
    return onInterval(curve, tableIntervalFind(axis, hint, t), t);
}

// The row whose value holds at an event before its iteration: the end of the interval before.
size_t rowBeforeEvent(const TableEventState &state, const TableCurve &curve,
                      TableIntervalHint *hint, double t)
{
    const TableAxis &axis = curve.axis;
    if (state.interval == 1) return 0;
    if (state.interval >= 2 && !tableSmoothnessIsCubic(curve.smoothness)) {
        const TableEventInterval &before = state.current;
        return curve.smoothness == TableSmoothness::constantSegments ? before.first : before.last;
    }
    return t >= axis.at(axis.count - 1) ? axis.count - 1 : tableIntervalFind(axis, hint, t);
}

// The interval found for t kept inside the current event interval.
size_t keptInEventInterval(const TableEventState &state, size_t row)
{
    if (state.interval < 2) return row;
    const TableEventInterval &current = state.current;
    return row < current.first || row >= current.last ? current.first : row;
}

}  // namespace

TableTimeLookup tableTimeLookUpAnyCase(const TableEventTable &table, const TableEventState &state,
                                       const TableCurve &curve, TableIntervalHint *hint, double t,
                                       double next, double previous, TableTimeAsk ask)
{
    const TableJet zero{0.0, 0.0, 0.0};
    if (t < table.startTime) return found(zero);
    // The iteration of the start time's event: still zero.
    if (next < DBL_MAX && next == previous && table.startTime >= next) return found(zero);
    const TableAxis &axis = curve.axis;
    if (axis.count == 1) return knotValue(curve, 0);
    const double time = t;
    t -= table.shiftTime;
    if (table.extrapolation == TableExtrapolation::periodic) {
        return periodicLookUp(table, state, curve, hint, t, time, next, previous, ask);
    }
    const bool beforeEvent = next < DBL_MAX && next == previous && time >= next;
    TableSide side = TableSide::inside;
    if (t < axis.at(0)) {
        side = TableSide::below;
    } else if (t >= axis.at(axis.count - 1) && !beforeEvent) {
        side = TableSide::above;
    }
    if (side == TableSide::inside && beforeEvent) {
        const size_t row = rowBeforeEvent(state, curve, hint, t);
        if (ask == TableTimeAsk::value) return knotValue(curve, row);
        if (state.interval == 1)
            side = TableSide::below;
        else
            return onInterval(curve, keptInEventInterval(state, row > 0 ? row - 1 : 0), t);
    }
    if (side == TableSide::inside) {
        return onInterval(curve, keptInEventInterval(state, tableIntervalFind(axis, hint, t)), t);
    }
    if (table.extrapolation == TableExtrapolation::none) {
        // The derivative at the first event's iteration is no extrapolation: t is the first knot.
        if (beforeEvent) return found(zero);
        return {zero, true, side};
    }
    return found(tableCurveBeyond(curve, table.extrapolation, side, t));
}

}  // namespace zr
