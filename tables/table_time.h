// SPDX-License-Identifier: BSD-3-Clause
// Private header: a time table's lookups, with the Modelica Standard Library's event protocol: at
// an event, the block's event variables say whether the solver stands before the event, inside its
// iteration or after it, and the lookup takes the interval on that side.
#ifndef ZR_TABLE_TIME_H
#define ZR_TABLE_TIME_H

#include <cfloat>
#include <cstddef>

#include "checks.h"
#include "table_curve.h"
#include "table_time_events.h"

namespace zr {

// How a time lookup ended: its jet in table time, or refused (no extrapolation, t outside).
struct TableTimeLookup {
    TableJet jet;
    bool refused;
    TableSide side;
};

// What a lookup asks for: the value alone, or the derivatives (which at an event take the
// derivative of the interval that ends or starts there).
enum class TableTimeAsk { value, derivatives };

// The lookup of one output at scaled time t, with the block's next event and its value before
// (scaled, DBL_MAX for none). Zero before the start time. Every case.
TableTimeLookup tableTimeLookUpAnyCase(const TableEventTable &table, const TableEventState &state,
                                       const TableCurve &curve, TableIntervalHint *hint, double t,
                                       double next, double previous, TableTimeAsk ask);

// The same lookup, with its common case inline: between events (time before the next event, or
// in an event's iteration), after the start time, inside the table, not periodic; there the
// interval of t, kept inside the current event interval, and the curve on it. The rest is the
// call's.
[[gnu::always_inline]] inline TableTimeLookup
tableTimeLookUp(const TableEventTable &table, const TableEventState &state, const TableCurve &curve,
                TableIntervalHint *hint, double t, double next, double previous, TableTimeAsk ask)
{
    const TableAxis &axis = curve.axis;
    ZR_EXPECTS(axis.count >= 1);
    ZR_EXPECTS(state.interval <= table.intervalCount + 1);
    ZR_EXPECTS(state.interval < 2 || state.current.first < state.current.last);
    ZR_EXPECTS(state.interval < 2 || state.current.last < axis.count || axis.count < 2);
    const bool atEvent =
        next < DBL_MAX && next == previous && (t >= next || table.startTime >= next);
    if (t >= table.startTime && !atEvent && table.extrapolation != TableExtrapolation::periodic &&
        axis.count > 1) {
        const double shifted = t - table.shiftTime;
        if (shifted >= axis.at(0) && shifted < axis.at(axis.count - 1)) {
            size_t row = tableIntervalFind(axis, hint, shifted);
            const TableEventInterval &current = state.current;
            if (state.interval >= 2 && (row < current.first || row >= current.last))
                row = current.first;
            return {tableCurveOnInterval(curve, row, shifted), false, TableSide::inside};
        }
    }
    return tableTimeLookUpAnyCase(table, state, curve, hint, t, next, previous, ask);
}

}  // namespace zr

#endif
