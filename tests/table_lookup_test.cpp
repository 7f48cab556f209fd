// SPDX-License-Identifier: BSD-3-Clause
// The table lookups against slow references written straight from the formulas (a linear scan
// for the interval, the papers' forms of the slopes, the Hermite basis for the cubics), on
// generated tables across every smoothness and extrapolation, at knots, between them and beyond
// the range, in forward steps and random jumps so that the kept interval is both reused and
// wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "table_curve.h"
#include "table_extrapolation.h"
#include "table_interval.h"
#include "table_slopes.h"
#include "test_random.h"

namespace {

using zr::TableExtrapolation;
using zr::TableSide;
using zr::TableSmoothness;

// The slow references.

size_t referenceInterval(const std::vector<double> &x, double u)
{
    // Starting at 0 sends points below the first knot, and NaN, to the first interval. The loop
    // ends one knot early, so a point on or past the last knot gets the last interval. Of repeated
    // knots the later one wins: with x = {0, 1, 1, 2} and u = 1 the answer is 2, the interval
    // after the jump.
    size_t found = 0;
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        if (x[i] <= u) found = i;
    }
    return found;
}

// Gives one secant fewer than there are knots, and none for a single knot. The abscissae must
// differ from one to the next, since each step is a divisor.
std::vector<double> secants(const std::vector<double> &x, const std::vector<double> &y)
{
    std::vector<double> m;
    for (size_t i = 0; i + 1 < x.size(); ++i) m.push_back((y[i + 1] - y[i]) / (x[i + 1] - x[i]));
    return m;
}

// Needs three knots or more, because the made-up secants are extended from two real ones at each
// end. At knot i the secant on its left is m[i + 1] and the one on its right is m[i + 2].
std::vector<double> referenceAkima(const std::vector<double> &x, const std::vector<double> &y)
{
    const std::vector<double> inner = secants(x, y);
    const size_t k = inner.size();
    // m[j + 2] is the secant j, two made up beyond each end.
    std::vector<double> m(k + 4);
    for (size_t j = 0; j < k; ++j) m[j + 2] = inner[j];
    // The inner made-up secant comes first at each end, as the outer one is extended from it.
    // Secants 1 and 3 become -3, -1, 1, 3, 5, 7.
    m[1] = 2 * m[2] - m[3];
    m[0] = 2 * m[1] - m[2];
    m[k + 2] = 2 * m[k + 1] - m[k];
    m[k + 3] = 2 * m[k + 2] - m[k + 1];
    std::vector<double> t(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        // The weights are crossed: the change of secant on the right weighs the left secant, and
        // the other way round, so the slope leans to the side where the curve bends less.
        const double w1 = std::fabs(m[i + 3] - m[i + 2]);
        const double w2 = std::fabs(m[i + 1] - m[i]);
        // Both weights vanish where two equal secants meet two other equal ones, and the quotient
        // would be 0/0. The mean is taken instead: secants 0, 0, 3, 3 give 1.5 at the middle knot.
        t[i] =
            w1 + w2 > 0 ? (w1 * m[i + 1] + w2 * m[i + 2]) / (w1 + w2) : (m[i + 1] + m[i + 2]) / 2;
    }
    return t;
}

// The modified rule as published: w1 = |m[i+1] - m[i]| + |m[i+1] + m[i]| / 2 on the right,
// w2 = |m[i-1] - m[i-2]| + |m[i-1] + m[i-2]| / 2 on the left, and 0 where both are 0.
std::vector<double> referenceModifiedAkima(const std::vector<double> &x,
                                           const std::vector<double> &y)
{
    // The secants are padded as in referenceAkima, with the same need for three knots; the two
    // rules part in the weights and in the case of no weight.
    const std::vector<double> inner = secants(x, y);
    const size_t k = inner.size();
    std::vector<double> m(k + 4);
    for (size_t j = 0; j < k; ++j) m[j + 2] = inner[j];
    m[1] = 2 * m[2] - m[3];
    m[0] = 2 * m[1] - m[2];
    m[k + 2] = 2 * m[k + 1] - m[k];
    m[k + 3] = 2 * m[k + 2] - m[k + 1];
    std::vector<double> t(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        // The half sums give weight to a pair of equal secants that are not 0. For secants 0, 0,
        // 3, 3 at the middle knot w1 = 3 and w2 = 0, so the slope is 0 and the flat run stays
        // flat, where the plain rule gives 1.5.
        const double w1 = std::fabs(m[i + 3] - m[i + 2]) + std::fabs(m[i + 3] + m[i + 2]) / 2;
        const double w2 = std::fabs(m[i + 1] - m[i]) + std::fabs(m[i + 1] + m[i]) / 2;
        // The weights add to 0 just when all four secants are 0, so 0 is the slope of the flat run
        // itself.
        t[i] = w1 + w2 > 0 ? (w1 * m[i + 1] + w2 * m[i + 2]) / (w1 + w2) : 0;
    }
    return t;
}

double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Both monotone rules share the ends, which take the secant of their end piece, and the zero slope
// at turning points. They differ in how an inner knot joins two secants of one sign. At least two
// knots are needed, or there is no secant to take.
std::vector<double> referenceMonotone(const std::vector<double> &x, const std::vector<double> &y,
                                      bool steffen)
{
    const std::vector<double> m = secants(x, y);
    std::vector<double> d(x.size());
    d.front() = m.front();
    d.back() = m.back();
    for (size_t i = 1; i + 1 < x.size(); ++i) {
        const double h0 = x[i] - x[i - 1];
        const double h1 = x[i + 1] - x[i];
        // A change of sign marks a peak or a dip, and a zero secant a flat piece; any other slope
        // there would make the cubic overshoot. The test also keeps zero secants out of the
        // divisions further down.
        if (m[i - 1] * m[i] <= 0) {
            d[i] = 0;
        } else if (steffen) {
            // p is the slope at the knot of the parabola through the three points around it.
            const double p = (m[i - 1] * h1 + m[i] * h0) / (h0 + h1);
            // The signs agree here, so their sum is 2 or -2, and the result is p held to at most
            // twice the smaller secant. With equal steps and secants 1 and 5, p is 3, the minimum
            // is 1 and the slope is 2.
            d[i] = (sign(m[i - 1]) + sign(m[i])) *
                   std::min({std::fabs(m[i - 1]), std::fabs(m[i]), std::fabs(p) / 2});
        } else {
            // A weighted harmonic mean whose weights add to 1; the longer the right step, the more
            // the left secant counts. Equal steps with secants 1 and 5 give 1 / (0.5 + 0.1), about
            // 1.67.
            const double w0 = (h0 + 2 * h1) / (3 * (h0 + h1));
            const double w1 = (h1 + 2 * h0) / (3 * (h0 + h1));
            d[i] = 1 / (w0 / m[i - 1] + w1 / m[i]);
        }
    }
    return d;
}

// A value with its first and second derivatives by u, not by the position within an interval.
struct Jet {
    double value, first, second;
};

// The basis is written in t, which runs from 0 to 1 over the interval. The slopes are per unit of
// u, so they are multiplied by h to go with it, and the derivatives are divided by h and h * h to
// come back. x0 and x1 must differ.
Jet referenceHermite(double x0, double x1, double y0, double y1, double s0, double s1, double u)
{
    const double h = x1 - x0;
    const double t = (u - x0) / h;
    const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
    const double h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
    const double d00 = 6 * t * t - 6 * t, d10 = 3 * t * t - 4 * t + 1;
    const double d01 = -6 * t * t + 6 * t, d11 = 3 * t * t - 2 * t;
    const double e00 = 12 * t - 6, e10 = 6 * t - 4, e01 = -12 * t + 6, e11 = 6 * t - 2;
    return {h00 * y0 + h10 * h * s0 + h01 * y1 + h11 * h * s1,
            (d00 * y0 + d10 * h * s0 + d01 * y1 + d11 * h * s1) / h,
            (e00 * y0 + e10 * h * s0 + e01 * y1 + e11 * h * s1) / (h * h)};
}

// Both ends are kept as they are: on the range 0 to 3, 7.5 folds to 1.5, but 6 folds to 3 and not
// to 0. The range must have a length and u must be finite and not too far off, or the loops do not
// end.
double referenceFold(double u, double low, double high)
{
    const double period = high - low;
    while (u < low) u += period;
    while (u > high) u -= period;
    return u;
}

// Holds x and y by reference, so the vectors must outlive it. The slopes are one per knot and are
// read for the cubic kinds alone; for steps and lines they stay empty.
struct Reference {
    const std::vector<double> &x;
    const std::vector<double> &y;
    std::vector<double> slopes;
    TableSmoothness smoothness;
};

// Expects at least two knots and a u within the range; referenceLookUp sees to both before it
// calls.
Jet referenceInside(const Reference &r, double u)
{
    const size_t i = referenceInterval(r.x, u);
    if (r.smoothness == TableSmoothness::constantSegments) {
        // The interval found starts at the last knot not above u, so u can reach its right end
        // just in the last interval. That case gives the last knot its own ordinate instead of the
        // one before it.
        return {u >= r.x[i + 1] ? r.y[i + 1] : r.y[i], 0, 0};
    }
    if (r.smoothness == TableSmoothness::linearSegments) {
        const double slope = (r.y[i + 1] - r.y[i]) / (r.x[i + 1] - r.x[i]);
        return {r.y[i] + slope * (u - r.x[i]), slope, 0};
    }
    return referenceHermite(r.x[i], r.x[i + 1], r.y[i], r.y[i + 1], r.slopes[i], r.slopes[i + 1],
                            u);
}

// What the 1-D lookup must give: the reference's jet, or refused.
bool referenceLookUp(const Reference &r, TableExtrapolation extrapolation, double u, Jet *jet)
{
    const double low = r.x.front();
    const double high = r.x.back();
    // A single row answers everywhere with its ordinate, even where extrapolation is refused. It
    // has to come first, since the code after it needs an interval and a period.
    if (r.x.size() == 1) {
        *jet = {r.y[0], 0, 0};
        return true;
    }
    // Folding comes before the range test, so a periodic table has no outside. Points already in
    // the range pass through the fold unchanged.
    if (extrapolation == TableExtrapolation::periodic) {
        *jet = referenceInside(r, referenceFold(u, low, high));
        return true;
    }
    if (u >= low && u <= high) {
        *jet = referenceInside(r, u);
        return true;
    }
    if (extrapolation == TableExtrapolation::none) return false;
    const bool below = u < low;
    if (extrapolation == TableExtrapolation::holdLastPoint) {
        *jet = {below ? r.y.front() : r.y.back(), 0, 0};
        return true;
    }
    // The end piece's slope at the end, continued in a straight line.
    const double end = below ? low : high;
    // For lines and cubics the derivative at the end knot is the slope to continue with. Steps
    // have derivative 0 there, so the secant of the end piece replaces it: steps through (0, 0)
    // and (1, 2) give 2 + 2 * (3 - 1) = 6 at u = 3.
    const Jet atEnd = referenceInside(r, end);
    double slope = atEnd.first;
    if (r.smoothness == TableSmoothness::constantSegments) {
        const size_t i = below ? 0 : r.x.size() - 2;
        slope = (r.y[i + 1] - r.y[i]) / (r.x[i + 1] - r.x[i]);
    }
    *jet = {(below ? r.y.front() : r.y.back()) + slope * (u - end), slope, 0};
    return true;
}

// Generated tables: uneven steps (some tiny, some large), ordinates smooth, rough, flat in runs
// or monotone, so that the monotone rules meet their zero and sign cases.
struct Generated {
    std::vector<double> x, y;
};

// Each step is above 0, so the abscissae rise strictly, as the secants require. The shape is drawn
// once per table, and value is carried from row to row, which makes the flat runs of shape 2 and
// the rise of shape 3.
Generated generate(zrtest::TestRandom &random, size_t rows)
{
    Generated g;
    double at = static_cast<double>(random.below(2000)) / 100.0 - 10.0;
    const int shape = static_cast<int>(random.below(4));
    double value = 0;
    for (size_t i = 0; i < rows; ++i) {
        g.x.push_back(at);
        at += random.below(8) == 0 ? 1e-3 : static_cast<double>(1 + random.below(300)) / 97.0;
        switch (shape) {
        case 0: value = std::sin(at); break;
        case 1: value = static_cast<double>(random.below(2001)) / 100.0 - 10.0; break;
        case 2: value = random.below(3) == 0 ? value + 1 : value; break;
        default: value += static_cast<double>(random.below(100)) / 10.0; break;
        }
        g.y.push_back(value);
    }
    return g;
}

// The points a lookup is asked for: every knot, between knots, beyond both ends (near and far),
// in forward order, then the same shuffled.
std::vector<double> pointsFor(zrtest::TestRandom &random, const std::vector<double> &x)
{
    std::vector<double> points;
    // The added 1 keeps the far points well outside even when the table has one knot or a tiny
    // range.
    const double span = x.back() - x.front() + 1;
    points.push_back(x.front() - 5.5 * span);
    points.push_back(x.front() - 0.3);
    for (size_t i = 0; i < x.size(); ++i) {
        points.push_back(x[i]);
        if (i + 1 < x.size()) points.push_back(x[i] + (x[i + 1] - x[i]) * 0.37);
    }
    points.push_back(x.back() + 0.3);
    points.push_back(x.back() + 3.7 * span);
    std::vector<double> shuffled = points;
    // Shuffles from the back: each place is swapped with one at or before it, so places already
    // settled are not touched again.
    for (size_t i = shuffled.size(); i > 1; --i)
        std::swap(shuffled[i - 1], shuffled[random.below(i)]);
    points.insert(points.end(), shuffled.begin(), shuffled.end());
    return points;
}

// An absolute bound of 1e-9 times the scale the caller picks. A NaN on either side compares false
// and so fails the test.
bool within(double a, double b, double scale) { return std::fabs(a - b) <= 1e-9 * scale; }

TEST(TableInterval, FindsTheIntervalALinearScanFindsFromEveryHint)
{
    zrtest::TestRandom random(0x1234567);
    for (int round = 0; round < 300; ++round) {
        std::vector<double> x;
        // Two knots are the least that make an interval, and the abscissae may repeat, so the
        // search is also tried on jumps.
        const size_t count = 2 + random.below(40);
        double at = 0;
        for (size_t i = 0; i < count; ++i) {
            x.push_back(at);
            if (random.below(4) != 0)
                at += 1 + static_cast<double>(random.below(5));  // else a jump
        }
        const zr::TableAxis axis{x.data(), x.size(), 1};
        // The first hint may lie past the last interval. The same hint then serves the whole point
        // sequence, so each search starts from what the one before left in it.
        zr::TableIntervalHint hint{random.below(count + 3)};
        for (const double u : pointsFor(random, x)) {
            ASSERT_EQ(referenceInterval(x, u), zr::tableIntervalFind(axis, &hint, u))
                << "u " << u << " round " << round;
        }
    }
}

TEST(TableInterval, StepsForwardThroughEveryIntervalAndAcceptsAStaleHint)
{
    const std::vector<double> x = {0, 1, 2, 3, 4, 5};
    const zr::TableAxis axis{x.data(), x.size(), 1};
    zr::TableIntervalHint hint{0};
    const double points[] = {-1, 0, 0.5, 1, 1.5, 3.2, 4.9, 5, 7, 2.5};
    // A knot belongs to the interval that starts there, so 1 gives 1. The last knot has none of
    // its own, so 5 and 7 both give 4, and -1 gives 0. The final 2.5 makes the search go back.
    const size_t expected[] = {0, 0, 0, 1, 1, 3, 4, 4, 4, 2};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], zr::tableIntervalFind(axis, &hint, points[i]));
    hint.store(1000);  // a hint from a larger table, or torn: still the right interval
    EXPECT_EQ(2u, zr::tableIntervalFind(axis, &hint, 2.5));
    // NaN compares false with every knot, so it ends in interval 0, as in the linear scan.
    EXPECT_EQ(0u, zr::tableIntervalFind(axis, &hint, std::nan("")));
}

TEST(TablePeriodicFold, FoldsAsAStepwiseFoldNearTheRangeAndFarPointsWithoutALoopPerPeriod)
{
    zrtest::TestRandom random(99);
    for (int i = 0; i < 2000; ++i) {
        const double low = static_cast<double>(random.below(100)) / 7.0 - 5;
        const double high = low + 0.1 + static_cast<double>(random.below(100)) / 13.0;
        // Up to ten periods to either side of low.
        const double u =
            low + (static_cast<double>(random.below(20001)) / 1000.0 - 10.0) * (high - low);
        // Equality is exact, so near the range the fold must round just as repeated adding or
        // subtracting of the period does.
        ASSERT_EQ(referenceFold(u, low, high), zr::tablePeriodicFold(u, low, high)) << u;
    }
    // Doubles near 1e12 lie about 1.2e-4 apart and hold the 0.25 exactly, so 1e-3 leaves room for
    // rounding in the fold. The stepwise reference would need 1e12 subtractions here.
    const double folded = zr::tablePeriodicFold(1e12 + 0.25, 0.0, 1.0);  // not a loop per period
    EXPECT_NEAR(0.25, folded, 1e-3);
    EXPECT_TRUE(std::isinf(zr::tablePeriodicFold(INFINITY, 0.0, 1.0)));
    EXPECT_TRUE(std::isnan(zr::tablePeriodicFold(std::nan(""), 0.0, 1.0)));
}

TEST(TableSlopes, EachRuleGivesThePapersSlopes)
{
    zrtest::TestRandom random(7);
    for (int round = 0; round < 500; ++round) {
        // Three rows are the fewest from which the Akima references can make up their outer
        // secants.
        const Generated g = generate(random, 3 + random.below(30));
        const zr::TableAxis axis{g.x.data(), g.x.size(), 1};
        std::vector<double> slopes(g.x.size());
        const struct {
            // The rules share one signature: the axis, the ordinates, and room for one slope per
            // knot, which the caller provides and each rule overwrites.
            void (*rule)(const zr::TableAxis &, const double *, double *);
            std::vector<double> expected;
        } rules[] = {{zr::tableAkimaSlopes, referenceAkima(g.x, g.y)},
                     {zr::tableModifiedAkimaSlopes, referenceModifiedAkima(g.x, g.y)},
                     {zr::tableFritschButlandSlopes, referenceMonotone(g.x, g.y, false)},
                     {zr::tableSteffenSlopes, referenceMonotone(g.x, g.y, true)}};
        for (const auto &rule : rules) {
            rule.rule(axis, g.y.data(), slopes.data());
            for (size_t i = 0; i < slopes.size(); ++i) {
                const double scale = 1 + std::fabs(rule.expected[i]);
                ASSERT_TRUE(within(rule.expected[i], slopes[i], scale))
                    << "knot " << i << ": " << slopes[i] << " for " << rule.expected[i];
            }
        }
    }
}

// Every smoothness and extrapolation on generated tables, through the strided layout the tables
// keep (an abscissa and two outputs a row).
TEST(TableCurve, LooksUpAsTheReferenceOnGeneratedTables)
{
    zrtest::TestRandom random(0xC0FFEE);
    const TableSmoothness smoothnesses[] = {
        TableSmoothness::linearSegments, TableSmoothness::constantSegments,
        TableSmoothness::akima,          TableSmoothness::fritschButland,
        TableSmoothness::steffen,        TableSmoothness::modifiedAkima};
    const TableExtrapolation extrapolations[] = {
        TableExtrapolation::holdLastPoint, TableExtrapolation::lastTwoPoints,
        TableExtrapolation::periodic, TableExtrapolation::none};
    long compared = 0;
    for (int round = 0; round < 200; ++round) {
        for (const TableSmoothness smoothness : smoothnesses) {
            const bool cubic = zr::tableSmoothnessIsCubic(smoothness);
            // Cubics start at three rows, the others at one, so single-row tables are covered too.
            // Every tenth round keeps to the smallest sizes, 3 to 5 or 1 to 3 rows, where the end
            // rules meet.
            const size_t rows = (cubic ? 3 : 1) + random.below(round % 10 == 0 ? 3 : 25);
            const Generated g = generate(random, rows);
            std::vector<double> matrix;
            // The first output is the second one negated, so a lookup that reads the wrong column
            // gives the wrong sign. The curve uses the last column, hence the offset of 2 with a
            // stride of 3.
            for (size_t i = 0; i < rows; ++i)
                matrix.insert(matrix.end(), {g.x[i], -g.y[i], g.y[i]});
            Reference reference{g.x, g.y, {}, smoothness};
            std::vector<double> slopes(rows);
            const zr::TableAxis axis{matrix.data(), rows, 3};
            if (smoothness == TableSmoothness::akima) {
                reference.slopes = referenceAkima(g.x, g.y);
                zr::tableAkimaSlopes(axis, matrix.data() + 2, slopes.data());
            } else if (smoothness == TableSmoothness::modifiedAkima) {
                reference.slopes = referenceModifiedAkima(g.x, g.y);
                zr::tableModifiedAkimaSlopes(axis, matrix.data() + 2, slopes.data());
            } else if (smoothness == TableSmoothness::fritschButland) {
                reference.slopes = referenceMonotone(g.x, g.y, false);
                zr::tableFritschButlandSlopes(axis, matrix.data() + 2, slopes.data());
            } else if (smoothness == TableSmoothness::steffen) {
                reference.slopes = referenceMonotone(g.x, g.y, true);
                zr::tableSteffenSlopes(axis, matrix.data() + 2, slopes.data());
            }
            // The curve is built on pointers into matrix and slopes, so both must stay alive and
            // unresized while it is looked up.
            const zr::TableCurve curve{axis, matrix.data() + 2, cubic ? slopes.data() : nullptr,
                                       smoothness, false};
            double scale = 1;
            for (const double v : g.y) scale = std::max(scale, std::fabs(v));
            for (const TableExtrapolation extrapolation : extrapolations) {
                // A single row spans no period to fold by.
                if (extrapolation == TableExtrapolation::periodic && rows < 2) continue;
                zr::TableIntervalHint hint{random.below(rows + 2)};
                // Far points are placed by the range plus 1, so a tiny range puts them many
                // periods off: two knots 1e-3 apart have their first point about 5500 periods
                // away, which the limit of 1000 leaves out.
                const double period = g.x.back() - g.x.front();
                for (const double u : pointsFor(random, g.x)) {
                    // Many periods away a point is folded by whole periods at once: its rounding
                    // may put a point on a period's end at the other end (the fold's own test).
                    if (extrapolation == TableExtrapolation::periodic &&
                        std::fabs(u - g.x.front()) > 1000 * period) {
                        continue;
                    }
                    Jet expected{};
                    const bool answers = referenceLookUp(reference, extrapolation, u, &expected);
                    const zr::TableCurveLookup got =
                        zr::tableCurveLookUp(curve, extrapolation, &hint, u);
                    // Refusals must agree both ways; after a refusal by both there is no value to
                    // compare.
                    ASSERT_EQ(!answers, got.refused) << "u " << u;
                    if (!answers) continue;
                    // The allowance grows with the ordinates and with the distance of u, because a
                    // line continued far out multiplies the rounding of its slope by that
                    // distance.
                    const double reach = scale * (1 + std::fabs(u) + std::fabs(g.x.back()));
                    ASSERT_TRUE(within(expected.value, got.jet.value, reach))
                        << "u " << u << " rows " << rows << " smoothness "
                        << static_cast<int>(smoothness) << " extrapolation "
                        << static_cast<int>(extrapolation) << ": " << got.jet.value << " for "
                        << expected.value;
                    // Slopes divide by steps as small as 1e-3, which can make rounding in the
                    // ordinates a thousand times larger, hence the wider bound.
                    ASSERT_TRUE(within(expected.first, got.jet.first, reach * 1e3)) << "u " << u;
                    ++compared;
                }
            }
        }
    }
    // Guards against a pass in which the skips and refusals left little to compare.
    EXPECT_GT(compared, 100000);
}

}  // namespace
