// SPDX-License-Identifier: BSD-3-Clause
// The 2-D lookups as a caller makes them (the exported functions: the kept cell of segments and
// Akima, the hinted intervals of steps, and what they leave to the lookup of every case) against
// the same lookup worked out afresh at every point, with nothing kept and hints that point
// anywhere: the same bits, or both refusing, for generated grids (some of numbers so large that
// their cells cannot be kept) along point sequences that move within a cell, cross cells, jump and
// leave the grid, for every smoothness and extrapolation, the value and both derivatives. And
// Akima's cell polynomial against the Hermite sum it is multiplied out from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "table_akima_surface.h"
#include "table_objects.h"
#include "table_surface.h"
#include "temp_files.h"
#include "test_host.h"
#include "test_random.h"

namespace {

double randomBelow(zrtest::TestRandom &random, uint64_t bound)
{
    return static_cast<double>(random.below(bound));
}

struct Grid {
    std::vector<double> x1, x2;
    std::vector<double> matrix;  // as the 2-D table holds it
    zr::TableMatrix table() { return {matrix.data(), x1.size() + 1, x2.size() + 1, x2.size() + 1}; }
};

// Knots a random spacing apart; values small, repeated (flat parts), or, in a few grids, near
// the largest doubles (cells whose plain forms overflow, Akima grids that are scaled).
Grid makeGrid(zrtest::TestRandom &random)
{
    Grid g;
    const size_t n1 = 1 + random.below(7);
    const size_t n2 = 1 + random.below(7);
    const bool huge = random.below(6) == 0;
    double at = -static_cast<double>(random.below(20)) / 4;
    for (size_t a = 0; a < n1; ++a) g.x1.push_back(at += 0.125 + randomBelow(random, 40) / 16.0);
    at = static_cast<double>(random.below(20));
    for (size_t b = 0; b < n2; ++b) g.x2.push_back(at += 0.5 + randomBelow(random, 40) / 8.0);
    g.matrix.push_back(0);
    g.matrix.insert(g.matrix.end(), g.x2.begin(), g.x2.end());
    for (size_t a = 0; a < n1; ++a) {
        g.matrix.push_back(g.x1[a]);
        for (size_t b = 0; b < n2; ++b) {
            double z = random.below(4) == 0 ? 2.0 : static_cast<double>(random.below(200)) / 7 - 9;
            if (huge && random.below(2) == 0) z = (random.below(2) == 0 ? 1 : -1) * 1.5e308;
            g.matrix.push_back(z);
        }
    }
    return g;
}

std::string csvOf(const Grid &g)
{
    std::string text;
    char number[40];
    const size_t columns = g.x2.size() + 1;
    for (size_t k = 0; k < g.matrix.size(); ++k) {
        if (k == 0) {
            text += "u";
            continue;
        }
        std::snprintf(number, sizeof number, "%.17g", g.matrix[k]);
        text += (k % columns == 0 ? "\n" : ",") + std::string(number);
    }
    return text + "\n";
}

// Where the points go along one axis: within a cell by small moves, to the next cell, a jump
// anywhere (beyond the ends too), onto a knot.
double nextPoint(zrtest::TestRandom &random, const std::vector<double> &x, double u)
{
    const double span = x.size() > 1 ? x.back() - x.front() : 1.0;
    switch (random.below(8)) {
    case 0:
    case 1:
    case 2: return u + (static_cast<double>(random.below(201)) - 100) * 1e-4;
    case 3: return u + (static_cast<double>(random.below(2001)) - 1000) * span / 4000;
    case 4: return x.front() - span / 2 + static_cast<double>(random.below(1001)) / 500 * span;
    case 5: return x[random.below(x.size())];
    case 6: return random.below(2) == 0 ? x.front() : x.back();
    default: return u;  // asked again
    }
}

uint64_t bitsOf(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The twin's answers at a point: the lookup of every case on a surface that keeps nothing, with
// hints anywhere.
struct TwinAnswers {
    bool refused;
    double value, first, second;
};

TwinAnswers twinAt(const zr::Table2D &twin, zrtest::TestRandom &random, double u1, double u2,
                   const double der[4])
{
    const zr::TableSurface surface{&twin.matrix, twin.smoothness, twin.extrapolation, twin.akima,
                                   nullptr};
    zr::TableIntervalHint hint1{random.below(9)}, hint2{random.below(9)};
    const zr::TableSurfaceLookup found = zr::tableSurfaceLookUp(surface, &hint1, &hint2, u1, u2);
    if (found.refused) return {true, 0, 0, 0};
    return {false, found.jet.value, zr::tableSurfaceChainFirst(found.jet, der[0], der[1]),
            zr::tableSurfaceChainSecond(found.jet, der[0], der[1], der[2], der[3])};
}

TEST(TableKeptCell, LookupsAsCallersMakeThemGiveTheBitsOfALookupWorkedOutAfresh)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    zrtest::TestRandom random(0x2DCE11);
    long compared = 0, refused = 0;
    constexpr long kRefusalsAsked = 2000;
    for (int round = 0; round < 120; ++round) {
        Grid g = makeGrid(random);
        const std::string file = folder.write("grid.csv", csvOf(g));
        for (const int smoothness : {1, 2, 3}) {
            for (const int extrapolation : {1, 2, 3, 4}) {
                void *table =
                    ZR_createTable2D(file.c_str(), ",", 0, smoothness, extrapolation, 0, nullptr);
                ASSERT_NE(nullptr, table) << host.allTexts();
                zr::Table2D twin{};
                twin.matrix = g.table();
                twin.extrapolation = static_cast<zr::TableExtrapolation>(extrapolation);
                ASSERT_TRUE(
                    zr::table2DPrepare(&twin, static_cast<zr::TableSmoothness>(smoothness)));
                double u1 = g.x1[random.below(g.x1.size())];
                double u2 = g.x2[random.below(g.x2.size())];
                for (int step = 0; step < 300; ++step) {
                    if (random.below(2) == 0) u1 = nextPoint(random, g.x1, u1);
                    if (random.below(2) == 0) u2 = nextPoint(random, g.x2, u2);
                    const double der[4] = {
                        randomBelow(random, 5) * 0.5 - 1, randomBelow(random, 3) * 0.25,
                        randomBelow(random, 3) - 1.0, randomBelow(random, 2) * 2.0};
                    const TwinAnswers want = twinAt(twin, random, u1, u2, der);
                    const std::string where = "round " + std::to_string(round) + " smoothness " +
                                              std::to_string(smoothness) + " extrapolation " +
                                              std::to_string(extrapolation) + " at " +
                                              std::to_string(u1) + ", " + std::to_string(u2);
                    if (want.refused) {
                        // A refusal leaves by a throw, past frames whose exits ThreadSanitizer
                        // never sees, so that its stack of each thread grows by them: a few
                        // thousand keep it far below its limit, and the rest are skipped.
                        if (refused < kRefusalsAsked) {
                            EXPECT_NE("", host.errorOf([&] { ZR_getTable2DValue(table, u1, u2); }))
                                << where;
                            ++refused;
                        }
                        continue;
                    }
                    ASSERT_EQ(bitsOf(want.value), bitsOf(ZR_getTable2DValue(table, u1, u2)))
                        << where;
                    ASSERT_EQ(bitsOf(want.first),
                              bitsOf(ZR_getTable2DDerValue(table, u1, u2, der[0], der[1])))
                        << where;
                    ASSERT_EQ(bitsOf(want.second),
                              bitsOf(ZR_getTable2DDer2Value(table, u1, u2, der[0], der[1], der[2],
                                                            der[3])))
                        << where;
                    ++compared;
                }
                free(twin.akima);
                ZR_destroyTable2D(table);
            }
        }
    }
    EXPECT_GT(compared, 200000);
    EXPECT_GT(refused, 1000);
}

// The polynomial of a cell gives the Hermite sum's value and derivatives, to rounding, inside the
// cell and on its edges; a grid whose numbers were scaled makes no polynomial.
TEST(TableKeptCell, AkimasCellPolynomialIsItsHermiteSumMultipliedOut)
{
    zrtest::TestRandom random(0xC0EF);
    long compared = 0;
    for (int round = 0; round < 200; ++round) {
        Grid g = makeGrid(random);
        if (g.x1.size() < 3 || g.x2.size() < 3) continue;
        const zr::TableMatrix matrix = g.table();
        double *derivatives = zr::tableAkimaSurfaceDerivatives(matrix);
        ASSERT_NE(nullptr, derivatives);
        const bool scaled = derivatives[3 * g.x1.size() * g.x2.size() + 2] != 1;
        for (size_t i = 0; i + 1 < g.x1.size(); ++i) {
            for (size_t j = 0; j + 1 < g.x2.size(); ++j) {
                zr::TableCell cell;
                if (!zr::tableAkimaCellMake(matrix, derivatives, i, j, &cell)) {
                    EXPECT_TRUE(scaled) << round;
                    continue;
                }
                EXPECT_FALSE(scaled) << round;
                for (int k = 0; k < 12; ++k) {
                    const double s = k < 2 ? k : randomBelow(random, 1001) / 1000.0;
                    const double t = k < 2 ? 1 - k : randomBelow(random, 1001) / 1000.0;
                    const double u1 = g.x1[i] + s * (g.x1[i + 1] - g.x1[i]);
                    const double u2 = g.x2[j] + t * (g.x2[j + 1] - g.x2[j]);
                    const zr::TablePatchJet got = zr::tableAkimaCellAt(cell, u1, u2);
                    const zr::TablePatchJet want =
                        zr::tableAkimaHermiteAt(matrix, derivatives, i, j, u1, u2);
                    for (int a = 0; a < 3; ++a) {
                        for (int b = 0; b < 3 && a + b < 4; ++b) {
                            if (a == 2 && b == 2) continue;
                            ASSERT_NEAR(want.d[a][b], got.d[a][b],
                                        1e-9 * (1 + std::fabs(want.d[a][b])))
                                << round << " cell " << i << "," << j << " d" << a << b;
                            ++compared;
                        }
                    }
                }
            }
        }
        free(derivatives);
    }
    EXPECT_GT(compared, 20000);
}

}  // namespace
