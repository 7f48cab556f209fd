// SPDX-License-Identifier: BSD-3-Clause
// Private header: a time table's lookups, with the Modelica Standard Library's event protocol: at
// an event, the block's event variables say whether the solver stands before the event, inside its
// iteration or after it, and the lookup takes the interval on that side.
#ifndef ZR_TABLE_TIME_H
#define ZR_TABLE_TIME_H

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
// (scaled, DBL_MAX for none). Zero before the start time.
TableTimeLookup tableTimeLookUp(const TableEventTable &table, const TableEventState &state,
                                const TableCurve &curve, TableIntervalHint *hint, double t,
                                double next, double previous, TableTimeAsk ask);

}  // namespace zr

#endif
