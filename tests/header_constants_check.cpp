// SPDX-License-Identifier: BSD-3-Clause
// Compiled, never run: the public headers' option names have the values the table layer reads.
#include "ZR_CSVFile.h"
#include "table_options.h"

namespace {

// The three option enums share this one cast to int; being constexpr, it can stand inside a
// static_assert.
template <typename Option> constexpr int valueOf(Option option) { return static_cast<int>(option); }

using zr::TableExtrapolation;
using zr::TableSmoothness;
using zr::TableTimeEvents;

// Each assertion ties one public name to one enumerator, so renumbering either side alone stops
// the build. An option added later needs its own line here.
static_assert(ZR_SMOOTHNESS_LINEAR_SEGMENTS == valueOf(TableSmoothness::linearSegments), "");
static_assert(ZR_SMOOTHNESS_CONTINUOUS_DERIVATIVE == valueOf(TableSmoothness::akima), "");
static_assert(ZR_SMOOTHNESS_CONSTANT_SEGMENTS == valueOf(TableSmoothness::constantSegments), "");
// Both monotone options pass through the knots, so a lookup at a knot gives the same value if 1
// and 2 are swapped; these two assertions tell them apart.
static_assert(ZR_SMOOTHNESS_MONOTONE_CONTINUOUS_DERIVATIVE1 ==
                  valueOf(TableSmoothness::fritschButland),
              "");
static_assert(ZR_SMOOTHNESS_MONOTONE_CONTINUOUS_DERIVATIVE2 == valueOf(TableSmoothness::steffen),
              "");
static_assert(ZR_SMOOTHNESS_MODIFIED_CONTINUOUS_DERIVATIVE ==
                  valueOf(TableSmoothness::modifiedAkima),
              "");
static_assert(ZR_EXTRAPOLATION_HOLD_LAST_POINT == valueOf(TableExtrapolation::holdLastPoint), "");
static_assert(ZR_EXTRAPOLATION_LAST_TWO_POINTS == valueOf(TableExtrapolation::lastTwoPoints), "");
static_assert(ZR_EXTRAPOLATION_PERIODIC == valueOf(TableExtrapolation::periodic), "");
static_assert(ZR_EXTRAPOLATION_NO_EXTRAPOLATION == valueOf(TableExtrapolation::none), "");
// With a kink at 1, a jump at 2 and the end at 3, the first event after 0 is expected at 1, 2 and
// 3 for these options in turn.
static_assert(ZR_TIME_EVENTS_ALWAYS == valueOf(TableTimeEvents::always), "");
static_assert(ZR_TIME_EVENTS_AT_DISCONTINUITIES == valueOf(TableTimeEvents::atDiscontinuities), "");
static_assert(ZR_TIME_EVENTS_NO_TIME_EVENTS == valueOf(TableTimeEvents::none), "");

}  // namespace
