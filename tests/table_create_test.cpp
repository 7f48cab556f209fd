// SPDX-License-Identifier: BSD-3-Clause
// The table creates through the library's boundary: the faults of a file or of the arguments, each
// raised with the file and the line; and the time table's events and values as a block's
// when-clause drives them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <cmath>

#include "ZR_CSVFile.h"
#include "table_lifecycle.h"
#include "temp_files.h"
#include "test_host.h"
#include "test_random.h"

namespace {

class TableCreate : public ::testing::Test {
  protected:
    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

TEST_F(TableCreate, EveryFaultOfTheFileNamesTheFileAndTheLine)
{
    const int columns[] = {2};
    const int beyond[] = {2, 4};
    struct Case {
        const char *name;
        const char *content;
        int kind;  // 0 time table, 1 1-D table, 2 2-D table
        int smoothness;
        const int *columns;
        int nColumns;
        const char *error;  // after the file name's quotation
    };
    const Case cases[] = {
        {"empty", "", 0, 1, columns, 1, "\": The file holds no table rows.\n"},
        {"blank lines only", "\n  \n\r\n", 1, 1, columns, 1, "\": The file holds no table rows.\n"},
        {"time decreases", "0,1\n2,1\n1,1\n", 0, 1, columns, 1,
         "\": The abscissa in field 1 (1) is less than the one before it (2).\n"},
        {"a jump in a 1-D table", "0,1\n1,1\n1,2\n", 1, 1, columns, 1,
         "\": The abscissa in field 1 (1) is not greater than the one before it (1).\n"},
        {"a jump under a cubic", "0,1\n1,1\n1,2\n3,1\n", 0, 2, columns, 1,
         "\": The abscissa in field 1 (1) is not greater than the one before it (1).\n"},
        {"column beyond", "0,1,2\n1,1,2\n", 0, 1, beyond, 2,
         "\": The column index 4 is out of range: the table has 3 columns.\n"},
        {"not a number", "0,1\n1,x\n", 1, 1, columns, 1, "\": Field 2 is not a number.\n"},
        {"NaN abscissa", "0,1\nnan,1\n", 0, 1, columns, 1,
         "\": Field 1 is an abscissa and must not be NaN.\n"},
        {"short row", "0,1,2\n1,1\n", 0, 1, columns, 1,
         "\": The row has 2 fields, the first row 3.\n"},
        {"2-D axis row decreases", "x,1,3,2\n1,0,0,0\n", 2, 1, nullptr, 0,
         "\": The abscissa in field 4 (2) is not greater than the one before it (3).\n"},
        {"2-D NaN axis", "x,1,nan\n1,0,0\n", 2, 1, nullptr, 0,
         "\": Field 3 is an abscissa and must not be NaN.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.write("fault.csv", c.content);
        const std::string error = host_.errorOf([&] {
            if (c.kind == 0) {
                ZR_createTimeTable(file.c_str(), ",", 0, c.columns, c.nColumns, c.smoothness, 2, 0,
                                   0, 1, 1, 0);
            } else if (c.kind == 1) {
                ZR_createTable1D(file.c_str(), ",", 0, c.columns, c.nColumns, c.smoothness, 2, 0);
            } else {
                ZR_createTable2D(file.c_str(), ",", 0, c.smoothness, 2, 0);
            }
        });
        EXPECT_NE(std::string::npos, error.find("\"" + file + c.error)) << error;
    }
    // The line named counts header and blank lines.
    const std::string file = folder_.write("lines.csv", "time,a\n0,1\n\n5,1\n4,1\n");
    EXPECT_EQ("Error reading line 5 from file \"" + file +
                  "\": The abscissa in field 1 (4) is less than the one before it (5).\n",
              host_.errorOf([&] {
                  ZR_createTimeTable(file.c_str(), ",", 1, columns, 1, 1, 2, 0, 0, 1, 1, 0);
              }));
}

// A line past the length limit names the limit, in one read and in pieces, as a CSV create does.
TEST_F(TableCreate, ALineTooLongNamesTheLimit)
{
    const int columns[] = {2};
    const std::string file = folder_.write("long.csv", "0,1\n1," + std::string(40, '2') + "\n");
    for (const uint64_t bytesPerThread : {uint64_t{1}, UINT64_MAX}) {
        zr::CsvLoadOptions options = zr::kCsvLoadDefaults;
        options.limits.lineLength = 16;
        options.bytesPerThread = bytesPerThread;
        EXPECT_EQ("Error reading line 2 from file \"" + file +
                      "\": The line is longer than 16 bytes.\n",
                  host_.errorOf([&] {
                      zr::table1DCreate(file.c_str(), ",", 0, columns, 1, 1, 2, 0, options);
                  }));
    }
}

TEST_F(TableCreate, RefusesOptionsItDoesNotSupport)
{
    const std::string file = folder_.write("ok.csv", "0,1\n1,2\n2,3\n");
    const int columns[] = {2};
    EXPECT_EQ("Unknown smoothness 7: it must be 1 to 6.\n",
              host_.errorOf([&] { ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 7, 2, 0); }));
    // A grid takes neither monotone rule nor the modified Akima one, as the reference blocks.
    for (const int smoothness : {4, 5, 6}) {
        EXPECT_EQ("A 2-D table takes the smoothness LinearSegments, ContinuousDerivative or "
                  "ConstantSegments only.\n",
                  host_.errorOf([&] { ZR_createTable2D(file.c_str(), ",", 0, smoothness, 2, 0); }));
    }
    EXPECT_NE("",
              host_.errorOf([&] { ZR_createTable1D(file.c_str(), ";;", 0, columns, 1, 1, 2, 0); }));
    EXPECT_NE("", host_.errorOf([&] {
        ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 2, 0, 0, 0, 1, 0);
    }));
    EXPECT_NE("", host_.errorOf([&] {
        ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 9, 0, 0, 1, 1, 0);
    }));
    const std::string flat = folder_.write("flat.csv", "1,1\n1,2\n");
    EXPECT_NE(std::string::npos, host_
                                     .errorOf([&] {
                                         ZR_createTimeTable(flat.c_str(), ",", 0, columns, 1, 1, 3,
                                                            0, 0, 1, 1, 0);
                                     })
                                     .find("span no period"));
}

// A relative name is the running program's: read from its current folder, which a file that is
// not there names beside the name given.
TEST_F(TableCreate, ReadsARelativeNameFromTheCurrentFolderAndNamesItWhenTheFileIsMissing)
{
    folder_.write("here.csv", "0,1\n1,3\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path(""));
    const std::string current = std::filesystem::current_path().string();
    const int columns[] = {2};
    std::string error = host_.errorOf([&] {
        void *table = ZR_createTable1D("here.csv", ",", 0, columns, 1, 1, 2, 0);
        EXPECT_EQ(2.0, ZR_getTable1DValue(table, 1, 0.5));
        ZR_destroyTable1D(table);
    });
    EXPECT_EQ("", error);
    error = host_.errorOf(
        [&] { ZR_createTimeTable("gone.csv", ",", 0, columns, 1, 1, 2, 0, 0, 1, 1, 0); });
    std::filesystem::current_path(before);
    EXPECT_EQ("Not possible to open file \"gone.csv\" (looked for in the folder \"" + current +
                  "\"): No such file or directory\n",
              error);
    const std::string absolute = folder_.path("gone.csv");
    EXPECT_EQ("Not possible to open file \"" + absolute + "\": No such file or directory\n",
              host_.errorOf([&] { ZR_createTable2D(absolute.c_str(), ",", 0, 1, 2, 0); }));
}

TEST_F(TableCreate, LookupsRaiseOnlyForAnOutputOutOfRangeAndOutsideUnderNoExtrapolation)
{
    const std::string file = folder_.write("ok.csv", "\xEF\xBB\xBF"
                                                     "0,1\n1,2\n2,3\n");
    const int columns[] = {2};
    void *table = ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 1, 4, 0);
    EXPECT_EQ(2.5, ZR_getTable1DValue(table, 1, 1.5));
    EXPECT_NE(
        std::string::npos,
        host_.errorOf([&] { ZR_getTable1DValue(table, 2, 1.5); }).find("output 2 is out of range"));
    EXPECT_NE(
        std::string::npos,
        host_.errorOf([&] { ZR_getTable1DValue(table, 1, 2.5); }).find("Extrapolation error"));
    ZR_destroyTable1D(table);
    EXPECT_EQ(0.0, ZR_getTable1DValue(table, 1, 1.5)) << "a destroyed table answers 0";
    ZR_destroyTable1D(table);
}

// A block's when-clause: at the initial time and whenever time reaches the event handed out, the
// next event is asked for; the values are asked with the event variable and its value before.
TEST_F(TableCreate, TimeTableEventsFallOnTheKnotsAndValuesTakeTheRightSide)
{
    const std::string file = folder_.write("steps.csv", "0,0\n1,1\n1,5\n2,5\n3,0\n");
    const int columns[] = {2};
    struct Choice {
        int smoothness;
        int timeEvents;
        std::vector<double> events;
    };
    const Choice choices[] = {
        // The table's end is an event whatever the choice: extrapolation starts there.
        {1, 1, {1, 2, 3, DBL_MAX}},  // Always: each knot where time moves on
        {1, 2, {1, 3, DBL_MAX}},     // AtDiscontinuities: the jump
        {1, 3, {3, DBL_MAX}},        // NoTimeEvents
        {3, 3, {1, 2, 3, DBL_MAX}},  // steps always have them
    };
    for (const Choice &choice : choices) {
        SCOPED_TRACE(choice.smoothness * 10 + choice.timeEvents);
        void *table = ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, choice.smoothness, 1, 0,
                                         0, 1, choice.timeEvents, 0);
        std::vector<double> events;
        double next = ZR_getTimeTableNextEvent(table, 0.0);
        events.push_back(next);
        while (next < DBL_MAX) {
            const double pre = next;
            // Before the event's iteration: the left limit; after it, the right one.
            const double left = ZR_getTimeTableValue(table, 1, next, next, next);
            next = ZR_getTimeTableNextEvent(table, pre);
            const double right = ZR_getTimeTableValue(table, 1, pre, next, pre);
            if (pre == 1.0) {
                EXPECT_EQ(choice.smoothness == 1 ? 1.0 : 0.0, left);
                EXPECT_EQ(5.0, right);
            }
            events.push_back(next);
        }
        EXPECT_EQ(choice.events, events);
        EXPECT_EQ(0.0, ZR_getTimeTableValue(table, 1, 4.0, next, next));  // held
        // A simulation started again at an earlier time: the events start over from there.
        next = ZR_getTimeTableNextEvent(table, 1.5);
        EXPECT_EQ(choice.timeEvents == 1 || choice.smoothness == 3 ? 2.0 : 3.0, next);
        EXPECT_EQ(5.0, ZR_getTimeTableValue(table, 1, 1.5, next, next));
        ZR_destroyTimeTable(table);
    }
}

// Times no simulation reaches still get an answer: an infinite time has no event after it (the
// walk from event to event used to run for ever), and a time far past the last event is found
// afresh, not period by period.
TEST_F(TableCreate, TheNextEventComesForAnyTime)
{
    const std::string file = folder_.write("steps.csv", "0,0\n1,1\n1,5\n2,5\n3,0\n");
    const int columns[] = {2};
    for (int extrapolation = 1; extrapolation <= 3; ++extrapolation) {
        SCOPED_TRACE(extrapolation);
        void *table =
            ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, extrapolation, 0, 0, 1, 1, 0);
        EXPECT_EQ(1.0, ZR_getTimeTableNextEvent(table, 0.0));
        if (extrapolation == 3) {
            EXPECT_EQ(1e9 + 1, ZR_getTimeTableNextEvent(table, 1e9 + 0.5));
            EXPECT_EQ(1e9 + 2, ZR_getTimeTableNextEvent(table, 1e9 + 1));
        } else {
            EXPECT_EQ(DBL_MAX, ZR_getTimeTableNextEvent(table, 1e9));
        }
        ZR_getTimeTableNextEvent(table, INFINITY);
        ZR_getTimeTableNextEvent(table, NAN);
        ZR_destroyTimeTable(table);
    }
}

// A table that is one jump: two rows at one time, the same double or within the tolerance of a
// jump. Each lookup, driven as a block drives it, answers from the two rows (or raises where no
// extrapolation is asked for), at every smoothness, extrapolation and events choice.
TEST_F(TableCreate, ATableThatIsOneJumpAnswersFromItsRows)
{
    const int columns[] = {2};
    const double times[] = {NAN,  -INFINITY, INFINITY, 0.0, 1.75, 1.9999999999999989,
                            2.25, 2.0,       3.0,      1e9, 2.0};
    for (const char *content : {"2,1\n2,4\n", "1.9999999999999989,1\n2,4\n"}) {
        const std::string file = folder_.write("jump.csv", content);
        for (int smoothness = 1; smoothness <= 5; ++smoothness) {
            for (int extrapolation = 1; extrapolation <= 4; ++extrapolation) {
                for (int events = 1; events <= 3; ++events) {
                    SCOPED_TRACE(std::string(content) + " smoothness " +
                                 std::to_string(smoothness) + " extrapolation " +
                                 std::to_string(extrapolation) + " events " +
                                 std::to_string(events));
                    void *table = nullptr;
                    host_.errorOf([&] {
                        table = ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, smoothness,
                                                   extrapolation, 0.5, 0.25, 1.0, events, 0);
                    });
                    if (table == nullptr) continue;  // a cubic over a jump, or no period
                    for (const double t : times) {
                        double value = 0.0;
                        const std::string error = host_.errorOf([&] {
                            const double next = ZR_getTimeTableNextEvent(table, t);
                            value = ZR_getTimeTableValue(table, 1, t, next, next);
                            ZR_getTimeTableDerValue(table, 1, t, next, next, 1.0);
                            ZR_getTimeTableDer2Value(table, 1, t, next, next, 1.0, 0.0);
                        });
                        if (error.empty() && std::isfinite(t) && extrapolation != 2 && t >= 0.5) {
                            EXPECT_TRUE(value >= 1.0 && value <= 4.0) << t << ": " << value;
                        }
                    }
                    ZR_destroyTimeTable(table);
                }
            }
        }
    }
}

// The time table driven as a block drives it, over generated tables (jumps for the segments and
// steps, strictly increasing times for the cubics), every extrapolation but none, start and shift
// times and a time scale: between events its outputs are the table's curve at the table's time,
// written out here for segments and steps, and the 1-D table's on the same file for the cubics.
TEST_F(TableCreate, TimeTableBetweenEventsIsTheCurveAtTheTablesTime)
{
    zrtest::TestRandom random(0x71BE);
    const int columns[] = {2};
    long compared = 0;
    for (int round = 0; round < 120; ++round) {
        const int smoothness = 1 + static_cast<int>(random.below(5));
        const bool cubic = smoothness == 2 || smoothness == 4 || smoothness == 5;
        const int extrapolation = 1 + static_cast<int>(random.below(3));
        const size_t rows = (cubic ? 3 : 2) + random.below(12);
        std::vector<double> x, y;
        std::string content;
        double at = static_cast<double>(random.below(5)) / 2;
        for (size_t i = 0; i < rows; ++i) {
            if (i > 0)
                at += cubic || random.below(4) != 0
                          ? 0.25 + static_cast<double>(random.below(8)) / 4
                          : 0.0;
            x.push_back(at);
            y.push_back(static_cast<double>(random.below(41)) / 4 - 5);
            content += zrtest::printToString("%.17g,%.17g\n", at, y.back());
        }
        if (extrapolation == 3 && !(x.back() > x.front())) continue;
        const std::string file = folder_.write("t.csv", content);
        const double startTime = static_cast<double>(random.below(4)) / 2;
        const double shiftTime = static_cast<double>(random.below(5)) / 4;
        const double timeScale = random.below(3) == 0 ? 2.0 : 1.0;
        const int timeEvents = 1 + static_cast<int>(random.below(3));
        void *table =
            ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, smoothness, extrapolation,
                               startTime, shiftTime, timeScale, timeEvents, 0);
        void *curve =
            cubic ? ZR_createTable1D(file.c_str(), ",", 0, columns, 1, smoothness, extrapolation, 0)
                  : nullptr;
        double next = ZR_getTimeTableNextEvent(table, 0.0);
        std::vector<double> events;
        for (double time = 0; time < 40;
             time += 0.01 + static_cast<double>(random.below(40)) / 100) {
            while (time >= next) {
                events.push_back(next);
                next = ZR_getTimeTableNextEvent(table, next);
            }
            const double got = ZR_getTimeTableValue(table, 1, time, next, next);
            bool onEvent = false;
            for (const double e : events) onEvent = onEvent || std::fabs(time - e) < 1e-9;
            const double t = time / timeScale - shiftTime / timeScale;
            for (const double k : x)
                onEvent =
                    onEvent || std::fabs(t - k) < 1e-9 ||
                    std::fabs(t - k -
                              (x.back() - x.front()) *
                                  std::round((t - k) / (x.back() - x.front() + 1e-300))) < 1e-9;
            if (onEvent) continue;
            double expected = 0;
            if (time >= startTime) {
                if (cubic) {
                    expected = ZR_getTable1DValue(curve, 1, t);
                } else {
                    double u = t;
                    const double low = x.front(), high = x.back();
                    if (extrapolation == 3) {
                        while (u < low) u += high - low;
                        while (u > high) u -= high - low;
                    }
                    size_t i = 0;
                    while (i + 2 < rows && x[i + 1] <= u) ++i;
                    const bool jump = x[i + 1] - x[i] < 1e-12;
                    if (u < low || u > high) {
                        const bool below = u < low;
                        const size_t end = below ? 0 : rows - 2;
                        if (extrapolation == 1 || x[end + 1] - x[end] < 1e-12) {
                            expected = below ? y.front() : y.back();
                        } else {
                            expected = y[end] +
                                       (y[end + 1] - y[end]) * (u - x[end]) / (x[end + 1] - x[end]);
                        }
                    } else if (smoothness == 3) {
                        expected = u >= x[i + 1] ? y[i + 1] : y[i];
                    } else {
                        expected = jump ? y[i + 1]
                                        : y[i] + (y[i + 1] - y[i]) * (u - x[i]) / (x[i + 1] - x[i]);
                    }
                }
            }
            ASSERT_NEAR(expected, got, 1e-9)
                << "round " << round << " time " << time << " t " << t << " smoothness "
                << smoothness << " extrapolation " << extrapolation << " events " << timeEvents;
            ++compared;
        }
        ZR_destroyTimeTable(table);
        ZR_destroyTable1D(curve);
    }
    EXPECT_GT(compared, 10000);
}

}  // namespace

// What no lookup could use is refused when the table is made: an infinite abscissa (as a NaN one
// is), a grid too small to be one, a negative count of header lines, a time scale, start or shift
// that is not a finite number.
TEST_F(TableCreate, RefusesWhatNoLookupCouldUse)
{
    struct Case {
        const char *name;
        const char *content;
        int kind;  // 0 time table, 1 1-D table, 2 2-D table
        int headerLines;
        double startTime;
        double shiftTime;
        double timeScale;
        const char *error;  // %s: the file name
    };
    const double inf = INFINITY;
    const char *curve = "0,1\n1,2\n";
    const Case cases[] = {
        {"infinite time", "0,1\n1,2\ninf,3\n", 0, 0, 0, 0, 1,
         "Error reading line 3 from file \"%s\": Field 1 is an abscissa and must not be "
         "infinite.\n"},
        {"infinite first abscissa", "-inf,1\n1,2\n", 1, 0, 0, 0, 1,
         "Error reading line 1 from file \"%s\": Field 1 is an abscissa and must not be "
         "infinite.\n"},
        {"infinite u2 knot", "x,1,inf\n1,0,0\n", 2, 0, 0, 0, 1,
         "Error reading line 1 from file \"%s\": Field 3 is an abscissa and must not be "
         "infinite.\n"},
        {"infinite u1 knot", "x,1,2\n1,0,0\n-inf,0,0\n", 2, 0, 0, 0, 1,
         "Error reading line 3 from file \"%s\": Field 1 is an abscissa and must not be "
         "infinite.\n"},
        {"infinite values are values", "x,1,2\n1,inf,-inf\n2,0,0\n", 2, 0, 0, 0, 1, ""},
        {"a one-column grid", "1\n2\n3\n", 2, 0, 0, 0, 1,
         "The table of file \"%s\" has 1 column: a 2-D table needs its two axes and at least one "
         "value (2 x 2).\n"},
        {"an axis row of one field", "x\n1,2\n", 2, 0, 0, 0, 1,
         "The table of file \"%s\" has 1 column: a 2-D table needs its two axes and at least one "
         "value (2 x 2).\n"},
        {"an axis row alone", "x,1\n", 2, 0, 0, 0, 1,
         "The table of file \"%s\" is 1 x 2: a 2-D table needs its two axes and at least one "
         "value (2 x 2).\n"},
        {"negative header lines, time table", curve, 0, -1, 0, 0, 1,
         "Invalid number of header lines (-1), must be zero or more.\n"},
        {"negative header lines, 1-D table", curve, 1, -1, 0, 0, 1,
         "Invalid number of header lines (-1), must be zero or more.\n"},
        {"negative header lines, 2-D table", curve, 2, -2147483647 - 1, 0, 0, 1,
         "Invalid number of header lines (-2147483648), must be zero or more.\n"},
        {"infinite time scale", curve, 0, 0, 0, 0, inf,
         "The time scale (inf) must be a finite number greater than zero.\n"},
        {"NaN time scale", curve, 0, 0, 0, 0, NAN,
         "The time scale (nan) must be a finite number greater than zero.\n"},
        {"zero time scale", curve, 0, 0, 0, 0, 0,
         "The time scale (0) must be a finite number greater than zero.\n"},
        {"NaN start time", curve, 0, 0, NAN, 0, 1,
         "The start time (nan) must be a finite number.\n"},
        {"infinite start time", curve, 0, 0, -inf, 0, 1,
         "The start time (-inf) must be a finite number.\n"},
        {"NaN shift time", curve, 0, 0, 0, NAN, 1,
         "The shift time (nan) must be a finite number.\n"},
        {"infinite shift time", curve, 0, 0, 0, inf, 1,
         "The shift time (inf) must be a finite number.\n"},
    };
    const int columns[] = {2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.write("refused.csv", c.content);
        const std::string error = host_.errorOf([&] {
            if (c.kind == 0) {
                ZR_destroyTimeTable(ZR_createTimeTable(file.c_str(), ",", c.headerLines, columns, 1,
                                                       1, 2, c.startTime, c.shiftTime, c.timeScale,
                                                       1, 0));
            } else if (c.kind == 1) {
                ZR_destroyTable1D(
                    ZR_createTable1D(file.c_str(), ",", c.headerLines, columns, 1, 1, 2, 0));
            } else {
                ZR_destroyTable2D(ZR_createTable2D(file.c_str(), ",", c.headerLines, 1, 2, 0));
            }
        });
        std::string expected = c.error;
        const size_t name = expected.find("%s");
        if (name != std::string::npos) expected.replace(name, 2, file);
        EXPECT_EQ(expected, error);
    }
}

// Under NoExtrapolation a time table answers at its last time up to the event there (the
// iteration before it) and refuses from the event on, as its message says; a 1-D table answers
// at its last abscissa.
TEST_F(TableCreate, TheLastTimeUnderNoExtrapolationIsTheTablesUpToItsEvent)
{
    const std::string file = folder_.write("end.csv", "0,1\n2,3\n");
    const int columns[] = {2};
    void *time = ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 4, 0, 0, 1, 1, 0);
    EXPECT_EQ(2, ZR_getTimeTableNextEvent(time, 0));
    EXPECT_EQ(3, ZR_getTimeTableValue(time, 1, 2, 2, 2));
    const double after = ZR_getTimeTableNextEvent(time, 2);
    EXPECT_EQ("Extrapolation error: Time (=2) must be less than the last time (=2) of the table of "
              "file \"" +
                  file + "\".\n",
              host_.errorOf([&] { ZR_getTimeTableValue(time, 1, 2, after, 2); }));
    ZR_destroyTimeTable(time);
    void *curve = ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 1, 4, 0);
    EXPECT_EQ(3, ZR_getTable1DValue(curve, 1, 2));
    ZR_destroyTable1D(curve);
}
