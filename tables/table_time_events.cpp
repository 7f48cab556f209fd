// SPDX-License-Identifier: BSD-3-Clause
// Time events: the event intervals of a table, made from its rows as the simulation reaches them,
// and the walk from one event to the next.
#include "table_time_events.h"

#include <atomic>
#include <cfloat>
#include <cstdlib>

#include "checks.h"
#include "table_curve_pieces.h"
#include "table_extrapolation.h"

namespace zr {

namespace {

// How far past t, as a fraction of the table's span, the row of a restart is looked for: a t
// that rounding left just below a knot it stands on counts as past that knot, as the event that
// brought the solver there meant. A fraction of the span, not a tolerance of the times.
constexpr double kRestartNudgeOfSpan = 1e-10;

bool placesEvents(TableTimeEvents events) { return events != TableTimeEvents::none; }

// Whether the knot pair that row starts makes an event under the choice (one that places events):
// a step in time for Always, a jump for AtDiscontinuities.
bool isEventRow(const TableJumpRows &jumps, TableTimeEvents events, size_t row)
{
    return tableJumpRowsAt(jumps, row) != (events == TableTimeEvents::always);
}

// The first row at or after from whose knot pair makes an event under the choice (one that places
// events), or jumps.pairs: the next row of a step in time, or the next jump.
size_t nextEventRow(const TableJumpRows &jumps, TableTimeEvents events, size_t from)
{
    return tableJumpRowsNext(jumps, from, events == TableTimeEvents::always);
}

// How many of the event rows below end (under a choice that places events) end an event
// interval, counted from the table's start; the last knot's time ends none (it ends the table).
size_t eventsBefore(const TableAxis &axis, const TableJumpRows &jumps, TableTimeEvents events,
                    size_t end)
{
    const double tMax = axis.at(axis.count - 1);
    double lastEvent = axis.at(0);
    size_t count = 0;
    for (size_t i = nextEventRow(jumps, events, 0); i < end;
         i = nextEventRow(jumps, events, i + 1)) {
        const double t1 = axis.at(i + 1);
        if (t1 > lastEvent && !tableKnotsCoincide(t1, tMax)) {
            lastEvent = t1;
            ++count;
        }
    }
    return count;
}

// The knot pair's part in the interval being made, when it makes no event; for Always, a jump's
// rows go to the next interval, for AtDiscontinuities the rows between two jumps are one.
void extendOpen(TableTimeEvents events, bool passed, size_t i, TableEventInterval *open)
{
    if (events == TableTimeEvents::always) {
        if (passed) {
            open->last = i + 1;
        } else {
            open->first = i + 1;
        }
    } else if (passed) {
        open->first = i + 1;
    } else {
        open->last = i + 1;
    }
}

// Gives an interval at least one piece of the curve: where every knot coincides with the next (a
// table that is one jump), the rows of the jump found no interval after it to go to, and lookups
// would ask for a piece past the last knot.
TableEventInterval keptOnTheCurve(const TableAxis &axis, TableEventInterval interval)
{
    if (axis.count < 2) return interval;
    if (interval.first > axis.count - 2) interval.first = axis.count - 2;
    if (interval.last <= interval.first) interval.last = interval.first + 1;
    return interval;
}

// The next interval of the walk (tableEventWalkNext), inline in the event calls.
[[gnu::always_inline]] inline TableEventInterval
walkNext(const TableAxis &axis, const TableJumpRows &jumps, TableTimeEvents events,
         [[maybe_unused]] size_t count, TableEventWalk *walk)
{
    ZR_EXPECTS(walk->made < count);
    ++walk->made;
    if (!placesEvents(events)) return keptOnTheCurve(axis, {0, axis.count - 1});
    ZR_EXPECTS(jumps.pairs + 1 == axis.count);
    const bool always = events == TableTimeEvents::always;
    while (walk->pair < jumps.pairs) {
        size_t i = walk->pair;
        if (!always) {
            // The rows before the next jump make no event, each only extends the interval (its
            // knot pair steps on in time, so its later knot lies past the last event).
            const size_t jump = tableJumpRowsNext(jumps, i, false);
            if (jump > i) walk->open.last = jump;
            walk->pair = jump;
            if (jump == jumps.pairs) break;
            i = jump;
        }
        walk->pair = i + 1;
        const double t1 = axis.at(i + 1);
        const bool passed = !(t1 > walk->lastEvent);  // a knot at the last event's time
        if (!passed && isEventRow(jumps, events, i)) {
            walk->lastEvent = t1;
            TableEventInterval made{i, i + 1};
            if (always) {
                walk->open = {0, 0};
            } else {
                made = {walk->open.first, i};
                walk->open = {i + 1, 0};
            }
            return keptOnTheCurve(axis, made);
        }
        extendOpen(events, passed, i, &walk->open);
    }
    // The rows ran out: the last interval is the one being made.
    return keptOnTheCurve(axis, walk->open);
}

// Walks state's scan from the table's start to the interval it stands in (see TableEventState).
void placeWalk(const TableEventTable &table, TableEventState *state)
{
    const bool periodic = table.extrapolation == TableExtrapolation::periodic;
    state->walk = tableEventWalkStart(table.axis);
    size_t steps = periodic ? state->interval : (state->interval > 0 ? state->interval - 1 : 0);
    if (steps > table.intervalCount) steps = table.intervalCount;
    for (size_t i = 0; i < steps; ++i) {
        state->current =
            walkNext(table.axis, table.jumps, table.events, table.intervalCount, &state->walk);
    }
}

// The interval after current, which becomes current; the lookups in the event's iteration ask for
// its first row, which hint is left at (a hint only: it saves them a search past the rows between
// the two events).
[[gnu::always_inline]] inline void stepWalk(const TableEventTable &table, TableEventState *state,
                                            TableIntervalHint *hint)
{
    if (state->walk.made >= table.intervalCount) state->walk = tableEventWalkStart(table.axis);
    state->current =
        walkNext(table.axis, table.jumps, table.events, table.intervalCount, &state->walk);
    if (hint->load(std::memory_order_relaxed) != state->current.first)
        hint->store(state->current.first, std::memory_order_relaxed);
}

// The first call, or the first after a restart: finds the event interval of t, and the next
// event, from the table's start.
[[gnu::noinline]] double firstEvent(const TableEventTable &table, TableEventState *state, double t)
{
    const TableAxis &axis = table.axis;
    const size_t rows = axis.count;
    const double tMin = axis.at(0);
    const double tMax = axis.at(rows - 1);
    const double period = tMax - tMin;
    const size_t count = table.intervalCount;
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
        start = tableIntervalFind(axis, &hint, t + kRestartNudgeOfSpan * period);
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
        start = tableIntervalFind(axis, &hint, t + kRestartNudgeOfSpan * period);
        next = tMax;
        state->interval = 2;
        passed = start < rows - 1 ? start : rows - 1;
    }
    if (placesEvents(table.events)) {
        const TableJumpRows &jumps = table.jumps;
        for (size_t i = nextEventRow(jumps, table.events, start + 1); i < jumps.pairs;
             i = nextEventRow(jumps, table.events, i + 1)) {
            const double t0 = axis.at(i);
            if (t0 > t) {
                next = t0;
                break;
            }
        }
        state->interval += eventsBefore(axis, jumps, table.events, passed);
    }
    placeWalk(table, state);
    if (table.extrapolation == TableExtrapolation::periodic) {
        next += state->periodOffset;
        if (state->interval == count) state->periodOffset += period;
    }
    return next < DBL_MAX ? next + table.shiftTime : next;
}

// The events after the first: the end of each event interval in turn, the first after t.
[[gnu::always_inline]] inline double
laterEvent(const TableEventTable &table, TableEventState *state, TableIntervalHint *hint, double t)
{
    const TableAxis &axis = table.axis;
    const double tMax = axis.at(axis.count - 1);
    const double period = tMax - axis.at(0);
    const size_t count = table.intervalCount;
    double next = DBL_MAX;
    do {
        if (table.extrapolation == TableExtrapolation::periodic) {
            state->interval = 1 + state->interval % count;
            stepWalk(table, state, hint);
            if (state->interval == count) {
                next = tMax + state->periodOffset + table.shiftTime;
                state->periodOffset += period;
            } else {
                next = axis.at(state->current.last) + state->periodOffset + table.shiftTime;
            }
        } else if (state->interval <= count) {
            stepWalk(table, state, hint);
            next = axis.at(state->current.last) + table.shiftTime;
            ++state->interval;
        } else {
            next = DBL_MAX;
        }
    } while (next <= t && next < DBL_MAX);
    return next;
}

}  // namespace

size_t tableEventIntervalCount(const TableAxis &axis, const TableJumpRows &jumps,
                               TableTimeEvents events)
{
    ZR_EXPECTS(axis.count >= 1);
    if (!placesEvents(events)) return 1;
    ZR_EXPECTS(jumps.pairs + 1 == axis.count);
    return 1 + eventsBefore(axis, jumps, events, jumps.pairs);
}

TableEventWalk tableEventWalkStart(const TableAxis &axis) { return {0, axis.at(0), {0, 0}, 0}; }

TableEventInterval tableEventWalkNext(const TableAxis &axis, const TableJumpRows &jumps,
                                      TableTimeEvents events, size_t count, TableEventWalk *walk)
{
    return walkNext(axis, jumps, events, count, walk);
}

TableEventState tableEventStateStart()
{
    return {0, -DBL_MAX, -DBL_MAX, 0, 0.0, {0, 0}, {0, 0.0, {0, 0}, 0}};
}

double tableNextEvent(const TableEventTable &table, TableEventState *state, TableIntervalHint *hint,
                      double t)
{
    double next = DBL_MAX;
    if (state->calls > 0 && t > state->previousCallTime && t >= table.startTime &&
        state->interval - 1 < table.intervalCount && table.axis.count > 1 &&
        table.extrapolation != TableExtrapolation::periodic) {
        // The common call, at the event handed out last with another to come, not periodic: the
        // end of the next event interval, as laterEvent has it, without the other cases' tests.
        state->previousCallTime = t;
        stepWalk(table, state, hint);
        next = table.axis.at(state->current.last) + table.shiftTime;
        ++state->interval;
        if (next <= t) next = laterEvent(table, state, hint, t);
    } else {
        if (state->calls > 0) {
            if (t == state->previousCallTime) return state->previousEvent;
            if (t < state->previousCallTime) *state = tableEventStateStart();
        }
        state->previousCallTime = t;
        if (t < table.startTime) {
            next = table.startTime;
        } else if (table.axis.count > 1) {
            // A time more than a period past the last event is found afresh, not period by period.
            const double period = table.axis.at(table.axis.count - 1) - table.axis.at(0);
            if (table.extrapolation == TableExtrapolation::periodic && state->interval != 0 &&
                !(t - state->previousEvent <= period)) {
                state->interval = 0;
            }
            next = state->interval == 0 ? firstEvent(table, state, t)
                                        : laterEvent(table, state, hint, t);
        }
    }
    if (next > state->previousEvent) {
        state->previousEvent = next;
        ++state->calls;
    }
    return next;
}

}  // namespace zr
