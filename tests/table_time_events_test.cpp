// SPDX-License-Identifier: BSD-3-Clause
// The time table's events against a slow twin written from the rule, through the exported
// functions only: the next event is the first event time after the call's time (the start time
// before it; the table's first time, its inner event knots and its last time, shifted and scaled;
// period after period when periodic), and at an event a lookup takes the limit from the side the
// block's event variables say (left while the event is still ahead, right once it was handed
// out). Generated tables with jumps, every smoothness, extrapolation and events choice, start and
// shift times and time scales other than 1, driven as a block's when-clause drives them, with
// calls repeated at one time and restarts at earlier times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "temp_files.h"
#include "test_host.h"
#include "test_random.h"

namespace {

struct Table {
    std::vector<double> x, y;
    int smoothness, extrapolation, timeEvents;
    double startTime, shiftTime, timeScale;
    bool cubic() const { return smoothness == 2 || smoothness >= 4; }
    double low() const { return x.front(); }
    double high() const { return x.back(); }
    double period() const { return high() - low(); }
};

// The events choice the block keeps: as asked for segments, always for steps, none for a cubic.
int keptEvents(const Table &t)
{
    if (t.smoothness == 1) return t.timeEvents;
    return t.smoothness == 3 ? 1 : 3;
}

// The inner knot times that are events: Always every time strictly between the first and the
// last, AtDiscontinuities those that two knots share (a jump), NoTimeEvents none.
std::vector<double> eventKnots(const Table &t)
{
    std::vector<double> knots;
    const int events = keptEvents(t);
    for (size_t i = 0; i < t.x.size(); ++i) {
        const double time = t.x[i];
        if (!(time > t.low() && time < t.high())) continue;
        if (!knots.empty() && knots.back() == time) continue;
        const bool jump = i + 1 < t.x.size() && t.x[i + 1] == time;
        if (events == 1 || (events == 2 && jump)) knots.push_back(time);
    }
    return knots;
}

double modelTime(const Table &t, double tableTime) { return tableTime * t.timeScale + t.shiftTime; }

bool after(double a, double b) { return a > b + 1e-9 * (1 + std::fabs(b)); }

// The rule: the first event after time.
double ruleNextEvent(const Table &t, double time)
{
    if (time < t.startTime) return t.startTime;
    if (t.x.size() == 1) return DBL_MAX;
    std::vector<double> base = eventKnots(t);
    base.insert(base.begin(), t.low());
    double next = DBL_MAX;
    if (t.extrapolation != 3) {
        base.push_back(t.high());
        for (const double e : base) {
            if (after(modelTime(t, e), time)) next = std::min(next, modelTime(t, e));
        }
        return next;
    }
    const double tableTime = (time - t.shiftTime) / t.timeScale;
    const double first = std::floor((tableTime - t.low()) / t.period());
    for (double k = first - 1; k <= first + 2; ++k) {
        for (const double e : base) {
            const double at = modelTime(t, e + k * t.period());
            if (after(at, time)) next = std::min(next, at);
        }
    }
    return next;
}

struct Limit {
    bool refused;
    double value, slope;  // slope in table time
};

// The segment or step of interval i at u.
Limit pieceAt(const Table &t, size_t i, double u)
{
    if (t.smoothness == 3) return {false, t.y[i], 0};
    const double slope = (t.y[i + 1] - t.y[i]) / (t.x[i + 1] - t.x[i]);
    return {false, t.y[i] + slope * (u - t.x[i]), slope};
}

// Beyond an end of a table of segments or steps: held, or the end segment continued (held where
// that segment is a jump).
Limit beyondAt(const Table &t, bool below, double u)
{
    if (t.extrapolation == 4) return {true, 0, 0};
    const size_t n = t.x.size();
    const size_t i = below ? 0 : n - 2;
    const double end = below ? t.y.front() : t.y.back();
    if (t.extrapolation == 1 || t.x[i + 1] == t.x[i]) return {false, end, 0};
    const double slope = (t.y[i + 1] - t.y[i]) / (t.x[i + 1] - t.x[i]);
    return {false, end + slope * (u - (below ? t.x.front() : t.x.back())), slope};
}

// The curve's limit at table time u from the left or the right, for segments and steps.
Limit segmentsLimit(const Table &t, double u, bool left)
{
    const size_t n = t.x.size();
    if (t.extrapolation == 3) {
        u -= std::floor((u - t.low()) / t.period()) * t.period();
        if (std::fabs(u - t.high()) < 1e-9) u = t.low();
        if (std::fabs(u - t.low()) < 1e-9) u = left ? t.high() : t.low();
    }
    for (const double k : t.x) {
        if (std::fabs(u - k) < 1e-9) u = k;
    }
    // Under NoExtrapolation the first time's event asks no extrapolation: the first value.
    if (u == t.low() && left && t.extrapolation == 4) return {false, t.y.front(), 0};
    // Without time events the one event interval runs from the first row to the last, as in the
    // reference block: at its ends a jump shows its outer value (the last row before the end's
    // event, the first after a period's wrap).
    const bool endJump = t.x[n - 2] == t.x[n - 1];
    const bool startJump = t.x[0] == t.x[1];
    if (keptEvents(t) == 3 && t.low() < t.high()) {
        if (u == t.high() && left && endJump) return {false, t.y.back(), 0};
        if (u == t.low() && !left && startJump && t.extrapolation == 3) {
            return {false, t.y.front(), 0};
        }
    }
    if (u < t.low() || (u == t.low() && left)) return beyondAt(t, true, u);
    if (u > t.high() || (u == t.high() && !left)) return beyondAt(t, false, u);
    size_t i = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (left ? t.x[k] < u : t.x[k] <= u) i = k;
    }
    return pieceAt(t, i, u);
}

// The cubic's limit, from the 1-D table of the same file: its ends are the only knots that are
// events (the first and the last time, a period's ends).
Limit cubicLimit(const Table &t, void *curve, double u, bool left)
{
    if (t.extrapolation == 3) {
        u -= std::floor((u - t.low()) / t.period()) * t.period();
        if (std::fabs(u - t.high()) < 1e-9) u = t.low();
        if (std::fabs(u - t.low()) < 1e-9) u = left ? t.high() : t.low();
    }
    if (std::fabs(u - t.low()) < 1e-9) u = t.low();
    if (std::fabs(u - t.high()) < 1e-9) u = t.high();
    if (u == t.low() && left && t.extrapolation == 4) return {false, t.y.front(), 0};
    const bool below = u < t.low() || (u == t.low() && left);
    const bool above = u > t.high() || (u == t.high() && !left);
    if ((below || above) && t.extrapolation == 4) return {true, 0, 0};
    if ((below || above) && t.extrapolation == 1) {
        return {false, below ? t.y.front() : t.y.back(), 0};
    }
    return {false, ZR_getTable1DValue(curve, 1, u), ZR_getTable1DDerValue(curve, 1, u, 1.0)};
}

// The output at model time from one side: zero before the start time (and at it, from the left).
Limit ruleLimit(const Table &t, void *curve, double time, bool left)
{
    const bool beforeStart = left ? !after(time, t.startTime) : after(t.startTime, time);
    if (beforeStart) return {false, 0, 0};
    const double u = (time - t.shiftTime) / t.timeScale;
    if (t.x.size() == 1) return {false, t.y[0], 0};
    return t.cubic() ? cubicLimit(t, curve, u, left) : segmentsLimit(t, u, left);
}

Table generate(zrtest::TestRandom &random)
{
    Table t{};
    t.smoothness = 1 + static_cast<int>(random.below(6));
    t.extrapolation = 1 + static_cast<int>(random.below(4));
    t.timeEvents = 1 + static_cast<int>(random.below(3));
    // Now and then a long table, its jumps at a spacing of its own (from every row to more than
    // two words of the walk's jump marks).
    const bool spaced = random.below(4) == 0;
    const size_t rows = (t.cubic() ? 3 : 1) + random.below(spaced ? 300 : 9);
    const size_t spacing = 1 + random.below(140);
    double at = static_cast<double>(random.below(5)) / 4;
    for (size_t i = 0; i < rows; ++i) {
        if (i > 0) {
            const bool jump = !t.cubic() && (spaced ? i % spacing == 0 : random.below(3) == 0);
            at += jump ? 0.0 : 0.25 * static_cast<double>(1 + random.below(6));
        }
        t.x.push_back(at);
        t.y.push_back(static_cast<double>(random.below(41)) / 4 - 5);
    }
    // Start times fall between knots, never on an event.
    t.startTime = random.below(3) == 0 ? -5 : 0.1 + 0.25 * static_cast<double>(random.below(8));
    t.shiftTime = 0.25 * static_cast<double>(random.below(5)) - 0.5;
    const double scales[] = {1.0, 2.0, 0.5};
    t.timeScale = scales[random.below(3)];
    return t;
}

std::string contentOf(const Table &t)
{
    std::string content;
    for (size_t i = 0; i < t.x.size(); ++i) {
        content += zrtest::printToString("%.17g,%.17g\n", t.x[i], t.y[i]);
    }
    return content;
}

class TableTimeEvents : public ::testing::Test {
  protected:
    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

// What a lookup gives at time, with the block's event variables: the value and d/dtime, or
// refused (an error raised).
Limit lookedUp(zrtest::CapturingHost &host, void *table, double time, double next, double pre)
{
    Limit got{false, 0, 0};
    const std::string error = host.errorOf([&] {
        got.value = ZR_getTimeTableValue(table, 1, time, next, pre);
        got.slope = ZR_getTimeTableDerValue(table, 1, time, next, pre, 1.0);
    });
    got.refused = !error.empty();
    return got;
}

void expectLimit(const Limit &expected, const Limit &got, double timeScale, const char *side)
{
    SCOPED_TRACE(side);
    ASSERT_EQ(expected.refused, got.refused);
    if (expected.refused) return;
    ASSERT_NEAR(expected.value, got.value, 1e-9 * (1 + std::fabs(expected.value)));
    const double slope = expected.slope / timeScale;
    ASSERT_NEAR(slope, got.slope, 1e-7 * (1 + std::fabs(slope)));
}

TEST_F(TableTimeEvents, NextEventsAndTheSidesAtThemAreTheRules)
{
    zrtest::TestRandom random(0xE7E47);
    const int columns[] = {2};
    long events = 0;
    for (int round = 0; round < 600; ++round) {
        const Table t = generate(random);
        if (t.extrapolation == 3 && !(t.period() > 0)) continue;
        const std::string file = folder_.write("events.csv", contentOf(t));
        void *table =
            ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, t.smoothness, t.extrapolation,
                               t.startTime, t.shiftTime, t.timeScale, t.timeEvents, 0);
        const int curveExtrapolation = t.extrapolation == 4 ? 2 : t.extrapolation;
        void *curve = t.cubic() ? ZR_createTable1D(file.c_str(), ",", 0, columns, 1, t.smoothness,
                                                   curveExtrapolation, 0)
                                : nullptr;
        SCOPED_TRACE(contentOf(t) + zrtest::printToString(
                                        "smoothness %d extrapolation %d events %d start %g shift "
                                        "%g scale %g round %d",
                                        t.smoothness, t.extrapolation, t.timeEvents, t.startTime,
                                        t.shiftTime, t.timeScale, round));
        // Anywhere from before the table to past its end, and back by as much at a restart.
        const double span = modelTime(t, t.high()) - modelTime(t, t.low()) + 3;
        const double horizon = modelTime(t, t.high()) + 2 * span + 60;
        const auto anyTime = [&] {
            return modelTime(t, t.low()) - 1.05 + span * static_cast<double>(random.below(64)) / 64;
        };
        double time = anyTime();
        double next = ZR_getTimeTableNextEvent(table, time);
        ASSERT_NEAR(ruleNextEvent(t, time), next, 1e-9 * (1 + std::fabs(next))) << time;
        for (int step = 0; step < 40; ++step) {
            const uint64_t choice = random.below(10);
            if (choice == 0) {
                // Asked again at the same time: the same event.
                ASSERT_EQ(next, ZR_getTimeTableNextEvent(table, time)) << time;
                continue;
            }
            if (choice == 1 || next >= DBL_MAX || next > horizon) {
                // A simulation started again at an earlier time: the events start over.
                const double again = anyTime();
                time = again < time ? again : time - static_cast<double>(1 + random.below(12)) / 4;
                next = ZR_getTimeTableNextEvent(table, time);
                ASSERT_NEAR(ruleNextEvent(t, time), next, 1e-9 * (1 + std::fabs(next))) << time;
                continue;
            }
            // Time reaches the event: before the event's iteration the left limit, after it the
            // right one.
            time = next;
            expectLimit(ruleLimit(t, curve, time, true), lookedUp(host_, table, time, next, next),
                        t.timeScale, zrtest::printToString("left at %g", time).c_str());
            if (HasFatalFailure()) break;
            const double pre = next;
            next = ZR_getTimeTableNextEvent(table, time);
            ASSERT_NEAR(ruleNextEvent(t, time), next, 1e-9 * (1 + std::fabs(next))) << time;
            expectLimit(ruleLimit(t, curve, time, false), lookedUp(host_, table, time, next, pre),
                        t.timeScale, zrtest::printToString("right at %g", time).c_str());
            if (HasFatalFailure()) break;
            ++events;
        }
        ZR_destroyTimeTable(table);
        ZR_destroyTable1D(curve);
    }
    EXPECT_GT(events, 5000);
}

}  // namespace
