// SPDX-License-Identifier: BSD-3-Clause
// Reading a table's file: line by line on one thread (the plain way), and in pieces of blocks on
// several (the fast way), must give the same reals or the same fault at the same line, for
// generated files with every feature the reading meets: header and blank lines, CR LF, quoted and
// empty fields, a byte order mark, long lines across blocks, and faults put in at random (a field
// that is no number, a NaN or decreasing abscissa, a short or long row, a NUL byte, a line over
// the limit).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "csv_test_support.h"
#include "table_reading.h"
#include "test_random.h"

namespace {

struct Outcome {
    zr::TableReadResult result;
    std::vector<double> values;
    size_t columns;
};

Outcome readFile(const std::string &path, const zr::TableReadPlan &plan)
{
    FILE *stream = fopen(path.c_str(), "rb");
    EXPECT_NE(nullptr, stream);
    zr::TableMatrix matrix{};
    Outcome outcome{
        zr::tableRead(stream, plan, zrtest::testLoadOptions(), &matrix), {}, matrix.columns};
    fclose(stream);
    if (matrix.values != nullptr) {
        outcome.values.assign(matrix.values, matrix.values + matrix.rows * matrix.columns);
        free(matrix.values);
    }
    return outcome;
}

std::string number(zrtest::TestRandom &random, double value)
{
    char text[64];
    switch (random.below(6)) {
    case 0: snprintf(text, sizeof text, "%.17g", value); break;
    case 1: snprintf(text, sizeof text, "\"%g\"", value); break;
    case 2: snprintf(text, sizeof text, "%a", value); break;
    default: snprintf(text, sizeof text, "%.3f", value); break;
    }
    return text;
}

// A generated file and the plan to read it with.
struct Generated {
    std::string content;
    zr::TableReadPlan plan;
    std::vector<int> columns;
};

// A large file now and then, so that the rows after the line reader's first block come in
// several blocks, lines crossing from one into the next.
Generated generate(zrtest::TestRandom &random, bool large)
{
    Generated g;
    const bool grid = random.below(4) == 0;
    const bool strict = grid || random.below(2) == 0;
    const size_t fields = 2 + random.below(4);
    const size_t rows = large ? 20000 : 1 + random.below(random.below(5) == 0 ? 3000 : 60);
    const int headers = static_cast<int>(random.below(3));
    if (random.below(5) == 0) g.content += "\xEF\xBB\xBF";
    for (int h = 0; h < headers; ++h) g.content += "header line " + std::to_string(h) + "\n";
    const char *end = random.below(3) == 0 ? "\r\n" : "\n";
    // Now and then a column of text that no output reads (a timestamp, a label, a quoted
    // delimiter): only split.
    const size_t textField = !grid && random.below(3) == 0 ? 1 + random.below(fields - 1) : 0;
    const char *const texts[] = {"2026-01-01 00:00", "\"a,b\"", "x", "", "1e999x", "nan"};
    double axis = static_cast<double>(random.below(100)) - 50;
    for (size_t row = 0; row < rows; ++row) {
        if (random.below(20) == 0) g.content += random.below(2) ? "\n" : "  \t\n";
        std::string line;
        for (size_t field = 0; field < fields; ++field) {
            if (field > 0) line += ",";
            const bool axisField = field == 0 || (grid && row == 0);
            if (textField != 0 && field == textField) {
                line += texts[random.below(6)];
                continue;
            }
            if (grid && row == 0 && field == 0) {
                line += "u1\\u2";
                continue;
            }
            double value = axisField ? axis + static_cast<double>(field)
                                     : static_cast<double>(random.below(2000)) / 7.0;
            if (!axisField && random.below(30) == 0) {
                line += random.below(2)
                            ? ""
                            : std::string(random.below(300000) == 0 ? 300000 : 40, ' ') + "1";
                continue;
            }
            line += number(random, value);
        }
        if (!(grid && row == 0))
            axis +=
                strict || random.below(4) != 0 ? 0.5 + static_cast<double>(random.below(3)) : 0.0;
        // A fault now and then.
        if (random.below(large ? 40000 : rows * 4 + 1) == 0) {
            switch (random.below(7)) {
            case 0: line += ",x"; break;
            case 1: line = "1e999x," + line; break;
            case 2: line = "nan" + line.substr(line.find(',')); break;
            case 3: line = "-1e300" + line.substr(line.find(',')); break;
            case 4: line = line.substr(0, line.rfind(',')); break;
            case 5: line += std::string("\0", 1); break;
            default: line += "," + std::string(5000, '9'); break;
            }
        }
        g.content += line + end;
    }
    if (random.below(3) == 0 && !g.content.empty()) g.content.pop_back();  // no line end at the end
    for (size_t field = 2; field <= fields; ++field) {
        if (field - 1 != textField && random.below(2)) g.columns.push_back(static_cast<int>(field));
    }
    if (random.below(10) == 0) g.columns.push_back(static_cast<int>(fields) + 1);  // beyond
    g.plan = {',', '"', headers, g.columns.data(), g.columns.size(), grid, strict};
    return g;
}

TEST(TableReading, InPiecesOnThreadsAsLineByLine)
{
    zrtest::TempFolder folder;
    zrtest::TestRandom random(0x7AB1E5);
    const size_t savedLength = zrtest::testLoadOptions().limits.lineLength;
    zrtest::testLoadOptions().limits.lineLength = 4000;
    int faults = 0;
    for (int round = 0; round < 300; ++round) {
        Generated g = generate(random, round % 30 == 0);
        g.plan.columns = g.columns.data();
        const std::string path = folder.write("t.csv", g.content);
        Outcome plain{};
        {
            const zrtest::OnLoadingPath onPath(zrtest::kLoadingPaths[0]);
            plain = readFile(path, g.plan);
        }
        for (const zrtest::LoadingPath &loading : zrtest::kLoadingPaths) {
            SCOPED_TRACE(loading.name);
            const zrtest::OnLoadingPath onPath(loading);
            const Outcome other = readFile(path, g.plan);
            ASSERT_EQ(static_cast<int>(plain.result.status), static_cast<int>(other.result.status))
                << "round " << round;
            ASSERT_EQ(plain.result.line, other.result.line) << "round " << round;
            ASSERT_EQ(plain.result.field, other.result.field) << "round " << round;
            ASSERT_EQ(plain.columns, other.columns);
            ASSERT_EQ(plain.values, other.values) << "round " << round;
        }
        if (plain.result.status != zr::TableReadStatus::read) ++faults;
    }
    zrtest::testLoadOptions().limits.lineLength = savedLength;
    EXPECT_GT(faults, 30) << "the faults were among the files read";
}

TEST(TableReading, LeavesTheColumnsThatNoOutputReadsAsText)
{
    zrtest::TempFolder folder;
    const int columns[] = {3};
    const zr::TableReadPlan plan{',', '"', 1, columns, 1, false, true};
    const std::string path =
        folder.write("t.csv", "t,stamp,v\n0,2026-01-01 00:00,1\n1,\"a,b\",2\n2,,3\n");
    Outcome outcome = readFile(path, plan);
    ASSERT_EQ(zr::TableReadStatus::read, outcome.result.status);
    EXPECT_EQ((std::vector<double>{0, 1, 1, 2, 2, 3}), outcome.values);
    // Still split: a row of another field count is a fault, and a text in a kept column too.
    outcome = readFile(folder.write("t.csv", "t,stamp,v\n0,a,1\n1,b,2,9\n"), plan);
    EXPECT_EQ(zr::TableReadStatus::fieldCount, outcome.result.status);
    EXPECT_EQ(3u, outcome.result.line);
    outcome = readFile(folder.write("t.csv", "t,stamp,v\n0,a,1\n1,b,two\n"), plan);
    EXPECT_EQ(zr::TableReadStatus::notANumber, outcome.result.status);
    EXPECT_EQ(3u, outcome.result.field);
}

TEST(TableReading, KeepsTheAbscissaAndTheColumnsAsReals)
{
    zrtest::TempFolder folder;
    const int columns[] = {3, 2, 3};
    const zr::TableReadPlan plan{';', '"', 1, columns, 3, false, false};
    const std::string path = folder.write("t.csv", "\xEF\xBB\xBFt;a;b\n0;1;\"2.5\"\n\n1;;4 \r\n");
    const Outcome outcome = readFile(path, plan);
    ASSERT_EQ(zr::TableReadStatus::read, outcome.result.status);
    EXPECT_EQ(4u, outcome.columns);
    EXPECT_EQ((std::vector<double>{0, 2.5, 1, 2.5, 1, 4, 0, 4}), outcome.values);
}

}  // namespace
