// SPDX-License-Identifier: BSD-3-Clause
// Private header: the time events of a time table, as the Modelica Standard Library's time table
// block has them: where they fall, which stretch of rows lies between two of them, and the state
// that follows the simulation from one event to the next.
#ifndef ZR_TABLE_TIME_EVENTS_H
#define ZR_TABLE_TIME_EVENTS_H

#include <cstddef>

#include "table_interval.h"
#include "table_jump_rows.h"
#include "table_options.h"

namespace zr {

// The rows from first to last between two events (an event interval).
struct TableEventInterval {
    size_t first;
    size_t last;
};

// A table's event intervals are not stored: they follow from its times, one after another, by one
// scan of the knot pairs that a walk keeps its place in. Always puts an event at every knot where
// time moves on, AtDiscontinuities at every jump (two knots at one time), NoTimeEvents none; the
// last knot is no event of its own (it ends the last interval). The scan reads which rows start a
// jump from their marks (table_jump_rows.h), so that it passes the rows between two jumps a word
// of marks at a time; it needs the axis in order, as reading leaves it (a knot after a step in
// time then always lies past the last event).
struct TableEventWalk {
    size_t pair;              // the knot pair (pair, pair + 1) the scan looks at next
    double lastEvent;         // the time of the last event knot passed
    TableEventInterval open;  // the interval the scan is making
    size_t made;              // the intervals handed out since the start
};

// How many event intervals the axis (at least one knot) has under the choice: one, and one more
// for each event knot before the last knot.
// jumps marks the axis' jump rows; it may be empty under NoTimeEvents, which reads none.
size_t tableEventIntervalCount(const TableAxis &axis, const TableJumpRows &jumps,
                               TableTimeEvents events);

// A walk at the first interval, and the next interval of a walk (made of them, below count):
// interval number made, each with at least one piece of the curve where the axis has two knots.
TableEventWalk tableEventWalkStart(const TableAxis &axis);
TableEventInterval tableEventWalkNext(const TableAxis &axis, const TableJumpRows &jumps,
                                      TableTimeEvents events, size_t count, TableEventWalk *walk);

// Where the simulation stands among the events: advanced by each call for the next event, read by
// the lookups at an event. Times are table times (scaled), startTime and shiftTime included.
//
// interval numbers the event interval the simulation is in, from 1, as the reference block counts
// them, with the neighbours 0 and count + 1:
// - 0: not found yet (before the first call for an event, after a restart, and for a table
//   without events once its end is handed out): the next call finds it from the table's start;
// - not periodic: 1 while time is before the table's first knot (the first event is that knot);
//   k >= 2 once the event that ends interval k - 1 is handed out, so that time lies in interval
//   k - 1 (0-based k - 2), whose rows current holds; count + 1 once the last knot is passed;
// - periodic: k in 1..count, time lies in interval k (0-based k - 1), whose rows current holds.
// walk stands at the interval after current: it has made interval - 1 of them when not periodic,
// interval when periodic.
struct TableEventState {
    size_t calls;                // events handed out since the last restart
    double previousEvent;        // the last event handed out (-DBL_MAX at a restart)
    double previousCallTime;     // the time of the last call (-DBL_MAX before the first)
    size_t interval;             // the event interval, as above
    double periodOffset;         // Periodic: how far the current period lies after the table's own
                                 // (whole periods), so that t - periodOffset is in the table
    TableEventInterval current;  // the rows of the interval time lies in (interval above)
    TableEventWalk walk;         // the scan, at the interval after current
};

// The fixed facts a time table's events depend on.
struct TableEventTable {
    TableAxis axis;
    TableSmoothness smoothness;
    TableExtrapolation extrapolation;
    TableTimeEvents events;
    size_t intervalCount;  // tableEventIntervalCount of the axis and events
    double startTime;      // scaled
    double shiftTime;      // scaled
    TableJumpRows jumps;   // the rows that start a jump; empty under NoTimeEvents
};

// The state at the first call.
TableEventState tableEventStateStart();

// The next event after time t (scaled), DBL_MAX when none comes: startTime before it, then the
// knots where an event interval ends (shifted; period after period when periodic). A call at the
// time of the call before hands out the same event again; a call at an earlier time starts over.
// hint is the table's interval hint, left at the first row of the interval the event starts (where
// the lookups of its iteration ask). Each event costs a step of the walk (a knot pair for Always, a
// word of jump marks for each 64 rows up to the next jump for AtDiscontinuities); finding the
// first, at a restart, a scan from the table's start.
double tableNextEvent(const TableEventTable &table, TableEventState *state, TableIntervalHint *hint,
                      double t);

}  // namespace zr

#endif
