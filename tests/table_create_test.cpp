// SPDX-License-Identifier: BSD-3-Clause
// The table creates through the library's boundary: the faults of a file or of the arguments, each
// raised with the file and the line; and the time table's events and values as a block's
// when-clause drives them.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "temp_files.h"
#include "test_host.h"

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

TEST_F(TableCreate, RefusesOptionsItDoesNotSupport)
{
    const std::string file = folder_.write("ok.csv", "0,1\n1,2\n2,3\n");
    const int columns[] = {2};
    EXPECT_NE(std::string::npos,
              host_.errorOf([&] { ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 6, 2, 0); })
                  .find("ModifiedContinuousDerivative is not supported"));
    EXPECT_NE("", host_.errorOf([&] { ZR_createTable2D(file.c_str(), ",", 0, 4, 2, 0); }));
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

}  // namespace
