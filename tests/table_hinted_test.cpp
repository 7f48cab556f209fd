// SPDX-License-Identifier: BSD-3-Clause
// The exported lookups, which answer from the hint where they can, against the full lookup: two
// objects made from one file, the first asked along a sequence as a solver asks through the
// exported functions, the second's internals handed to the full lookup itself (every case, from
// a hint made useless before every call). Every answer a caller sees must agree to the bit, for
// every smoothness, extrapolation and events choice, on generated tables with jumps, nearly
// repeated knots and numbers at the edges of the doubles; the calls for all outputs at once must
// agree with the calls for one.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "table_objects.h"
#include "table_time.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

constexpr int kOutputs = 3;

class TableHinted : public ::testing::Test {
  protected:
    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

uint64_t bitsOf(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The same answer: equal bits, or both NaN.
bool same(double a, double b) { return bitsOf(a) == bitsOf(b) || (a != a && b != b); }

// A table of rows x (1 + kOutputs): increasing abscissae, with repeated and nearly repeated ones
// (jumps) where allowed, and values of one of three scales: ordinary, near the largest double,
// tiny. Each pair of neighbouring knots adds its midpoint to *inside.
std::string tableText(std::mt19937_64 &random, int rows, bool jumps, int scale,
                      std::vector<double> *inside)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double magnitude = scale == 0 ? 10.0 : scale == 1 ? 1e307 : 1e-300;
    const double step = scale == 1 ? 1e306 : scale == 2 ? 1e-301 : 1.0;
    std::string text;
    double x = scale == 1 ? -1e308 : 0.0;
    char field[64];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(field, sizeof field, "%.17g", x);
        text += field;
        for (int k = 0; k < kOutputs; ++k) {
            std::snprintf(field, sizeof field, ",%.17g", magnitude * (2 * unit(random) - 1));
            text += field;
        }
        text += '\n';
        const double before = x;
        const double r = unit(random);
        if (jumps && r < 0.1)
            x += std::fabs(x) * 1e-12 + 1e-25;  // one knot in time, not in value
        else if (!(jumps && r < 0.2))
            x += step * (0.1 + unit(random));
        if (i + 1 < rows) inside->push_back(before + 0.5 * (x - before));
    }
    return text;
}

// Points a solver and its Jacobian ask: small steps forward with repeats, steps back, jumps over
// many rows, points beyond both ends, the knots themselves, NaN.
std::vector<double> sequence(std::mt19937_64 &random, double low, double high,
                             const std::vector<double> &inside)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double span = high - low;
    std::vector<double> points;
    double u = low;
    for (int i = 0; i < 400; ++i) {
        const double r = unit(random);
        if (r < 0.6)
            u += span * 0.003 * unit(random);
        else if (r < 0.7)
            u -= span * 0.002 * unit(random);
        else if (r < 0.75)
            u = low + span * (1.2 * unit(random) - 0.1);
        points.push_back(u);
        points.push_back(u);
        if (r > 0.97) points.push_back(r > 0.99 ? high : low);
        if (r < 0.05) points.push_back(inside[random() % inside.size()]);
    }
    points.push_back(NAN);
    points.push_back(high);
    return points;
}

// The full lookup of a 1-D table's output, form 0, 1 or 2 as the exported functions give it.
double fullLookUp1D(void *table, int icol, double u, int form)
{
    zr::TableOutputs &outputs = static_cast<zr::Table1D *>(table)->outputs;
    outputs.hint.store(SIZE_MAX, std::memory_order_relaxed);
    const zr::TableCurve curve =
        zr::tableOutputCurve(outputs, static_cast<size_t>(icol - 1), false);
    const zr::TableJet jet =
        zr::tableCurveLookUpAnyCase(curve, outputs.extrapolation, &outputs.hint, u).jet;
    if (form == 0) return jet.value;
    if (form == 1) return zr::tableChainFirst(jet, 0.75);
    return zr::tableChainSecond(jet, 0.75, 0.5);
}

// The full lookup of a time table's output at model time with the block's event arguments, the
// derivatives of time 1 and 0.
double fullLookUpTime(void *table, int icol, double time, double next, double previous, int form)
{
    auto *t = static_cast<zr::TimeTable *>(table);
    t->outputs.hint.store(SIZE_MAX, std::memory_order_relaxed);
    const auto scaled = [t](double x) { return t->timeScale == 1.0 ? x : x / t->timeScale; };
    const auto scaledEvent = [&](double x) { return x >= 1e60 ? DBL_MAX : scaled(x); };
    const zr::TableCurve curve =
        zr::tableOutputCurve(t->outputs, static_cast<size_t>(icol - 1), t->hasJumps);
    const zr::TableJet jet =
        zr::tableTimeLookUpAnyCase(zr::timeTableEventTable(*t), t->state, curve, &t->outputs.hint,
                                   scaled(time), scaledEvent(next), scaledEvent(previous),
                                   form == 0 ? zr::TableTimeAsk::value
                                             : zr::TableTimeAsk::derivatives)
            .jet;
    if (form == 0) return jet.value;
    if (form == 1) return zr::tableChainFirst(jet, scaled(1.0));
    return zr::tableChainSecond(jet, scaled(1.0), scaled(0.0));
}

const int kColumns[kOutputs] = {2, 3, 4};

TEST_F(TableHinted, OneDimensionalLookupsAgreeWithTheFullLookup)
{
    std::mt19937_64 random(20270103);
    int compared = 0;
    for (int scale = 0; scale < 3; ++scale) {
        for (int smoothness = 1; smoothness <= 6; ++smoothness) {
            for (int extrapolation = 1; extrapolation <= 3; ++extrapolation) {
                std::vector<double> inside;
                const std::string file =
                    folder_.write("oneD.csv", tableText(random, 3 + static_cast<int>(random() % 40),
                                                        false, scale, &inside));
                void *kept = ZR_createTable1D(file.c_str(), ",", 0, kColumns, kOutputs, smoothness,
                                              extrapolation, 0);
                void *fresh = ZR_createTable1D(file.c_str(), ",", 0, kColumns, kOutputs, smoothness,
                                               extrapolation, 0);
                ASSERT_NE(nullptr, kept) << host_.allTexts();
                for (const double u :
                     sequence(random, ZR_getTable1DUmin(kept), ZR_getTable1DUmax(kept), inside)) {
                    double all[3][kOutputs];
                    ZR_getTable1DValues(kept, u, all[0], kOutputs);
                    ZR_getTable1DDerValues(kept, u, 0.75, all[1], kOutputs);
                    ZR_getTable1DDer2Values(kept, u, 0.75, 0.5, all[2], kOutputs);
                    for (int icol = 1; icol <= kOutputs; ++icol) {
                        const double answers[3] = {
                            ZR_getTable1DValue(kept, icol, u),
                            ZR_getTable1DDerValue(kept, icol, u, 0.75),
                            ZR_getTable1DDer2Value(kept, icol, u, 0.75, 0.5)};
                        double expected[3];
                        for (int form = 0; form < 3; ++form)
                            expected[form] = fullLookUp1D(fresh, icol, u, form);
                        for (int form = 0; form < 3; ++form) {
                            ASSERT_TRUE(same(expected[form], answers[form]) &&
                                        same(expected[form], all[form][icol - 1]))
                                << "scale " << scale << ", smoothness " << smoothness
                                << ", extrapolation " << extrapolation << ", u " << u << ", output "
                                << icol << ", form " << form << ": " << answers[form] << " and "
                                << all[form][icol - 1] << " for " << expected[form];
                            ++compared;
                        }
                    }
                }
                ZR_destroyTable1D(kept);
                ZR_destroyTable1D(fresh);
            }
        }
    }
    EXPECT_EQ("", host_.allTexts());
    EXPECT_GT(compared, 100000);
}

// A time table asked as a block asks it: before each event, the call for the next event, in its
// iteration, and between events; both objects get the same event calls, so that their event
// states agree and only their hints differ.
TEST_F(TableHinted, TimeLookupsAgreeWithTheFullLookup)
{
    std::mt19937_64 random(3012027);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0;
    for (int scale = 0; scale < 2; ++scale) {
        for (int smoothness = 1; smoothness <= 6; ++smoothness) {
            for (int extrapolation = 1; extrapolation <= 3; ++extrapolation) {
                for (int events = 1; events <= 3; ++events) {
                    const bool jumps = !(smoothness == 2 || smoothness >= 4);
                    std::vector<double> inside;
                    const std::string file = folder_.write(
                        "time.csv", tableText(random, 3 + static_cast<int>(random() % 30), jumps,
                                              scale, &inside));
                    const double timeScale = scale == 0 && unit(random) < 0.5 ? 0.5 : 1.0;
                    const double startTime = scale == 0 && unit(random) < 0.3 ? 1.0 : 0.0;
                    void *tables[2];
                    for (void *&t : tables) {
                        t = ZR_createTimeTable(file.c_str(), ",", 0, kColumns, kOutputs, smoothness,
                                               extrapolation, startTime, 0.0, timeScale, events, 0);
                        ASSERT_NE(nullptr, t) << host_.allTexts();
                    }
                    void *kept = tables[0];
                    void *fresh = tables[1];
                    const double low = ZR_getTimeTableTmin(kept);
                    const double high = ZR_getTimeTableTmax(kept);
                    const double span = high - low;
                    double next = ZR_getTimeTableNextEvent(kept, low - span);
                    ZR_getTimeTableNextEvent(fresh, low - span);
                    double pre = next;
                    double t = low - 0.05 * span;
                    auto compare = [&](double at, double n, double p) {
                        double all[3][kOutputs];
                        ZR_getTimeTableValues(kept, at, n, p, all[0], kOutputs);
                        ZR_getTimeTableDerValues(kept, at, n, p, 1.0, all[1], kOutputs);
                        ZR_getTimeTableDer2Values(kept, at, n, p, 1.0, 0.0, all[2], kOutputs);
                        for (int icol = 1; icol <= kOutputs; ++icol) {
                            const double answers[3] = {
                                ZR_getTimeTableValue(kept, icol, at, n, p),
                                ZR_getTimeTableDerValue(kept, icol, at, n, p, 1.0),
                                ZR_getTimeTableDer2Value(kept, icol, at, n, p, 1.0, 0.0)};
                            double expected[3];
                            for (int form = 0; form < 3; ++form)
                                expected[form] = fullLookUpTime(fresh, icol, at, n, p, form);
                            for (int form = 0; form < 3; ++form) {
                                ASSERT_TRUE(same(expected[form], answers[form]) &&
                                            same(expected[form], all[form][icol - 1]))
                                    << "scale " << scale << ", smoothness " << smoothness
                                    << ", extrapolation " << extrapolation << ", events " << events
                                    << ", t " << at << ", output " << icol << ", form " << form
                                    << ": " << answers[form] << " and " << all[form][icol - 1]
                                    << " for " << expected[form];
                                ++compared;
                            }
                        }
                    };
                    for (int step = 0; step < 300 && t < high + 0.2 * span; ++step) {
                        double h = span * 0.01 * unit(random);
                        const bool atEvent = next < DBL_MAX && t + h >= next;
                        if (atEvent) h = next - t;
                        compare(t + 0.5 * h, next, pre);
                        if (unit(random) < 0.2) compare(t + 2 * h, next, pre);  // refused, retried
                        compare(t + h, next, pre);
                        // inside a pair of knots, a jump's included: a point the solver may try
                        if (unit(random) < 0.1) {
                            const double at = inside[random() % inside.size()] * timeScale;
                            if (!(next < DBL_MAX && at >= next)) compare(at, next, pre);
                        }
                        t += h;
                        if (atEvent) {
                            compare(t, next, next);  // before the iteration
                            next = ZR_getTimeTableNextEvent(kept, t);
                            ZR_getTimeTableNextEvent(fresh, t);
                            compare(t, next, t);  // in the iteration
                            // a caller's own point with the iteration's arguments: anywhere
                            compare(inside[random() % inside.size()] * timeScale, next, t);
                            compare(inside[random() % inside.size()] * timeScale, next, t);
                            pre = next;
                        }
                    }
                    ZR_destroyTimeTable(kept);
                    ZR_destroyTimeTable(fresh);
                }
            }
        }
    }
    EXPECT_EQ("", host_.allTexts());
    EXPECT_GT(compared, 100000);
}

}  // namespace
