// SPDX-License-Identifier: BSD-3-Clause
// Private header: the time events of a time table, as the Modelica Standard Library's time table
// block has them: where they fall, which stretch of rows lies between two of them, and the state
// that follows the simulation from one event to the next.
#ifndef ZR_TABLE_TIME_EVENTS_H
#define ZR_TABLE_TIME_EVENTS_H

#include <cstddef>

#include "table_interval.h"
#include "table_options.h"

namespace zr {

// The rows from first to last between two events (an event interval).
struct TableEventInterval {
    size_t first;
    size_t last;
};

// A table's event intervals, made once when it is created: Always puts an event at every knot
// where time moves on, AtDiscontinuities at every jump (two knots at one time), NoTimeEvents none;
// the last knot is no event of its own (it ends the last interval).
struct TableEventIntervals {
    TableEventInterval *intervals;  // count of them, from malloc
    size_t count;
};

// What the table's times and the choice of events give; false when memory ran out (nothing is
// allocated then). The axis has at least one knot.
bool tableEventIntervalsMake(const TableAxis &axis, TableTimeEvents events,
                             TableEventIntervals *made);

// Where the simulation stands among the events: advanced by each call for the next event, read by
// the lookups at an event. Times are table times (scaled), startTime and shiftTime included.
struct TableEventState {
    size_t calls;             // events handed out since the last restart
    double previousEvent;     // the last event handed out (-DBL_MAX at a restart)
    double previousCallTime;  // the time of the last call (-DBL_MAX before the first)
    size_t interval;          // the event interval: 0 before it is found; see tableNextEvent
    double periodOffset;      // Periodic: the start of the current period minus the table's
};

// The fixed facts a time table's events depend on.
struct TableEventTable {
    TableAxis axis;
    TableSmoothness smoothness;
    TableExtrapolation extrapolation;
    TableTimeEvents events;
    const TableEventIntervals *intervals;
    double startTime;  // scaled
    double shiftTime;  // scaled
};

// The state at the first call.
TableEventState tableEventStateStart();

// The next event after time t (scaled), DBL_MAX when none comes: startTime before it, then the
// knots where an event interval ends (shifted; period after period when periodic). A call at the
// time of the call before hands out the same event again; a call at an earlier time starts over.
double tableNextEvent(const TableEventTable &table, TableEventState *state, double t);

}  // namespace zr

#endif
