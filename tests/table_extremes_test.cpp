// SPDX-License-Identifier: BSD-3-Clause
// Tables at the edges of the doubles: knots and values whose differences overflow, intervals whose
// squares leave the normal range, slopes beyond the largest double. Finite tables looked up at
// finite points give finite values, for every smoothness and for 2-D grids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ZR_CSVFile.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

// Each test writes a small CSV text into the temporary folder, builds a table from it through the
// exported create function, asks for the value and its derivatives at chosen points, and destroys
// the table. Curves, time tables and 2-D grids go the same way, with finite numbers so large or so
// close together that a plain difference or quotient of neighbouring knots overflows. Where
// arithmetic gives a known answer it is compared; elsewhere a value need only be finite and a
// derivative need only not be NaN, so an infinite slope is allowed.
class TableExtremes : public ::testing::Test {
  protected:
    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

// Exact where the answer is a knot's value or a simple fraction; else within 1e-12 relative.
void expectNear(double expected, double actual)
{
    // A relative tolerance of zero would be no tolerance, so zero is asked for exactly, with
    // either sign. For a slope of 5e-309 the tolerance is about 5e-321, subnormal but not yet
    // rounded to zero.
    if (expected == 0) {
        EXPECT_EQ(0, actual);
        return;
    }
    EXPECT_NEAR(expected, actual, 1e-12 * std::fabs(expected));
}

TEST_F(TableExtremes, CurvesGiveFiniteValuesWhereDifferencesOverflow)
{
    struct Case {
        const char *name;
        const char *content;
        int smoothness;
        int extrapolation;
        double u;
        // NaN: only checked to be finite
        double value;
        double slope;  // NaN: only checked to be no NaN
    };
    const double any = NAN;
    const double inf = INFINITY;
    // Knots at -1e308 and 1e308 lie 2e308 apart, more than a double holds, yet the slope 1 / 2e308
    // = 5e-309 is a subnormal. Values falling from 1e308 to -1e308 over one unit have slope
    // -2e308, which becomes -inf, while a quarter of the way along the value is still 5e307. The
    // periodic case takes 1.5e308 back by one period to -5e307, a quarter of the span, hence 0.25.
    // The knots 5e-324 and 1e-323 are one and two times the smallest positive double.
    const Case cases[] = {
        {"abscissae +-1e308, middle", "-1e308,0\n1e308,1\n", 1, 2, 0, 0.5, 5e-309},
        {"abscissae +-1e308, last knot", "-1e308,0\n1e308,1\n", 1, 2, 1e308, 1, 5e-309},
        {"abscissae +-1e308, first knot", "-1e308,0\n1e308,1\n", 1, 2, -1e308, 0, 5e-309},
        {"values +-1e308, middle", "0,1e308\n1,-1e308\n", 1, 2, 0.5, 0, -inf},
        {"values +-1e308, a quarter", "0,1e308\n1,-1e308\n", 1, 2, 0.25, 5e307, -inf},
        {"periodic over a span beyond the largest double", "-1e308,0\n1e308,1\n", 1, 3, 1.5e308,
         0.25, 5e-309},
        {"flat, held far below", "1e308,5\n1.2e308,5\n1.4e308,5\n", 2, 2, -1e308, 5, 0},
        {"Akima on +-1e308, middle", "-1e308,0\n0,1\n1e308,2\n", 2, 2, 5e307, 1.5, 1e-308},
        {"Akima on +-1e308, knot", "-1e308,0\n0,1\n1e308,2\n", 2, 2, 1e308, 2, any},
        {"Akima on subnormal steps, knot", "0,0\n5e-324,1e-310\n1e-323,2e-310\n", 2, 2, 5e-324,
         1e-310, any},
        {"Akima on subnormal steps, end", "0,0\n5e-324,1e-310\n1e-323,2e-310\n", 2, 2, 1e-323,
         2e-310, any},
        {"Akima, secants beyond the largest double", "0,0\n5e-324,1\n1e-323,4\n", 2, 2, 5e-324, 1,
         any},
        {"Akima on values +-1e308", "0,1e308\n1,-1e308\n2,1e308\n3,0\n", 2, 2, 1, -1e308, any},
        {"Akima on values +-1e308, between", "0,1e308\n1,-1e308\n2,1e308\n3,0\n", 2, 2, 1.5, any,
         any},
        {"modified Akima on +-1e308", "-1e308,0\n0,1\n1e308,3\n", 6, 2, 1e308, 3, any},
        {"modified Akima on values +-1e308", "0,1e308\n1,-1e308\n2,1e308\n3,0\n", 6, 2, 1.5, any,
         any},
        {"modified Akima, secants beyond the largest double", "0,0\n5e-324,1\n1e-323,4\n", 6, 2,
         5e-324, 1, any},
        {"Fritsch-Butland on +-1e308", "-1e308,0\n0,1\n1e308,3\n", 4, 2, 1e308, 3, any},
        {"Fritsch-Butland on +-1e308, between", "-1e308,0\n0,1\n1e308,3\n", 4, 2, -5e307, any, any},
        {"Steffen on values +-1e308", "0,-1e308\n1,0\n2,1e308\n", 5, 2, 0.5, any, any},
        {"Steffen on +-1e308, knot", "-1e308,0\n0,1\n1e308,3\n", 5, 2, 0, 1, any},
    };
    // The file's second column is the table's only output, which the lookups then ask for as
    // output 1.
    const int columns[] = {2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.write("curve.csv", c.content);
        void *table =
            ZR_createTable1D(file.c_str(), ",", 0, columns, 1, c.smoothness, c.extrapolation, 0);
        const double value = ZR_getTable1DValue(table, 1, c.u);
        const double slope = ZR_getTable1DDerValue(table, 1, c.u, 1);
        // The factors 1 and 0 leave the second derivative alone. Where the slope is infinite,
        // multiplying it by that 0 would give NaN, so the check below also needs a zero factor to
        // drop its term.
        const double second = ZR_getTable1DDer2Value(table, 1, c.u, 1, 0);
        // EXPECT rather than ASSERT: after a failure the loop still destroys the table and goes on
        // to the next case.
        EXPECT_TRUE(std::isfinite(value)) << value;
        if (!std::isnan(c.value)) expectNear(c.value, value);
        EXPECT_FALSE(std::isnan(slope));
        if (!std::isnan(c.slope)) {
            // Infinity is compared for equality, sign included, since a tolerance relative to it
            // would be infinite too.
            if (std::isinf(c.slope))
                EXPECT_EQ(c.slope, slope);
            else
                expectNear(c.slope, slope);
        }
        EXPECT_FALSE(std::isnan(second));
        ZR_destroyTable1D(table);
    }
}

TEST_F(TableExtremes, TimeTablesGiveFiniteValuesWhereDifferencesOverflow)
{
    const int columns[] = {2};
    const std::string file = folder_.write("time.csv", "-1e308,0\n1e308,1\n");
    // Two knots leave only the straight line between them, so both smoothness choices share the
    // expected numbers below.
    for (const int smoothness : {1, 2}) {
        SCOPED_TRACE(smoothness);
        void *table =
            ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, smoothness, 2, -1e308, 0, 1, 1, 0);
        // Time 0 is halfway between the knots. The next and previous event arguments are equal, as
        // a block passes them outside an event iteration.
        EXPECT_EQ(0.5, ZR_getTimeTableValue(table, 1, 0, 1e308, 1e308));
        EXPECT_EQ(5e-309, ZR_getTimeTableDerValue(table, 1, 0, 1e308, 1e308, 1));
        ZR_destroyTimeTable(table);
    }
}

TEST_F(TableExtremes, SurfacesGiveFiniteValuesWhereDifferencesOverflow)
{
    struct Case {
        const char *name;
        const char *content;
        int smoothness;
        double u1;
        double u2;
        double value;
    };
    // The first row holds the u2 knots and the first column the u1 knots; the corner number
    // belongs to neither. At u1 = 1e308, u2 = 0 the answer is therefore midway between 2 and 3,
    // which is 2.5.
    const char *wideAxes = "0,-1e308,1e308\n-1e308,0,1\n1e308,2,3\n";
    const char *wideValues = "0,0,1\n0,1e308,-1e308\n1,-1e308,1e308\n";
    // Akima's surface needs three knots on an axis; a plane through these is its own surface.
    const char *akimaWideAxes = "0,-1e308,0,1e308\n-1e308,0,1,2\n0,1,2,3\n1e308,2,3,4\n";
    // The signs alternate like a chessboard, so each difference between neighbours, along either
    // axis, is 2e308 in size and overflows.
    const char *akimaWideValues =
        "0,0,1,2\n0,1e308,-1e308,1e308\n1,-1e308,1e308,-1e308\n2,1e308,-1e308,1e308\n";
    // The values rise by 1 from knot to knot over steps of 5e-324, so the secants overflow
    // although knots and values are finite.
    const char *akimaSubnormal = "0,0,5e-324,1e-323\n0,0,1,2\n5e-324,1,2,3\n1e-323,2,3,4\n";
    const Case cases[] = {
        {"axes +-1e308, centre", wideAxes, 1, 0, 0, 1.5},
        {"axes +-1e308, corner", wideAxes, 1, 1e308, 1e308, 3},
        {"axes +-1e308, edge", wideAxes, 1, 1e308, 0, 2.5},
        {"values +-1e308, centre", wideValues, 1, 0.5, 0.5, 0},
        {"values +-1e308, an edge's middle", wideValues, 1, 0, 0.5, 0},
        {"values +-1e308, a quarter", wideValues, 1, 0.25, 0, 5e307},
        {"values +-1e308, steps", wideValues, 3, 0.5, 0.5, 1e308},
        {"Akima on axes +-1e308, centre", akimaWideAxes, 2, 0, 0, 2},
        {"Akima on axes +-1e308, between", akimaWideAxes, 2, 5e307, 5e307, 3},
        {"Akima on axes +-1e308, corner", akimaWideAxes, 2, 1e308, 1e308, 4},
        {"Akima on values +-1e308, a node", akimaWideValues, 2, 1, 1, 1e308},
        {"Akima on values +-1e308, between", akimaWideValues, 2, 0.5, 0.5, NAN},
        {"Akima on subnormal knots, a node", akimaSubnormal, 2, 5e-324, 5e-324, 2},
        {"Akima on subnormal knots, an edge", akimaSubnormal, 2, 5e-324, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.write("grid.csv", c.content);
        void *table = ZR_createTable2D(file.c_str(), ",", 0, c.smoothness, 2, 0, nullptr);
        const double value = ZR_getTable2DValue(table, c.u1, c.u2);
        EXPECT_TRUE(std::isfinite(value)) << value;
        if (!std::isnan(c.value)) expectNear(c.value, value);
        // Each slope alone: a sum of slopes beyond the largest double of both signs is NaN.
        const double d1 = ZR_getTable2DDerValue(table, c.u1, c.u2, 1, 0);
        const double d2 = ZR_getTable2DDerValue(table, c.u1, c.u2, 0, 1);
        EXPECT_FALSE(std::isnan(d1));
        EXPECT_FALSE(std::isnan(d2));
        // One direction at a time, with zero for the other: the mixed term and both first-order
        // terms then have a zero factor, and must not turn an infinite partial derivative into
        // NaN.
        EXPECT_FALSE(std::isnan(ZR_getTable2DDer2Value(table, c.u1, c.u2, 1, 0, 0, 0)));
        EXPECT_FALSE(std::isnan(ZR_getTable2DDer2Value(table, c.u1, c.u2, 0, 1, 0, 0)));
        ZR_destroyTable2D(table);
    }
}

}  // namespace
