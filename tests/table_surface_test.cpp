// SPDX-License-Identifier: BSD-3-Clause
// The 2-D lookups: bilinear and steps against the corner weights written out, with every
// extrapolation (held edges, straight continuation, periodic folds) and axes of one knot; Akima's
// surface by what defines it (it passes through the nodes with Akima's slopes there, and its
// cells meet with equal values and slopes); every smoothness's derivatives against differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "table_akima_surface.h"
#include "table_surface.h"
#include "test_random.h"

namespace {

using zr::TableExtrapolation;
using zr::TableSmoothness;

// One generated 2-D table kept twice: as separate knot vectors for the reference calculations, and
// as the bordered matrix that the lookups read.
struct Grid {
    std::vector<double> x1, x2;
    std::vector<double> matrix;  // as the 2-D table holds it
    // Points into matrix's own buffer, so it holds only while that buffer lives. Moving a Grid
    // carries the buffer along; a copied Grid's table would still point at the source's matrix.
    zr::TableMatrix table;
    // Skips the border, which is row 0 with the x2 knots and column 0 with the x1 knots. With
    // three x2 knots a row is 4 wide, so z(1, 2) is matrix[2 * 4 + 3], element 11.
    double z(size_t a, size_t b) const { return matrix[(a + 1) * (x2.size() + 1) + b + 1]; }
};

// Needs n1 and n2 of at least 1. The steps between knots have a positive constant part, so both
// axes increase strictly and no interval has zero width to divide by.
Grid makeGrid(zrtest::TestRandom &random, size_t n1, size_t n2)
{
    Grid g;
    double at = static_cast<double>(random.below(10));
    for (size_t a = 0; a < n1; ++a)
        g.x1.push_back(at += 0.25 + static_cast<double>(random.below(20)) / 8);
    at = -static_cast<double>(random.below(10));
    for (size_t b = 0; b < n2; ++b)
        g.x2.push_back(at += 0.5 + static_cast<double>(random.below(20)) / 5);
    g.matrix.push_back(0);
    g.matrix.insert(g.matrix.end(), g.x2.begin(), g.x2.end());
    for (size_t a = 0; a < n1; ++a) {
        g.matrix.push_back(g.x1[a]);
        for (size_t b = 0; b < n2; ++b) {
            // About a third of the values are exactly 1, so that equal neighbours turn up and with
            // them zero secants, the case in which both of Akima's weights can vanish.
            g.matrix.push_back(random.below(3) == 0 ? 1.0
                                                    : static_cast<double>(random.below(100)) / 9);
        }
    }
    // Taken only after the last push_back, since a growing vector may move its buffer and leave
    // the pointer dangling.
    g.table = {g.matrix.data(), n1 + 1, n2 + 1, n2 + 1};
    return g;
}

// The interval whose left knot is the last one at or below u, clamped to the first and last
// intervals. For knots 0, 1, 3: u = -5 gives 0, u = 1 gives 1, and u = 9 gives 1 again. Written as
// i + 2 < size so that a single knot cannot underflow the unsigned size.
size_t intervalOf(const std::vector<double> &x, double u)
{
    size_t i = 0;
    while (i + 2 < x.size() && x[i + 1] <= u) ++i;
    return i;
}

// Brings u into the closed range from low to high by whole periods: with 0 and 4, 9 becomes 1 and
// -1 becomes 3, while 4 stays 4. It needs high > low, as a period of zero would loop forever.
double fold(double u, double low, double high)
{
    while (u < low) u += high - low;
    while (u > high) u -= high - low;
    return u;
}

// The reference of linear and constant segments: per axis a knot held or an interval at a point,
// then the corner weights.
bool reference(const Grid &g, TableSmoothness smoothness, TableExtrapolation extrapolation,
               double u1, double u2, double *value)
{
    // An axis is either held, with the full weight on knot, or spread over the two knots of
    // interval. Only the member that matches held is used for the weights.
    struct Axis {
        bool held;
        size_t knot, interval;
        double u;
        bool outside;
    } axes[2];
    const std::vector<double> *x[2] = {&g.x1, &g.x2};
    const double u[2] = {u1, u2};
    // True when some axis is continued past its end rather than held there; the choice of steps
    // below depends on it for both axes.
    bool anyOutside = false;
    for (int k = 0; k < 2; ++k) {
        const std::vector<double> &knots = *x[k];
        Axis &axis = axes[k];
        axis = {false, 0, 0, u[k], false};
        // One knot makes the table constant along this axis, under TableExtrapolation::none too.
        // Leaving here also keeps fold from a period of zero and intervalOf from an axis without
        // intervals.
        if (knots.size() == 1) {
            axis.held = true;
            continue;
        }
        // Folded before the outside test, so a periodic axis counts as inside from here on.
        if (extrapolation == TableExtrapolation::periodic)
            axis.u = fold(u[k], knots.front(), knots.back());
        axis.outside = axis.u < knots.front() || axis.u > knots.back();
        // One axis outside is enough to refuse the point, and value is then left unwritten. The
        // end knots themselves still count as inside.
        if (axis.outside && extrapolation == TableExtrapolation::none) return false;
        axis.interval = intervalOf(knots, axis.u);
        if (axis.outside && extrapolation == TableExtrapolation::holdLastPoint) {
            axis.held = true;
            axis.knot = axis.u < knots.front() ? 0 : knots.size() - 1;
        }
        anyOutside = anyOutside || (axis.outside && !axis.held);
    }
    // A second pass, because whether one axis may step depends on the other being continued, which
    // is known only once both have been placed.
    for (int k = 0; k < 2; ++k) {
        Axis &axis = axes[k];
        // With an axis continued beyond its end, constant segments fall back to linear weights on
        // both axes. If u1 is past the last knot and u2 is halfway through an interval, u2 is
        // weighted 0.5 and 0.5 instead of stepping.
        if (smoothness == TableSmoothness::constantSegments && !anyOutside && !axis.held) {
            axis.held = true;
            // A step holds its left knot's value up to the next knot. The last knot has no
            // interval of its own, so for knots 0, 1, 3 the point 3 lands in interval 1 and must
            // take knot 2 itself.
            axis.knot = axis.u >= (*x[k])[axis.interval + 1] ? axis.interval + 1 : axis.interval;
        }
    }
    // Weights of the knots on each axis.
    double w[2][2];
    size_t k0[2];
    for (int k = 0; k < 2; ++k) {
        if (axes[k].held) {
            k0[k] = axes[k].knot;
            w[k][0] = 1;
            w[k][1] = 0;
        } else {
            k0[k] = axes[k].interval;
            // Outside the interval s leaves the range 0 to 1, which is the straight continuation:
            // between knots 2 and 4, u = 5 gives s = 1.5 and weights -0.5 and 1.5.
            const double s = (axes[k].u - (*x[k])[k0[k]]) / ((*x[k])[k0[k] + 1] - (*x[k])[k0[k]]);
            w[k][0] = 1 - s;
            w[k][1] = s;
        }
    }
    *value = 0;
    for (size_t a = 0; a < 2; ++a) {
        for (size_t b = 0; b < 2; ++b) {
            // More than a shortcut: an axis held at its last knot has no knot after it, and
            // reading that corner would run past the row or past the matrix.
            if (w[0][a] == 0 || w[1][b] == 0) continue;
            *value += w[0][a] * w[1][b] * g.z(k0[0] + a, k0[1] + b);
        }
    }
    return true;
}

// Probes one axis below its first knot, above its last, on the knots exactly, where intervals
// change hands, and at one random place strictly inside each interval.
std::vector<double> pointsOn(zrtest::TestRandom &random, const std::vector<double> &x)
{
    std::vector<double> points = {x.front() - 3.3, x.back() + 2.1};
    for (size_t i = 0; i < x.size(); ++i) {
        points.push_back(x[i]);
        if (i + 1 < x.size())
            points.push_back(x[i] +
                             (x[i + 1] - x[i]) * static_cast<double>(1 + random.below(99)) / 100);
    }
    return points;
}

const TableExtrapolation kExtrapolations[] = {
    TableExtrapolation::holdLastPoint, TableExtrapolation::lastTwoPoints,
    TableExtrapolation::periodic, TableExtrapolation::none};

TEST(TableSurface, SegmentsAndStepsAsTheCornerWeights)
{
    zrtest::TestRandom random(0x2D);
    long compared = 0;
    for (int round = 0; round < 150; ++round) {
        const Grid g = makeGrid(random, 1 + random.below(6), 1 + random.below(6));
        for (const TableSmoothness smoothness :
             {TableSmoothness::linearSegments, TableSmoothness::constantSegments}) {
            for (const TableExtrapolation extrapolation : kExtrapolations) {
                const zr::TableSurface surface{&g.table, smoothness, extrapolation, nullptr,
                                               nullptr};
                // The hints start anywhere from 0 to 7, although six knots have only five
                // intervals, and the same two serve the whole sweep. The answers must therefore
                // not depend on what a hint holds.
                zr::TableIntervalHint hint1{random.below(8)}, hint2{random.below(8)};
                for (const double u1 : pointsOn(random, g.x1)) {
                    for (const double u2 : pointsOn(random, g.x2)) {
                        double expected = 0;
                        const bool answers =
                            reference(g, smoothness, extrapolation, u1, u2, &expected);
                        const zr::TableSurfaceLookup got =
                            zr::tableSurfaceLookUp(surface, &hint1, &hint2, u1, u2);
                        // Refusal must agree both ways: a lookup that answers where the reference
                        // refuses fails as well.
                        ASSERT_EQ(!answers, got.refused) << u1 << " " << u2;
                        if (!answers) continue;
                        ASSERT_NEAR(expected, got.jet.value, 1e-9 * (1 + std::fabs(expected)))
                            << "u " << u1 << " " << u2 << " smoothness "
                            << static_cast<int>(smoothness) << " extrapolation "
                            << static_cast<int>(extrapolation) << " grid " << g.x1.size() << "x"
                            << g.x2.size();
                        ++compared;
                    }
                }
            }
        }
    }
    // Keeps the test from passing with few values compared, as it would if most points were
    // refused.
    EXPECT_GT(compared, 10000);
}

// m2 and m3 are the secants beside the knot, and each is weighted by the change of secant on the
// other side, so the slope leans to the straighter side. Secants 1, 1, 3, 5 give w2 = 2 and w3 =
// 0, hence slope 1. With 1, 1, 3, 3 both weights are zero and the mean, 2, avoids 0 / 0.
double akimaSlope(double m1, double m2, double m3, double m4)
{
    const double w2 = std::fabs(m4 - m3);
    const double w3 = std::fabs(m2 - m1);
    return w2 + w3 == 0 ? (m2 + m3) / 2 : (w2 * m2 + w3 * m3) / (w2 + w3);
}

// Akima's slope at knot k of one line of the grid, with the secants continued beyond its ends as
// Akima's end rule continues them (each made-up secant twice the one inside it less the next).
double lineAkimaSlope(const std::vector<double> &x, const std::vector<double> &z, size_t k)
{
    // Needs at least three knots: the end rule reads two real secants, and two knots have only
    // one. The callers handle that case themselves.
    const size_t n = x.size();
    std::vector<double> m(n + 3);  // m[j + 2] is the secant of interval j
    for (size_t j = 0; j + 1 < n; ++j) m[j + 2] = (z[j + 1] - z[j]) / (x[j + 1] - x[j]);
    // The inner made-up secant comes first at both ends, since the outer one is built from it.
    // Real secants starting 1, 3 give m[1] = -1 and then m[0] = -3.
    m[1] = 2 * m[2] - m[3];
    m[0] = 2 * m[1] - m[2];
    m[n + 1] = 2 * m[n] - m[n - 1];
    m[n + 2] = 2 * m[n + 1] - m[n];
    // Knot k lies between intervals k - 1 and k, stored at m[k + 1] and m[k + 2], so these four
    // are the two secants on either side of it.
    return akimaSlope(m[k], m[k + 1], m[k + 2], m[k + 3]);
}

TEST(TableAkimaSurface, PassesThroughTheNodesWithAkimasSlopesAndItsCellsMeetSmoothly)
{
    zrtest::TestRandom random(0xA4);
    for (int round = 0; round < 60; ++round) {
        const Grid g = makeGrid(random, 2 + random.below(6), 2 + random.below(6));
        // The array belongs to the caller and is released with free at the end of the round.
        double *derivatives = zr::tableAkimaSurfaceDerivatives(g.table);
        ASSERT_NE(nullptr, derivatives);
        const size_t n1 = g.x1.size(), n2 = g.x2.size();
        for (size_t a = 0; a < n1; ++a) {
            for (size_t b = 0; b < n2; ++b) {
                // Three numbers per node, row by row along x2: the derivative along x1, the one
                // along x2, and the mixed one, as the comparisons with the patch below show.
                const double *node = derivatives + 3 * (a * n2 + b);
                // Every cell with this node as a corner gives its value and derivatives there.
                for (size_t i = a == 0 ? 0 : a - 1; i <= std::min(a, n1 - 2); ++i) {
                    // The bounds keep to cells that exist: a corner node has one, an edge node up
                    // to two and an inner node four. Checking them all against the same node
                    // record is what shows that neighbouring cells meet.
                    for (size_t j = b == 0 ? 0 : b - 1; j <= std::min(b, n2 - 2); ++j) {
                        const zr::TablePatchJet p =
                            zr::tableAkimaPatchAt(g.table, derivatives, i, j, g.x1[a], g.x2[b]);
                        // Adding the value and slopes to 1 makes the tolerance relative for large
                        // numbers and absolute near zero.
                        const double scale = 1 + std::fabs(g.z(a, b)) + std::fabs(node[0]) +
                                             std::fabs(node[1]) + std::fabs(node[2]);
                        ASSERT_NEAR(g.z(a, b), p.d[0][0], 1e-9 * scale);
                        ASSERT_NEAR(node[0], p.d[1][0], 1e-9 * scale);
                        ASSERT_NEAR(node[1], p.d[0][1], 1e-9 * scale);
                        ASSERT_NEAR(node[2], p.d[1][1], 1e-9 * scale);
                    }
                }
                // At every node, the edges too, the slopes are Akima's along the node's column
                // and row (two knots: the secant).
                std::vector<double> column, row;
                for (size_t r = 0; r < n1; ++r) column.push_back(g.z(r, b));
                for (size_t c = 0; c < n2; ++c) row.push_back(g.z(a, c));
                const double along1 = n1 == 2 ? (column[1] - column[0]) / (g.x1[1] - g.x1[0])
                                              : lineAkimaSlope(g.x1, column, a);
                const double along2 = n2 == 2 ? (row[1] - row[0]) / (g.x2[1] - g.x2[0])
                                              : lineAkimaSlope(g.x2, row, b);
                ASSERT_NEAR(along1, node[0], 1e-9 * (1 + std::fabs(along1))) << a << " " << b;
                ASSERT_NEAR(along2, node[1], 1e-9 * (1 + std::fabs(along2))) << a << " " << b;
                // Away from the edges the slopes are Akima's from the secants of the row and
                // column.
                if (a >= 2 && a + 2 < n1) {
                    // The condition above leaves only nodes with two real intervals on both sides,
                    // so this check does not rest on the end rule. Five knots are the fewest that
                    // have such a node, the middle one.
                    double m[4];
                    for (int k = 0; k < 4; ++k) {
                        const size_t r = a - 2 + static_cast<size_t>(k);
                        m[k] = (g.z(r + 1, b) - g.z(r, b)) / (g.x1[r + 1] - g.x1[r]);
                    }
                    ASSERT_NEAR(akimaSlope(m[0], m[1], m[2], m[3]), node[0],
                                1e-9 * (1 + std::fabs(node[0])));
                }
                if (b >= 2 && b + 2 < n2) {
                    double m[4];
                    for (int k = 0; k < 4; ++k) {
                        const size_t c = b - 2 + static_cast<size_t>(k);
                        m[k] = (g.z(a, c + 1) - g.z(a, c)) / (g.x2[c + 1] - g.x2[c]);
                    }
                    ASSERT_NEAR(akimaSlope(m[0], m[1], m[2], m[3]), node[1],
                                1e-9 * (1 + std::fabs(node[1])));
                }
            }
        }
        free(derivatives);
    }
}

// d/du1 and d/du2 of every smoothness against central differences, at points off the knots.
TEST(TableSurface, DerivativesAsDifferences)
{
    zrtest::TestRandom random(0xD1FF);
    for (int round = 0; round < 40; ++round) {
        const Grid g = makeGrid(random, 1 + random.below(6), 1 + random.below(6));
        // Akima's surface needs an interval on both axes. A grid with a single knot on either one
        // leaves this null, and the Akima pass is skipped.
        double *akima = g.x1.size() >= 2 && g.x2.size() >= 2
                            ? zr::tableAkimaSurfaceDerivatives(g.table)
                            : nullptr;
        for (const TableSmoothness smoothness :
             {TableSmoothness::linearSegments, TableSmoothness::akima}) {
            if (smoothness == TableSmoothness::akima && akima == nullptr) continue;
            for (const TableExtrapolation extrapolation :
                 {TableExtrapolation::holdLastPoint, TableExtrapolation::lastTwoPoints}) {
                const zr::TableSurface surface{&g.table, smoothness, extrapolation, akima, nullptr};
                zr::TableIntervalHint h1{0}, h2{0};
                for (int i = 0; i < 50; ++i) {
                    // Reaches from 2 before the first knot to almost 2 past the last, so
                    // extrapolated points are drawn too: for knots from 1 to 5, u1 runs from -1 to
                    // 6.992.
                    const double u1 = g.x1.front() - 2 +
                                      static_cast<double>(random.below(1000)) / 1000 *
                                          (g.x1.back() - g.x1.front() + 4);
                    const double u2 = g.x2.front() - 2 +
                                      static_cast<double>(random.below(1000)) / 1000 *
                                          (g.x2.back() - g.x2.front() + 4);
                    const double h = 1e-6;
                    auto at = [&](double v1, double v2) {
                        return zr::tableSurfaceLookUp(surface, &h1, &h2, v1, v2).jet;
                    };
                    // The differences reach h to either side, and slopes or second derivatives may
                    // jump at a knot. Staying 10 * h away keeps the points of one difference
                    // within a single cell.
                    auto nearKnot = [h](const std::vector<double> &x, double v) {
                        for (const double k : x)
                            if (std::fabs(v - k) < 10 * h) return true;
                        return false;
                    };
                    if (nearKnot(g.x1, u1) || nearKnot(g.x2, u2)) continue;
                    const zr::TableSurfaceJet jet = at(u1, u2);
                    const double d1 = (at(u1 + h, u2).value - at(u1 - h, u2).value) / (2 * h);
                    const double d2 = (at(u1, u2 + h).value - at(u1, u2 - h).value) / (2 * h);
                    const double tolerance = 1e-4 * (1 + std::fabs(d1) + std::fabs(d2));
                    ASSERT_NEAR(d1, jet.d1, tolerance) << u1 << " " << u2;
                    ASSERT_NEAR(d2, jet.d2, tolerance) << u1 << " " << u2;
                    // The four corners of a square around the point give the mixed derivative.
                    // Dividing by 4e-12 magnifies rounding: an error of 2e-15 in a value becomes
                    // 5e-4, hence the much looser tolerance.
                    const double d12 = (at(u1 + h, u2 + h).value - at(u1 + h, u2 - h).value -
                                        at(u1 - h, u2 + h).value + at(u1 - h, u2 - h).value) /
                                       (4 * h * h);
                    ASSERT_NEAR(d12, jet.d12, 1e-2 * (1 + std::fabs(d12))) << u1 << " " << u2;
                    // The second derivatives along each axis against differences of the first.
                    const double d11 = (at(u1 + h, u2).d1 - at(u1 - h, u2).d1) / (2 * h);
                    // Differencing the first derivative divides by 2 * h only; a second difference
                    // of the values would divide by h * h and drown in rounding.
                    const double d22 = (at(u1, u2 + h).d2 - at(u1, u2 - h).d2) / (2 * h);
                    ASSERT_NEAR(d11, jet.d11, 1e-3 * (1 + std::fabs(d11))) << u1 << " " << u2;
                    ASSERT_NEAR(d22, jet.d22, 1e-3 * (1 + std::fabs(d22))) << u1 << " " << u2;
                }
            }
        }
        // Does nothing when akima is null.
        free(akima);
    }
}

}  // namespace
