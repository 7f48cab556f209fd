// SPDX-License-Identifier: BSD-3-Clause
// The fast paths of a time lookup against slow twins: the rows that start a jump, marked a bit a
// row and searched a word at a time, against the knots compared pair by pair; the event intervals
// a walk makes from the rows and those marks, as the simulation reaches them, against all of them
// made in one pass over the knots and stored; the interval kept from the call before (the same
// interval, a step forward, a repeated point, a small step back, across jumps) against a linear
// scan.
#include <gtest/gtest.h>

#include <vector>

#include "table_curve_pieces.h"
#include "table_interval.h"
#include "table_jump_rows.h"
#include "table_time_events.h"
#include "test_random.h"

namespace {

using zr::TableEventInterval;
using zr::TableTimeEvents;

// The marks of a table's jump rows, released with the test's scope.
struct JumpRows {
    zr::TableJumpRows rows{nullptr, 0};
    explicit JumpRows(const zr::TableAxis &axis)
    {
        EXPECT_TRUE(zr::tableJumpRowsMake(axis, &rows));
    }
    ~JumpRows() { zr::tableJumpRowsRelease(&rows); }
    JumpRows(const JumpRows &) = delete;
    JumpRows &operator=(const JumpRows &) = delete;
};

// The slow twin of the count: one interval, and one more for each knot pair that makes an event
// (a step in time for Always, a jump for AtDiscontinuities) whose later knot lies past the last
// event and is not the table's end.
size_t countedIntervals(const std::vector<double> &t, TableTimeEvents events)
{
    if (events == TableTimeEvents::none) return 1;
    size_t count = 1;
    double lastEvent = t[0];
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const bool jump = zr::tableKnotsCoincide(t[i], t[i + 1]);
        const bool event = events == TableTimeEvents::always ? !jump : jump;
        if (event && t[i + 1] > lastEvent && !zr::tableKnotsCoincide(t[i + 1], t.back())) {
            lastEvent = t[i + 1];
            ++count;
        }
    }
    return count;
}

// The slow twin: every event interval in one pass over the knot pairs, into an array. Always: each
// step in time is an interval of its own and the rows of a jump go to the next; AtDiscontinuities:
// the rows between two jumps; NoTimeEvents: all rows. An interval the pass left without a piece of
// the curve (a table that is one jump) is given one.
std::vector<TableEventInterval> storedIntervals(const std::vector<double> &t,
                                                TableTimeEvents events)
{
    const size_t count = countedIntervals(t, events);
    std::vector<TableEventInterval> intervals(count, TableEventInterval{0, 0});
    if (events == TableTimeEvents::none) {
        intervals[0].last = t.size() - 1;
    } else {
        double lastEvent = t[0];
        size_t at = 0;
        for (size_t i = 0; i + 1 < t.size() && at < count; ++i) {
            const bool jump = zr::tableKnotsCoincide(t[i], t[i + 1]);
            const bool later = t[i + 1] > lastEvent;
            if (events == TableTimeEvents::always) {
                if (!later) {
                    intervals[at].last = i + 1;
                } else if (!jump) {
                    lastEvent = t[i + 1];
                    intervals[at++] = {i, i + 1};
                } else {
                    intervals[at].first = i + 1;
                }
            } else if (!later) {
                intervals[at].first = i + 1;
            } else if (jump) {
                lastEvent = t[i + 1];
                intervals[at++].last = i;
                if (at < count) intervals[at].first = i + 1;
            } else {
                intervals[at].last = i + 1;
            }
        }
    }
    for (TableEventInterval &interval : intervals) {
        if (t.size() < 2) break;
        if (interval.first > t.size() - 2) interval.first = t.size() - 2;
        if (interval.last <= interval.first) interval.last = interval.first + 1;
    }
    return intervals;
}

// Times that step on, repeat (a jump, sometimes three knots at one time), come within the jump
// tolerance of the knot before or just outside it, and may end in a jump or be one jump
// throughout. Short tables with jumps anywhere, and long ones (past several words of marks) with
// jumps at a spacing of their own, from every row to more than two words of rows.
std::vector<double> generatedTimes(zrtest::TestRandom &random)
{
    const bool spaced = random.below(3) == 0;
    const size_t rows = spaced ? 1 + random.below(400) : 1 + random.below(40);
    const size_t spacing = 1 + random.below(random.below(2) == 0 ? 8 : 140);
    std::vector<double> t;
    double now = static_cast<double>(random.below(5)) - 2.0;
    const bool oneJump = random.below(10) == 0;
    for (size_t i = 0; i < rows; ++i) {
        t.push_back(now);
        if (oneJump) continue;
        const double magnitude = now == 0 ? 1e-10 : (now < 0 ? -now : now);
        const uint64_t choice =
            spaced ? (i % spacing == spacing - 1 ? random.below(3) : 3) : random.below(7);
        switch (choice) {
        case 0: break;                            // a jump
        case 1: now += magnitude * 1e-12; break;  // within the tolerance
        case 2: now += magnitude * 2e-10; break;  // just outside it
        default: now += 0.25 * static_cast<double>(1 + random.below(8)); break;
        }
    }
    return t;
}

// The literal answer of the marks: the first row at or after from whose knots coincide (or, with
// invert, do not), the knot pair count when none does.
size_t scannedJumpRow(const std::vector<double> &t, size_t from, bool invert)
{
    for (size_t i = from; i + 1 < t.size(); ++i) {
        if (zr::tableKnotsCoincide(t[i], t[i + 1]) != invert) return i;
    }
    return t.size() - 1;
}

TEST(TableEvents, TheJumpMarksFindWhatThePairsShow)
{
    zrtest::TestRandom random(0x3A4B5C6Du);
    for (int table = 0; table < 3000; ++table) {
        const std::vector<double> t = generatedTimes(random);
        const zr::TableAxis axis{t.data(), t.size(), 1};
        const JumpRows jumps(axis);
        ASSERT_EQ(t.size() - 1, jumps.rows.pairs);
        bool any = false;
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            const bool jump = zr::tableKnotsCoincide(t[i], t[i + 1]);
            any = any || jump;
            ASSERT_EQ(jump, zr::tableJumpRowsAt(jumps.rows, i))
                << "table " << table << ", row " << i;
        }
        ASSERT_EQ(any, zr::tableJumpRowsAny(jumps.rows)) << "table " << table;
        for (size_t from = 0; from <= t.size() + 1; ++from) {
            for (const bool invert : {false, true}) {
                ASSERT_EQ(scannedJumpRow(t, from, invert),
                          zr::tableJumpRowsNext(jumps.rows, from, invert))
                    << "table " << table << ", from " << from << ", invert " << invert;
            }
        }
    }
}

TEST(TableEvents, TheWalkMakesTheIntervalsTheStoredPassMade)
{
    zrtest::TestRandom random(0x5EED0035u);
    for (int table = 0; table < 3000; ++table) {
        const std::vector<double> t = generatedTimes(random);
        const zr::TableAxis axis{t.data(), t.size(), 1};
        const JumpRows jumps(axis);
        for (const TableTimeEvents events :
             {TableTimeEvents::always, TableTimeEvents::atDiscontinuities, TableTimeEvents::none}) {
            const std::vector<TableEventInterval> expected = storedIntervals(t, events);
            ASSERT_EQ(expected.size(), zr::tableEventIntervalCount(axis, jumps.rows, events))
                << "table " << table;
            zr::TableEventWalk walk = zr::tableEventWalkStart(axis);
            // Twice over, as a periodic table walks them period after period.
            for (int period = 0; period < 2; ++period) {
                if (period == 1) walk = zr::tableEventWalkStart(axis);
                for (size_t k = 0; k < expected.size(); ++k) {
                    const TableEventInterval made =
                        zr::tableEventWalkNext(axis, jumps.rows, events, expected.size(), &walk);
                    ASSERT_EQ(expected[k].first, made.first)
                        << "table " << table << ", interval " << k;
                    ASSERT_EQ(expected[k].last, made.last)
                        << "table " << table << ", interval " << k;
                }
            }
        }
    }
}

size_t scannedInterval(const std::vector<double> &x, double u)
{
    size_t found = 0;
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        if (x[i] <= u) found = i;
    }
    return found;
}

// A solver's points: steps forward of a fraction of a row, each point asked again, every so often
// a small step back, now and then a jump, on knots with jumps in them.
TEST(TableEvents, TheKeptIntervalAnswersForwardRepeatedAndBackAsTheScan)
{
    zrtest::TestRandom random(0x1A7E5EEDu);
    for (int table = 0; table < 200; ++table) {
        std::vector<double> x;
        double now = 0;
        const size_t rows = 2 + random.below(60);
        for (size_t i = 0; i < rows; ++i) {
            x.push_back(now);
            if (random.below(5) != 0) now += 0.5 + static_cast<double>(random.below(4));
        }
        const zr::TableAxis axis{x.data(), x.size(), 1};
        zr::TableIntervalHint hint{0};
        double u = x[0] - 1;
        for (int i = 0; i < 400; ++i) {
            switch (random.below(8)) {
            case 0: u -= 0.1 * static_cast<double>(1 + random.below(10)); break;  // back
            case 1: break;                                                        // repeated
            case 2: u = x[random.below(x.size())]; break;  // on a knot (a jump's too)
            case 3: u = x[0] - 1 + static_cast<double>(random.below(100)) * 0.37; break;
            default: u += 0.1 * static_cast<double>(1 + random.below(10)); break;
            }
            ASSERT_EQ(scannedInterval(x, u), zr::tableIntervalFind(axis, &hint, u))
                << "table " << table << ", point " << i << " at " << u;
        }
    }
}

}  // namespace
