// SPDX-License-Identifier: BSD-3-Clause
// The table creates through the library's boundary: the faults of a file or of the arguments, each
// raised with the file and the line; and the time table's events and values as a block's
// when-clause drives them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// text with each "{file}" made file.
std::string withFile(const std::string &text, const std::string &file)
{
    std::string out = text;
    for (size_t at = out.find("{file}"); at != std::string::npos; at = out.find("{file}", at)) {
        out.replace(at, 6, file);
        at += file.size();
    }
    return out;
}

// Runs a create of kind (0 time table, 1 1-D table, 2 2-D table) with the options the cases vary.
struct CreateCall {
    int kind;
    int headerLines;
    int smoothness;
    const int *columns;
    int nColumns;
};

// The create with loading options (the exported creates pass kCsvLoadDefaults).
void *createWith(const CreateCall &call, const std::string &file, const zr::CsvLoadOptions &options)
{
    if (call.kind == 0) {
        return zr::timeTableCreate(file.c_str(), ",", call.headerLines, call.columns, call.nColumns,
                                   call.smoothness, 2, 0, 0, 1, 1, 0, options);
    }
    if (call.kind == 1) {
        return zr::table1DCreate(file.c_str(), ",", call.headerLines, call.columns, call.nColumns,
                                 call.smoothness, 2, 0, options);
    }
    return zr::table2DCreate(file.c_str(), ",", call.headerLines, call.smoothness, 2, 0, nullptr,
                             options);
}

// Each fault's whole text: the file line counted from the file's first (header and blank lines
// included), and the row as readTable counts it (the line after the header lines).
TEST_F(TableCreate, EveryFaultOfTheFileNamesTheFileTheLineAndTheRow)
{
    const int columns[] = {2};
    const int beyond[] = {2, 4};
    struct Case {
        const char *name;
        std::string content;
        CreateCall call;
        const char *error;
    };
    const Case cases[] = {
        {"empty",
         "",
         {0, 0, 1, columns, 1},
         "Error reading file \"{file}\": The file holds no table rows.\n"},
        {"blank lines only",
         "\n  \n\r\n",
         {1, 0, 1, columns, 1},
         "Error reading file \"{file}\": The file holds no table rows.\n"},
        {"header lines only",
         "a\nb\n",
         {1, 2, 1, columns, 1},
         "Error reading file \"{file}\": The file holds no table rows.\n"},
        {"the file ends in its header lines",
         "a\n",
         {0, 3, 1, columns, 1},
         "Error reading line 2 from file \"{file}\": End-Of-File reached.\n"},
        {"time decreases",
         "0,1\n2,1\n1,1\n",
         {0, 0, 1, columns, 1},
         "Error reading line 3 (row 3 of the table) from file \"{file}\": The abscissa in field 1 "
         "(1) is less than the one before it (2).\n"},
        {"a jump in a 1-D table",
         "0,1\n1,1\n1,2\n",
         {1, 0, 1, columns, 1},
         "Error reading line 3 (row 3 of the table) from file \"{file}\": The abscissa in field 1 "
         "(1) is not greater than the one before it (1).\n"},
        {"a jump under a cubic",
         "0,1\n1,1\n1,2\n3,1\n",
         {0, 0, 2, columns, 1},
         "Error reading line 3 (row 3 of the table) from file \"{file}\": The abscissa in field 1 "
         "(1) is not greater than the one before it (1).\n"},
        {"column beyond",
         "0,1,2\n1,1,2\n",
         {0, 0, 1, beyond, 2},
         "Error reading line 1 (row 1 of the table) from file \"{file}\": The column index 4 is "
         "out of range: the table has 3 columns.\n"},
        {"not a number",
         "0,1\n1,x\n",
         {1, 0, 1, columns, 1},
         "Error reading line 2 (row 2 of the table) from file \"{file}\": Field 2 is not a "
         "number.\n"},
        {"not a number after header and blank lines",
         "a\nb\n0,1\n\n1,x\n",
         {1, 2, 1, columns, 1},
         "Error reading line 5 (row 3 of the table) from file \"{file}\": Field 2 is not a "
         "number.\n"},
        {"NaN abscissa",
         "0,1\nnan,1\n",
         {0, 0, 1, columns, 1},
         "Error reading line 2 (row 2 of the table) from file \"{file}\": Field 1 is an abscissa "
         "and must not be NaN.\n"},
        {"short row",
         "0,1,2\n1,1\n",
         {0, 0, 1, columns, 1},
         "Error reading line 2 (row 2 of the table) from file \"{file}\": The row has 2 fields, "
         "the first row 3.\n"},
        {"a NUL byte",
         std::string("0,1\n1,\0"
                     "2\n",
                     9),
         {1, 0, 1, columns, 1},
         "Error reading line 2 (row 2 of the table) from file \"{file}\": The line holds a NUL "
         "byte (is the file UTF-16?).\n"},
        {"a NUL byte in a header line",
         std::string("a\0\n0,1\n", 7),
         {1, 1, 1, columns, 1},
         "Error reading line 1 from file \"{file}\": The line holds a NUL byte (is the file "
         "UTF-16?).\n"},
        {"2-D axis row decreases",
         "x,1,3,2\n1,0,0,0\n",
         {2, 0, 1, nullptr, 0},
         "Error reading line 1 (row 1 of the table) from file \"{file}\": The abscissa in field 4 "
         "(2) is not greater than the one before it (3).\n"},
        {"2-D axis row decreases at once",
         "x,2,1,3\n1,0,0,0\n",
         {2, 0, 1, nullptr, 0},
         "Error reading line 1 (row 1 of the table) from file \"{file}\": The abscissa in field 3 "
         "(1) is not greater than the one before it (2).\n"},
        {"2-D NaN axis",
         "x,1,nan\n1,0,0\n",
         {2, 0, 1, nullptr, 0},
         "Error reading line 1 (row 1 of the table) from file \"{file}\": Field 3 is an abscissa "
         "and must not be NaN.\n"},
        {"2-D u1 decreases",
         "h\nx,1,2\n3,0,0\n2,0,0\n",
         {2, 1, 1, nullptr, 0},
         "Error reading line 4 (row 3 of the table) from file \"{file}\": The abscissa in field 1 "
         "(2) is not greater than the one before it (3).\n"},
        {"one column",
         "0\n1\n",
         {1, 0, 1, nullptr, 0},
         "The table of file \"{file}\" has 1 column: it needs an abscissa and at least one column "
         "of values.\n"},
        {"2-D of one row",
         "x,1,2\n",
         {2, 0, 1, nullptr, 0},
         "The table of file \"{file}\" is 1 x 3: a 2-D table needs its two axes and at least one "
         "value (2 x 2).\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.write("fault.csv", c.content);
        EXPECT_EQ(withFile(c.error, file),
                  host_.errorOf([&] { createWith(c.call, file, zr::kCsvLoadDefaults); }));
    }
    // The same faults read in pieces on several threads (a thread for every byte).
    zr::CsvLoadOptions options = zr::kCsvLoadDefaults;
    options.bytesPerThread = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in pieces");
        const std::string file = folder_.write("fault.csv", c.content);
        EXPECT_EQ(withFile(c.error, file),
                  host_.errorOf([&] { createWith(c.call, file, options); }));
    }
}

// The line length limit is a bound, not a bar below it: a line of exactly the limit is read, one
// byte more is refused with the limit named, whether it is the first row (read line by line) or a
// later one (read in pieces when a thread is worth every byte, else line by line).
TEST_F(TableCreate, ALineOfTheLimitIsReadAndOneByteMoreNamesTheLimit)
{
    const int columns[] = {2};
    const std::string atLimit = "1," + std::string(14, '2');  // 16 bytes
    const std::string over = atLimit + "2";
    std::string rows;
    for (int i = 2; i < 40; ++i) rows += std::to_string(i) + ",1\n";
    struct Case {
        std::string content;
        const char *error;  // none: read
    };
    const Case cases[] = {
        {"0,1\n" + atLimit + "\n" + rows, nullptr},
        {atLimit + "\n" + rows, nullptr},
        {"0,1\n" + over + "\n" + rows,
         "Error reading line 2 (row 2 of the table) from file \"{file}\": The line is longer "
         "than 16 bytes.\n"},
        {"0,1\n" + rows + "99," + std::string(14, '2') + "\n",
         "Error reading line 40 (row 40 of the table) from file \"{file}\": The line is longer "
         "than 16 bytes.\n"},
        {over + "\n" + rows,
         "Error reading line 1 (row 1 of the table) from file \"{file}\": The line is longer "
         "than 16 bytes.\n"},
    };
    for (const uint64_t bytesPerThread : {uint64_t{1}, UINT64_MAX}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.content.substr(0, 24) + " bytes a thread " +
                         std::to_string(bytesPerThread));
            const std::string file = folder_.write("long.csv", c.content);
            zr::CsvLoadOptions options = zr::kCsvLoadDefaults;
            options.limits.lineLength = 16;
            options.bytesPerThread = bytesPerThread;
            void *table = nullptr;
            const std::string error = host_.errorOf([&] {
                table = zr::table1DCreate(file.c_str(), ",", 0, columns, 1, 1, 2, 0, options);
            });
            EXPECT_EQ(c.error == nullptr ? "" : withFile(c.error, file), error);
            ZR_destroyTable1D(table);
        }
    }
}

TEST_F(TableCreate, RefusesOptionsItDoesNotSupportWithTheirTexts)
{
    const std::string file = folder_.write("ok.csv", "0,1\n1,2\n2,3\n");
    const int columns[] = {2};
    const char *f = file.c_str();
    struct Case {
        const char *name;
        std::function<void()> create;
        std::string error;
    };
    const Case cases[] = {
        {"smoothness 0", [&] { ZR_createTable1D(f, ",", 0, columns, 1, 0, 2, 0); },
         "Unknown smoothness 0: it must be 1 to 6.\n"},
        {"smoothness 7", [&] { ZR_createTimeTable(f, ",", 0, columns, 1, 7, 2, 0, 0, 1, 1, 0); },
         "Unknown smoothness 7: it must be 1 to 6.\n"},
        // A grid takes neither monotone rule nor the modified Akima one, as the reference blocks.
        {"a monotone surface", [&] { ZR_createTable2D(f, ",", 0, 4, 2, 0, nullptr); },
         "A 2-D table takes the smoothness LinearSegments, ContinuousDerivative or "
         "ConstantSegments only.\n"},
        {"Steffen's surface", [&] { ZR_createTable2D(f, ",", 0, 5, 2, 0, nullptr); },
         "A 2-D table takes the smoothness LinearSegments, ContinuousDerivative or "
         "ConstantSegments only.\n"},
        {"a modified Akima surface", [&] { ZR_createTable2D(f, ",", 0, 6, 2, 0, nullptr); },
         "A 2-D table takes the smoothness LinearSegments, ContinuousDerivative or "
         "ConstantSegments only.\n"},
        {"two delimiters", [&] { ZR_createTable1D(f, ";;", 0, columns, 1, 1, 2, 0); },
         "Invalid column delimiter, must be a single character.\n"},
        {"no delimiter", [&] { ZR_createTable2D(f, nullptr, 0, 1, 2, 0, nullptr); },
         "Invalid column delimiter, must be a single character.\n"},
        {"time scale 0", [&] { ZR_createTimeTable(f, ",", 0, columns, 1, 1, 2, 0, 0, 0, 1, 0); },
         "The time scale (0) must be a finite number greater than zero.\n"},
        {"time scale -1", [&] { ZR_createTimeTable(f, ",", 0, columns, 1, 1, 2, 0, 0, -1, 1, 0); },
         "The time scale (-1) must be a finite number greater than zero.\n"},
        {"extrapolation 9", [&] { ZR_createTimeTable(f, ",", 0, columns, 1, 1, 9, 0, 0, 1, 1, 0); },
         "Unknown extrapolation 9: it must be 1 to 4.\n"},
        {"extrapolation 0", [&] { ZR_createTable2D(f, ",", 0, 1, 0, 0, nullptr); },
         "Unknown extrapolation 0: it must be 1 to 4.\n"},
        {"time events 4", [&] { ZR_createTimeTable(f, ",", 0, columns, 1, 1, 2, 0, 0, 1, 4, 0); },
         "Unknown time events choice 4: it must be 1 to 3.\n"},
        {"time events 0", [&] { ZR_createTimeTable(f, ",", 0, columns, 1, 1, 2, 0, 0, 1, 0, 0); },
         "Unknown time events choice 0: it must be 1 to 3.\n"},
        {"columns below zero", [&] { ZR_createTable1D(f, ",", 0, columns, -1, 1, 2, 0); },
         "Invalid columns: a count below zero, or no array for them.\n"},
        {"no columns array",
         [&] { ZR_createTimeTable(f, ",", 0, nullptr, 1, 1, 2, 0, 0, 1, 1, 0); },
         "Invalid columns: a count below zero, or no array for them.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error, host_.errorOf(c.create));
    }
    const std::string flat = folder_.write("flat.csv", "1,1\n1,2\n");
    EXPECT_EQ("The times of the table of file \"" + flat +
                  "\" span no period (1 to 1), which periodic extrapolation needs.\n",
              host_.errorOf([&] {
                  ZR_createTimeTable(flat.c_str(), ",", 0, columns, 1, 1, 3, 0, 0, 1, 1, 0);
              }));
    // A table of one row is one value everywhere, periodic or not.
    const std::string one = folder_.write("one.csv", "1,7\n");
    void *table = ZR_createTimeTable(one.c_str(), ",", 0, columns, 1, 1, 3, 0, 0, 1, 1, 0);
    EXPECT_EQ(7.0, ZR_getTimeTableValue(table, 1, 5.0, DBL_MAX, DBL_MAX));
    ZR_destroyTimeTable(table);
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
    // A block passes a relative name on as it was given: the same text.
    const std::string given =
        host_.errorOf([&] { ZR_createTable2D("gone.csv", ",", 0, 1, 2, 0, "gone.csv"); });
    std::filesystem::current_path(before);
    const std::string inFolder =
        "Not possible to open file \"gone.csv\" (looked for in the folder \"" + current +
        "\"): No such file or directory\n";
    EXPECT_EQ(inFolder, error);
    EXPECT_EQ(inFolder, given);
    const std::string absolute = folder_.path("gone.csv");
    EXPECT_EQ("Not possible to open file \"" + absolute + "\": No such file or directory\n",
              host_.errorOf([&] { ZR_createTable2D(absolute.c_str(), ",", 0, 1, 2, 0, nullptr); }));
}

// A name resolved before the create (a URI a tool resolved into an FMU's resources) is reported
// as given and where it was looked for, by every create that takes it; no given name, or one that
// is the file name itself, reports the file name alone.
TEST_F(TableCreate, AFileThatDoesNotOpenIsNamedAsGivenAndWhereItWasLookedFor)
{
    const std::string missing = folder_.path("resources/cycle.csv");
    const char *uri = "modelica://Pkg/Data/cycle.csv";
    const int columns[] = {2};
    auto time = [&](const char *given) {
        ZR_createTimeTableNamed(missing.c_str(), ",", 0, columns, 1, nullptr, 0, 1, 2, 0, 0, 1, 1,
                                0, given);
    };
    auto oneD = [&](const char *given) {
        ZR_createTable1DNamed(missing.c_str(), ",", 0, columns, 1, nullptr, 0, 1, 2, 0, given);
    };
    auto twoD = [&](const char *given) {
        ZR_createTable2D(missing.c_str(), ",", 0, 1, 2, 0, given);
    };
    const std::string asGiven = "Not possible to open file \"modelica://Pkg/Data/cycle.csv\" "
                                "(looked for at \"" +
                                missing + "\"): No such file or directory\n";
    const std::string alone =
        "Not possible to open file \"" + missing + "\": No such file or directory\n";
    const std::string absolute = "/data/cycle.csv";
    const std::string asAbsolute =
        "Not possible to open file \"/data/cycle.csv\" (looked for at \"" + missing +
        "\"): No such file or directory\n";
    struct Case {
        const char *name;
        std::function<void(const char *)> create;
        const char *given;
        const std::string *error;
    };
    const Case cases[] = {
        {"time table, a URI", time, uri, &asGiven},
        {"1-D table, a URI", oneD, uri, &asGiven},
        {"2-D table, a URI", twoD, uri, &asGiven},
        {"2-D table, an absolute name moved", twoD, absolute.c_str(), &asAbsolute},
        {"time table, none given", time, nullptr, &alone},
        {"1-D table, the file name itself", oneD, missing.c_str(), &alone},
        {"2-D table, none given", twoD, nullptr, &alone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(*c.error, host_.errorOf([&] { c.create(c.given); }));
    }
    // A file that opens reads as it does without a given name.
    const std::string present = folder_.write("present.csv", "0,1\n1,3\n");
    void *table =
        ZR_createTable1DNamed(present.c_str(), ",", 0, columns, 1, nullptr, 0, 1, 2, 0, uri);
    EXPECT_EQ(2.0, ZR_getTable1DValue(table, 1, 0.5));
    ZR_destroyTable1D(table);
}

// t_minScaled and t_maxScaled are the file's first and last time bit for bit, where dividing the
// scaled time again by timeScale is a unit in the last place off; Tmin and Tmax stay the products.
TEST_F(TableCreate, TheUnscaledFirstAndLastTimeAreTheFilesNumbers)
{
    const std::string file = folder_.write("times.csv", "0.1,1\n0.2,2\n0.7,3\n");
    const int columns[] = {2};
    for (const double timeScale : {3.0, 0.1}) {
        SCOPED_TRACE(timeScale);
        ASSERT_NE(0.1, 0.1 * timeScale / timeScale);
        ASSERT_NE(0.7, 0.7 * timeScale / timeScale);
        void *table =
            ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 2, 0, 0, timeScale, 1, 0);
        EXPECT_EQ(0.1, ZR_getTimeTableTminScaled(table));
        EXPECT_EQ(0.7, ZR_getTimeTableTmaxScaled(table));
        EXPECT_EQ(0.1 * timeScale, ZR_getTimeTableTmin(table));
        EXPECT_EQ(0.7 * timeScale, ZR_getTimeTableTmax(table));
        ZR_destroyTimeTable(table);
    }
    // Not a live time table: 0, as the other getters.
    void *oneD = ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 1, 2, 0);
    EXPECT_EQ(0.0, ZR_getTimeTableTminScaled(oneD));
    EXPECT_EQ(0.0, ZR_getTimeTableTmaxScaled(oneD));
    ZR_destroyTable1D(oneD);
    EXPECT_EQ("", host_.allTexts());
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

// The exported derivatives against differences of the exported values along a curved path of the
// input, u(s) = u0 + a s + c s^2 / 2 (so derU = a and der2U = c at s = 0): every smoothness of
// the 1-D and time tables (time scales other than 1), and of the 2-D table along a path through
// both inputs, at points away from the knots.
TEST_F(TableCreate, ExportedDerivativesAreTheDifferencesOfTheValuesAlongAPath)
{
    zrtest::TestRandom random(0xDE2);
    const int columns[] = {2, 3};
    const double h = 1e-4;
    long compared = 0;
    for (int round = 0; round < 60; ++round) {
        std::string content;
        std::vector<double> x;
        double at = static_cast<double>(random.below(4));
        for (size_t i = 0; i < 3 + random.below(8); ++i) {
            x.push_back(at);
            content +=
                zrtest::printToString("%.17g,%.17g,%.17g\n", at,
                                      static_cast<double>(random.below(41)) / 4 - 5, std::sin(at));
            at += 0.5 + static_cast<double>(random.below(8)) / 4;
        }
        const std::string file = folder_.write("path.csv", content);
        const int smoothness = 1 + static_cast<int>(random.below(6));
        const int extrapolation = 1 + static_cast<int>(random.below(3));
        const double scales[] = {1.0, 2.0, 0.25};
        const double timeScale = scales[random.below(3)];
        const double shiftTime = static_cast<double>(random.below(3)) / 2;
        void *oneD =
            ZR_createTable1D(file.c_str(), ",", 0, columns, 2, smoothness, extrapolation, 0);
        void *time = ZR_createTimeTable(file.c_str(), ",", 0, columns, 2, smoothness, extrapolation,
                                        -100, shiftTime, timeScale, 3, 0);
        for (int point = 0; point < 20; ++point) {
            const double u0 =
                x.front() - 1 +
                static_cast<double>(random.below(1000)) / 1000 * (x.back() - x.front() + 2);
            bool nearKnot = false;
            for (const double k : x) nearKnot = nearKnot || std::fabs(u0 - k) < 0.01;
            if (nearKnot) continue;
            const double a = 0.5 + static_cast<double>(random.below(4)) / 2;
            const double c = static_cast<double>(random.below(5)) - 2;
            auto path = [&](double s) { return u0 + a * s + c * s * s / 2; };
            for (int icol = 1; icol <= 2; ++icol) {
                SCOPED_TRACE(content + zrtest::printToString("smoothness %d extrapolation %d u %g "
                                                             "output %d",
                                                             smoothness, extrapolation, u0, icol));
                const double v0 = ZR_getTable1DValue(oneD, icol, path(0));
                const double vp = ZR_getTable1DValue(oneD, icol, path(h));
                const double vm = ZR_getTable1DValue(oneD, icol, path(-h));
                const double d1 = (vp - vm) / (2 * h);
                const double d2 = (vp - 2 * v0 + vm) / (h * h);
                EXPECT_NEAR(d1, ZR_getTable1DDerValue(oneD, icol, u0, a),
                            1e-5 * (1 + std::fabs(d1)));
                EXPECT_NEAR(d2, ZR_getTable1DDer2Value(oneD, icol, u0, a, c),
                            1e-3 * (1 + std::fabs(d2)));
                // The time table at the model time whose table time is u0; no event comes near.
                const double t0 = u0 * timeScale + shiftTime;
                auto timePath = [&](double s) { return t0 + a * s + c * s * s / 2; };
                const double next = ZR_getTimeTableNextEvent(time, t0 - 10 * h);
                auto value = [&](double s) {
                    return ZR_getTimeTableValue(time, icol, timePath(s), next, next);
                };
                const double w0 = value(0), wp = value(h), wm = value(-h);
                const double e1 = (wp - wm) / (2 * h);
                const double e2 = (wp - 2 * w0 + wm) / (h * h);
                EXPECT_NEAR(e1, ZR_getTimeTableDerValue(time, icol, t0, next, next, a),
                            1e-5 * (1 + std::fabs(e1)));
                EXPECT_NEAR(e2, ZR_getTimeTableDer2Value(time, icol, t0, next, next, a, c),
                            1e-3 * (1 + std::fabs(e2)) / (timeScale * timeScale));
                ++compared;
            }
        }
        ZR_destroyTable1D(oneD);
        ZR_destroyTimeTable(time);
    }
    EXPECT_GT(compared, 1000);
}

TEST_F(TableCreate, Exported2DDerivativesAreTheDifferencesOfTheValuesAlongAPath)
{
    zrtest::TestRandom random(0x2DE2);
    const double h = 1e-4;
    long compared = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<double> x1, x2;
        std::string content = "x";
        const size_t n1 = 1 + random.below(6), n2 = 1 + random.below(6);
        for (size_t b = 0; b < n2; ++b) {
            x2.push_back(static_cast<double>(b) + static_cast<double>(random.below(4)) / 8);
            content += zrtest::printToString(",%.17g", x2.back());
        }
        content += "\n";
        for (size_t a = 0; a < n1; ++a) {
            x1.push_back(2 * static_cast<double>(a) + static_cast<double>(random.below(4)) / 8);
            content += zrtest::printToString("%.17g", x1.back());
            for (size_t b = 0; b < n2; ++b) {
                content +=
                    zrtest::printToString(",%.17g", static_cast<double>(random.below(41)) / 4);
            }
            content += "\n";
        }
        const std::string file = folder_.write("grid.csv", content);
        const int smoothness = 1 + static_cast<int>(random.below(3));
        const int extrapolation = 1 + static_cast<int>(random.below(3));
        void *table = ZR_createTable2D(file.c_str(), ",", 0, smoothness, extrapolation, 0, nullptr);
        for (int point = 0; point < 30; ++point) {
            const double p1 =
                x1.front() - 1 +
                static_cast<double>(random.below(1000)) / 1000 * (x1.back() - x1.front() + 2);
            const double p2 =
                x2.front() - 1 +
                static_cast<double>(random.below(1000)) / 1000 * (x2.back() - x2.front() + 2);
            bool nearKnot = false;
            for (const double k : x1) nearKnot = nearKnot || std::fabs(p1 - k) < 0.01;
            for (const double k : x2) nearKnot = nearKnot || std::fabs(p2 - k) < 0.01;
            if (nearKnot) continue;
            const double a1 = static_cast<double>(random.below(5)) / 2 - 1;
            const double a2 = static_cast<double>(random.below(5)) / 2 - 1;
            const double c1 = static_cast<double>(random.below(3)) - 1;
            const double c2 = static_cast<double>(random.below(3)) - 1;
            auto value = [&](double s) {
                return ZR_getTable2DValue(table, p1 + a1 * s + c1 * s * s / 2,
                                          p2 + a2 * s + c2 * s * s / 2);
            };
            const double v0 = value(0), vp = value(h), vm = value(-h);
            const double d1 = (vp - vm) / (2 * h);
            const double d2 = (vp - 2 * v0 + vm) / (h * h);
            SCOPED_TRACE(content + zrtest::printToString("smoothness %d extrapolation %d at %g %g",
                                                         smoothness, extrapolation, p1, p2));
            EXPECT_NEAR(d1, ZR_getTable2DDerValue(table, p1, p2, a1, a2),
                        1e-5 * (1 + std::fabs(d1)));
            EXPECT_NEAR(d2, ZR_getTable2DDer2Value(table, p1, p2, a1, a2, c1, c2),
                        1e-3 * (1 + std::fabs(d2)));
            ++compared;
        }
        ZR_destroyTable2D(table);
    }
    EXPECT_GT(compared, 500);
}

// A cubic of three rows, the fewest it keeps (two are linear), through create: Akima's slopes
// 1.75, 0.25, -1.25 on 0, 1, 3; the monotone rules' 1, 0, -0.5 (zero at the extremum).
TEST_F(TableCreate, ACubicOfThreeRowsIsCubic)
{
    const std::string file = folder_.write("three.csv", "0,0\n1,1\n3,0\n");
    const std::string two = folder_.write("two.csv", "0,0\n1,1\n");
    const int columns[] = {2};
    struct Case {
        int smoothness;
        double value;  // at 0.5
        double slope;
        double second;
    };
    // The Hermite cubic on [0, 1] from 0 to 1 with end slopes s0, s1, at 0.5: value
    // 0.5 + (s0 - s1) / 8, slope 1.5 - (s0 + s1) / 4, second derivative s1 - s0.
    const Case cases[] = {{2, 0.6875, 1.0, -1.5}, {4, 0.625, 1.25, -1.0}, {5, 0.625, 1.25, -1.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.smoothness);
        void *oneD = ZR_createTable1D(file.c_str(), ",", 0, columns, 1, c.smoothness, 1, 0);
        EXPECT_NEAR(c.value, ZR_getTable1DValue(oneD, 1, 0.5), 1e-12);
        EXPECT_NEAR(c.slope, ZR_getTable1DDerValue(oneD, 1, 0.5, 1.0), 1e-12);
        EXPECT_NEAR(c.second, ZR_getTable1DDer2Value(oneD, 1, 0.5, 1.0, 0.0), 1e-12);
        ZR_destroyTable1D(oneD);
        void *time =
            ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, c.smoothness, 1, 0, 0, 2.0, 1, 0);
        const double next = ZR_getTimeTableNextEvent(time, 0.0);
        EXPECT_EQ(6.0, next) << "a cubic has no events but its end";
        EXPECT_NEAR(c.value, ZR_getTimeTableValue(time, 1, 1.0, next, next), 1e-12);
        EXPECT_NEAR(c.slope / 2, ZR_getTimeTableDerValue(time, 1, 1.0, next, next, 1.0), 1e-12);
        EXPECT_NEAR(c.second / 4, ZR_getTimeTableDer2Value(time, 1, 1.0, next, next, 1.0, 0.0),
                    1e-12);
        ZR_destroyTimeTable(time);
        void *linear = ZR_createTable1D(two.c_str(), ",", 0, columns, 1, c.smoothness, 1, 0);
        EXPECT_EQ(0.5, ZR_getTable1DValue(linear, 1, 0.5)) << "two rows are linear";
        EXPECT_EQ(0.0, ZR_getTable1DDer2Value(linear, 1, 0.5, 1.0, 0.0));
        ZR_destroyTable1D(linear);
    }
}

// The edges where a fault changes one answer only: a point one ulp below a knot is on the
// interval before it (a step shows the value before); the table's ends answer under
// NoExtrapolation and one ulp beyond is refused; knots a relative 1e-8 apart are two (a steep
// segment, no event at them), 1e-11 apart one (a jump, an event under AtDiscontinuities); around
// zero knots 1e-21 apart are one and 1e-19 apart two.
TEST_F(TableCreate, TheEdgesOfIntervalsRangesAndJumps)
{
    const int columns[] = {2};
    const std::string steps = folder_.write("steps.csv", "0,10\n1,20\n2,30\n");
    void *oneD = ZR_createTable1D(steps.c_str(), ",", 0, columns, 1, 3, 4, 0);
    EXPECT_EQ(10.0, ZR_getTable1DValue(oneD, 1, std::nextafter(1.0, 0.0)));
    EXPECT_EQ(20.0, ZR_getTable1DValue(oneD, 1, 1.0));
    EXPECT_EQ(20.0, ZR_getTable1DValue(oneD, 1, std::nextafter(2.0, 0.0)));
    EXPECT_EQ(30.0, ZR_getTable1DValue(oneD, 1, 2.0)) << "the end answers under NoExtrapolation";
    EXPECT_EQ(10.0, ZR_getTable1DValue(oneD, 1, 0.0));
    EXPECT_EQ("Extrapolation error: The value u (=2.0000000000000004) must be less or equal than "
              "the maximum abscissa u_max (=2) of the table of file \"" +
                  steps + "\".\n",
              host_.errorOf([&] { ZR_getTable1DValue(oneD, 1, std::nextafter(2.0, 3.0)); }));
    EXPECT_EQ("Extrapolation error: The value u (=-4.9406564584124654e-324) must be greater or "
              "equal than the minimum abscissa u_min (=0) of the table of file \"" +
                  steps + "\".\n",
              host_.errorOf([&] { ZR_getTable1DValue(oneD, 1, std::nextafter(0.0, -1.0)); }));
    ZR_destroyTable1D(oneD);
    void *linear = ZR_createTable1D(steps.c_str(), ",", 0, columns, 1, 1, 4, 0);
    EXPECT_EQ(30.0, ZR_getTable1DValue(linear, 1, 2.0));
    EXPECT_EQ(10.0, ZR_getTable1DDerValue(linear, 1, 2.0, 1.0)) << "the last segment's slope";
    ZR_destroyTable1D(linear);

    // Time tables, driven as a block: the time table's steps one ulp below a knot, between events.
    void *time = ZR_createTimeTable(steps.c_str(), ",", 0, columns, 1, 3, 4, 0, 0, 1, 1, 0);
    double next = ZR_getTimeTableNextEvent(time, 0.0);
    EXPECT_EQ(1.0, next);
    EXPECT_EQ(10.0, ZR_getTimeTableValue(time, 1, std::nextafter(1.0, 0.0), next, next));
    next = ZR_getTimeTableNextEvent(time, 1.0);
    EXPECT_EQ(2.0, next);
    EXPECT_EQ(20.0, ZR_getTimeTableValue(time, 1, std::nextafter(2.0, 0.0), next, next));
    EXPECT_EQ(20.0, ZR_getTimeTableValue(time, 1, 2.0, next, next)) << "before the end's event";
    ZR_destroyTimeTable(time);

    // Where the events are looked for afresh (a first call, a restart), a time a rounding below a
    // knot counts as on it, so that a time rounded from the model time of an event finds the
    // event after it; a time well below finds the knot.
    for (const int extrapolation : {1, 3}) {
        SCOPED_TRACE(extrapolation);
        void *table =
            ZR_createTimeTable(steps.c_str(), ",", 0, columns, 1, 1, extrapolation, 0, 0, 1, 1, 0);
        EXPECT_EQ(2.0, ZR_getTimeTableNextEvent(table, std::nextafter(1.0, 0.0)));
        EXPECT_EQ(1.0, ZR_getTimeTableNextEvent(table, 1.0 - 1e-6));
        ZR_destroyTimeTable(table);
    }

    struct Jump {
        const char *content;
        bool jump;
    };
    const Jump jumps[] = {{"0,0\n1,0\n1.00000001,1\n3,1\n", false},
                          {"0,0\n1,0\n1.00000000001,1\n3,1\n", true},
                          {"-1,0\n0,0\n1e-19,1\n3,1\n", false},
                          {"-1,0\n0,0\n1e-21,1\n3,1\n", true}};
    for (const Jump &j : jumps) {
        SCOPED_TRACE(j.content);
        const std::string file = folder_.write("jump.csv", j.content);
        void *table = ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 1, -10, 0, 1, 2, 0);
        const double first = ZR_getTimeTableNextEvent(table, -10.0);
        const double knot = j.content[0] == '0' ? 1.0 : 0.0;
        const double afterKnot =
            j.content[0] == '0' ? (j.jump ? 1.00000000001 : 1.00000001) : (j.jump ? 1e-21 : 1e-19);
        const double start = j.content[0] == '0' ? 0.0 : -1.0;
        EXPECT_EQ(start, first);
        const double second = ZR_getTimeTableNextEvent(table, first);
        EXPECT_EQ(j.jump ? knot : 3.0, second) << "an event at the jump, none at a steep segment";
        // Half-way between the two knots: on the steep segment, or past the jump (its event
        // handed out).
        const double middle = knot + (afterKnot - knot) / 2;
        const double third = j.jump ? ZR_getTimeTableNextEvent(table, second) : second;
        const double pre = j.jump ? second : first;
        EXPECT_NEAR(j.jump ? 1.0 : 0.5, ZR_getTimeTableValue(table, 1, middle, third, pre), 1e-6);
        ZR_destroyTimeTable(table);
    }
}

// Akima's surface on a grid of two knots one way and more the other is Akima's curve along the
// longer axis on each line of knots (linear only where both axes have two knots at most).
TEST_F(TableCreate, AkimasSurfaceOnTwoKnotsOneWayIsAkimasCurveAlongTheOther)
{
    const std::string grid = folder_.write("grid.csv", "x,0,1,3,4\n0,0,1,0,2\n1,5,5,6,5\n");
    const std::string row = folder_.write("row.csv", "0,0\n1,1\n3,0\n4,2\n");
    const std::string column = folder_.write("column.csv", "0,0,5\n1,1,5\n3,0,6\n4,2,5\n");
    const int first[] = {2};
    void *surface = ZR_createTable2D(grid.c_str(), ",", 0, 2, 1, 0, nullptr);
    void *curve = ZR_createTable1D(row.c_str(), ",", 0, first, 1, 2, 1, 0);
    for (const double u2 : {0.5, 2.0, 3.5}) {
        SCOPED_TRACE(u2);
        EXPECT_NEAR(ZR_getTable1DValue(curve, 1, u2), ZR_getTable2DValue(surface, 0.0, u2), 1e-12);
    }
    EXPECT_NE(0.5, ZR_getTable2DValue(surface, 0.0, 0.5)) << "not the segment";
    ZR_destroyTable1D(curve);
    ZR_destroyTable2D(surface);
    // The transposed grid, two knots of u2.
    const std::string transposed =
        folder_.write("transposed.csv", "x,0,1\n0,0,5\n1,1,5\n3,0,6\n4,2,5\n");
    surface = ZR_createTable2D(transposed.c_str(), ",", 0, 2, 1, 0, nullptr);
    curve = ZR_createTable1D(column.c_str(), ",", 0, first, 1, 2, 1, 0);
    EXPECT_NEAR(ZR_getTable1DValue(curve, 1, 2.0), ZR_getTable2DValue(surface, 2.0, 0.0), 1e-12);
    ZR_destroyTable1D(curve);
    ZR_destroyTable2D(surface);
}

// What no lookup could use is refused when the table is made: an infinite abscissa (as a NaN
// one is), a grid too small to be one, a negative count of header lines, a time scale, start or
// shift that is not a finite number.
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
         "Error reading line 3 (row 3 of the table) from file \"%s\": Field 1 is an abscissa "
         "and must "
         "not be "
         "infinite.\n"},
        {"infinite first abscissa", "-inf,1\n1,2\n", 1, 0, 0, 0, 1,
         "Error reading line 1 (row 1 of the table) from file \"%s\": Field 1 is an abscissa "
         "and must "
         "not be "
         "infinite.\n"},
        {"infinite u2 knot", "x,1,inf\n1,0,0\n", 2, 0, 0, 0, 1,
         "Error reading line 1 (row 1 of the table) from file \"%s\": Field 3 is an abscissa "
         "and must "
         "not be "
         "infinite.\n"},
        {"infinite u1 knot", "x,1,2\n1,0,0\n-inf,0,0\n", 2, 0, 0, 0, 1,
         "Error reading line 3 (row 3 of the table) from file \"%s\": Field 1 is an abscissa "
         "and must "
         "not be "
         "infinite.\n"},
        {"infinite values are values", "x,1,2\n1,inf,-inf\n2,0,0\n", 2, 0, 0, 0, 1, ""},
        {"a one-column grid", "1\n2\n3\n", 2, 0, 0, 0, 1,
         "The table of file \"%s\" has 1 column: a 2-D table needs its two axes and at least "
         "one "
         "value (2 x 2).\n"},
        {"an axis row of one field", "x\n1,2\n", 2, 0, 0, 0, 1,
         "The table of file \"%s\" has 1 column: a 2-D table needs its two axes and at least "
         "one "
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
                ZR_destroyTable2D(
                    ZR_createTable2D(file.c_str(), ",", c.headerLines, 1, 2, 0, nullptr));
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

}  // namespace
