// SPDX-License-Identifier: BSD-3-Clause
// Time events: the event intervals of a table and the walk from one event to the next.
#include "table_time_events.h"

#include <cfloat>
#include <cstdlib>

#include "table_curve_pieces.h"
#include "table_extrapolation.h"

namespace zr {

namespace {

// Whether the knot pair (t0, t1) makes an event under the choice: a step in time for Always, a
// jump for AtDiscontinuities.
bool isEventPair(TableTimeEvents events, double t0, double t1)
{
    const bool jump = tableKnotsCoincide(t0, t1);
    return (events == TableTimeEvents::always && !jump) ||
           (events == TableTimeEvents::atDiscontinuities && jump);
}

bool placesEvents(TableTimeEvents events) { return events != TableTimeEvents::none; }

// How many event intervals the table has: one, and one more after each event knot before the
// last knot.
size_t countIntervals(const TableAxis &axis, TableTimeEvents events)
{
    size_t count = 1;
    if (!placesEvents(events)) return count;
    const double end = axis.at(axis.count - 1);
    double lastEvent = axis.at(0);
    for (size_t i = 0; i + 1 < axis.count; ++i) {
        const double t0 = axis.at(i);
        const double t1 = axis.at(i + 1);
        if (t1 > lastEvent && !tableKnotsCoincide(t1, end) && isEventPair(events, t0, t1)) {
            lastEvent = t1;
            ++count;
        }
    }
    return count;
}

// The rows of each interval. Always: each step in time is an interval of its own, the rows
// of a jump go to the next; AtDiscontinuities: the rows between two jumps.
void fillIntervals(const TableAxis &axis, TableTimeEvents events, TableEventInterval *intervals,
                   size_t count)
{
    if (!placesEvents(events)) {
        intervals[0].last = axis.count - 1;
        return;
    }
    double lastEvent = axis.at(0);
    size_t at = 0;
    for (size_t i = 0; i + 1 < axis.count && at < count; ++i) {
        const double t0 = axis.at(i);
        const double t1 = axis.at(i + 1);
        const bool jump = tableKnotsCoincide(t0, t1);
        if (events == TableTimeEvents::always) {
            if (!(t1 > lastEvent)) {
                intervals[at].last = i + 1;
            } else if (!jump) {
                lastEvent = t1;
                intervals[at] = {i, i + 1};
                ++at;
            } else {
                intervals[at].first = i + 1;
            }
        } else if (!(t1 > lastEvent)) {
            intervals[at].first = i + 1;
        } else if (jump) {
            lastEvent = t1;
            intervals[at].last = i;
            ++at;
            if (at < count) intervals[at].first = i + 1;
        } else {
            intervals[at].last = i + 1;
        }
    }
}

// Gives each interval at least one piece of the curve: where every knot coincides with the next
// (a table that is one jump), the rows of the jump found no interval after it to go to, and
// lookups would ask for a piece past the last knot.
void keepOnTheCurve(const TableAxis &axis, TableEventInterval *intervals, size_t count)
{
    if (axis.count < 2) return;
    for (size_t i = 0; i < count; ++i) {
        if (intervals[i].first > axis.count - 2) intervals[i].first = axis.count - 2;
        if (intervals[i].last <= intervals[i].first) intervals[i].last = intervals[i].first + 1;
    }
}

// The first call, or the first after a restart: finds the event interval of t, and the next
// event, from the table's start.
double firstEvent(const TableEventTable &table, TableEventState *state, double t)
{
    const TableAxis &axis = table.axis;
    const size_t rows = axis.count;
    const double tMin = axis.at(0);
    const double tMax = axis.at(rows - 1);
    const double period = tMax - tMin;
    const size_t count = table.intervals->count;
    double next = DBL_MAX;
    size_t start = 0;   // events are looked for after this row
    size_t passed = 0;  // the event knots before this row are counted into the interval
    t -= table.shiftTime;
    // The row is found a little after t, so that t on a knot counts as past it.
    TableIntervalHint hint{0};
    if (table.extrapolation == TableExtrapolation::periodic) {
        state->periodOffset = tableFloor((t - tMin) / period) * period;
        t -= state->periodOffset;
        if (t < tMin) {
            t += period;
        } else if (t > tMax) {
            t -= period;
        }
        start = tableIntervalFind(axis, &hint, t + 1e-10 * period);
        next = tMax;
        state->interval = 1;
        passed = start < rows - 1 ? start : rows - 1;
    } else if (t >= tMax) {
        start = rows - 1;
        state->interval = count + 1;
    } else if (t < tMin) {
        start = rows - 1;
        next = tMin;
        state->interval = 1;
    } else if (tableSmoothnessIsCubic(table.smoothness)) {
        start = rows - 1;
        next = tMax;
    } else {
        start = tableIntervalFind(axis, &hint, t + 1e-10 * period);
        next = tMax;
        state->interval = 2;
        passed = start < rows - 1 ? start : rows - 1;
    }
    if (placesEvents(table.events)) {
        for (size_t i = start + 1; i + 1 < rows; ++i) {
            const double t0 = axis.at(i);
            if (t0 > t && isEventPair(table.events, t0, axis.at(i + 1))) {
                next = t0;
                break;
            }
        }
        double lastEvent = tMin;
        for (size_t i = 0; i < passed; ++i) {
            const double t0 = axis.at(i);
            const double t1 = axis.at(i + 1);
            if (t1 > lastEvent && !tableKnotsCoincide(t1, tMax) &&
                isEventPair(table.events, t0, t1)) {
                lastEvent = t1;
                ++state->interval;
            }
        }
    }
    if (table.extrapolation == TableExtrapolation::periodic) {
        next += state->periodOffset;
        if (state->interval == count) state->periodOffset += period;
    }
    return next < DBL_MAX ? next + table.shiftTime : next;
}

// The events after the first: the end of each event interval in turn, the first after t.
double laterEvent(const TableEventTable &table, TableEventState *state, double t)
{
    const TableAxis &axis = table.axis;
    const double tMax = axis.at(axis.count - 1);
    const double period = tMax - axis.at(0);
    const TableEventInterval *intervals = table.intervals->intervals;
    const size_t count = table.intervals->count;
    double next = DBL_MAX;
    do {
        if (table.extrapolation == TableExtrapolation::periodic) {
            state->interval = 1 + state->interval % count;
            if (state->interval == count) {
                next = tMax + state->periodOffset + table.shiftTime;
                state->periodOffset += period;
            } else {
                next = axis.at(intervals[state->interval - 1].last) + state->periodOffset +
                       table.shiftTime;
            }
        } else if (state->interval <= count) {
            next = axis.at(intervals[state->interval - 1].last) + table.shiftTime;
            ++state->interval;
        } else {
            next = DBL_MAX;
        }
    } while (next <= t && next < DBL_MAX);
    return next;
}

}  // namespace

bool tableEventIntervalsMake(const TableAxis &axis, TableTimeEvents events,
                             TableEventIntervals *made)
{
    const size_t count = countIntervals(axis, events);
    auto *intervals = static_cast<TableEventInterval *>(calloc(count, sizeof(TableEventInterval)));
    if (intervals == nullptr) return false;
    fillIntervals(axis, events, intervals, count);
    keepOnTheCurve(axis, intervals, count);
    *made = {intervals, count};
    return true;
}

TableEventState tableEventStateStart() { return {0, -DBL_MAX, -DBL_MAX, 0, 0.0}; }

double tableNextEvent(const TableEventTable &table, TableEventState *state, double t)
{
    if (state->calls > 0) {
        if (t == state->previousCallTime) return state->previousEvent;
        if (t < state->previousCallTime) *state = tableEventStateStart();
    }
    state->previousCallTime = t;
    double next = DBL_MAX;
    if (t < table.startTime) {
        next = table.startTime;
    } else if (table.axis.count > 1) {
        // A time more than a period past the last event is found afresh, not period by period.
        const double period = table.axis.at(table.axis.count - 1) - table.axis.at(0);
        if (table.extrapolation == TableExtrapolation::periodic && state->interval != 0 &&
            !(t - state->previousEvent <= period)) {
            state->interval = 0;
        }
        next = state->interval == 0 ? firstEvent(table, state, t) : laterEvent(table, state, t);
    }
    if (next > state->previousEvent) {
        state->previousEvent = next;
        ++state->calls;
    }
    return next;
}

}  // namespace zr
