// SPDX-License-Identifier: BSD-3-Clause
// Table lookups beside the Modelica Standard Library's own table code (ModelicaStandardTables.c,
// compiled into this program from the library's sources at build time, never part of the
// project), on the same tables and the same calls: time tables (each smoothness, each events
// choice), 1-D tables (each smoothness) and 2-D tables (each smoothness), each asked for its
// value, first and second derivative along sequences of calls a solver makes:
//   solver    steps of a fifth of a row, each asked at its middle and end and again at its end,
//             every tenth step tried too long and taken again at half the length (a step back);
//             a time table's events as the block's protocol has them (before the iteration, the
//             next event, in the iteration)
//   jacobian  each step's point and four perturbations of the argument (a time table: the same
//             time four times, as states are perturbed)
//   events    a time table with events: only the event path (the lookups before and in the
//             iteration of each event, and the call for the next event)
//   random    points drawn over the range
// Every output is asked at each point (four outputs; a 2-D table has one). A figure is the
// median of interleaved runs (ours, then the library's, then ours, ...) in nanoseconds a call,
// with its range; the ratio is of the medians. For time and 1-D tables a third column gives ours
// with every output of a point in one call, as the package's blocks ask, in nanoseconds an
// output. The answers are compared on the way.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "ModelicaStandardTables.h"
#include "ZR_CSVFile.h"
#include "bench_support.h"

namespace {

constexpr int kRows = 100000;  // of a time or 1-D table
constexpr int kOutputs = 4;
constexpr int kGrid = 200;  // a 2-D table is kGrid x kGrid
int runs = 7;
const char *only = nullptr;  // a case's name holds it, or every case runs

enum class Kind { time, oneD, twoD };
enum class Form { value, first, second };
const char *const kFormNames[] = {"value", "der", "der2"};
const char *const kSmoothnessNames[] = {"",        "linear",  "akima", "constant",
                                        "fritsch", "steffen", "makima"};
const char *const kEventNames[] = {"", "always", "atDiscont", "noEvents"};

// A call: a lookup of every output at a point with the block's event variables, or the call for
// the next event.
struct Call {
    bool nextEvent;
    double u1, u2, next, pre;
};

struct Table {
    Kind kind;
    std::vector<double> matrix;  // row after row, as the library's blocks take it
    size_t rows, columns;
    std::string file;
};

std::string writeCsv(const std::string &folder, const std::string &name, const Table &table)
{
    const std::string path = folder + "/" + name;
    FILE *file = zrbench::openForWriting(path.c_str());
    for (size_t i = 0; i < table.rows; ++i) {
        for (size_t j = 0; j < table.columns; ++j) {
            std::fprintf(file, j == 0 ? "%.17g" : ",%.17g", table.matrix[i * table.columns + j]);
        }
        std::fputc('\n', file);
    }
    std::fclose(file);
    return path;
}

// Rows at times 0, 1, 2, ... with smooth outputs; with jumps, every 100th time twice.
Table curveTable(Kind kind, bool jumps, const std::string &folder)
{
    Table table{kind, {}, 0, 1 + kOutputs, ""};
    zrbench::Random random;
    double t = 0;
    for (int i = 0; i < kRows; ++i) {
        table.matrix.push_back(t);
        for (int k = 0; k < kOutputs; ++k) {
            table.matrix.push_back(std::sin(0.01 * t * (k + 1)) + 0.1 * random.uniform());
        }
        ++table.rows;
        if (!(jumps && i % 100 == 50)) t += 1;
    }
    table.file = writeCsv(folder, jumps ? "jumps.csv" : "curve.csv", table);
    return table;
}

Table gridTable(const std::string &folder)
{
    Table table{Kind::twoD, {}, kGrid + 1, kGrid + 1, ""};
    zrbench::Random random;
    table.matrix.push_back(0);
    for (int j = 0; j < kGrid; ++j) table.matrix.push_back(j * 0.5);
    for (int i = 0; i < kGrid; ++i) {
        table.matrix.push_back(i * 2.0);
        for (int j = 0; j < kGrid; ++j) {
            table.matrix.push_back(std::sin(0.05 * i) * std::cos(0.03 * j) +
                                   0.05 * random.uniform());
        }
    }
    table.file = writeCsv(folder, "grid.csv", table);
    return table;
}

// One case: a table with its options, asked in one form along one sequence.
struct Case {
    const Table *table;
    int smoothness, extrapolation, events;
    Form form;
    std::string sequence;
    std::vector<Call> calls;
};

// The range a sequence moves over, for a curve (u1) or both axes of a grid.
struct Range {
    double low1, high1, low2, high2;
};

Range rangeOf(const Table &table)
{
    if (table.kind != Kind::twoD) {
        return {table.matrix[0], table.matrix[(table.rows - 1) * table.columns], 0, 0};
    }
    return {table.matrix[table.columns], table.matrix[(table.rows - 1) * table.columns],
            table.matrix[1], table.matrix[table.columns - 1]};
}

// The arguments along the simulation time s in [0, 1): a time table's time, a 1-D table's u
// (swept forward and back), a 2-D table's u1 and u2 (two sweeps).
void argumentsAt(const Table &table, const Range &range, double s, double *u1, double *u2)
{
    if (table.kind == Kind::time) {
        *u1 = range.low1 + s * (range.high1 - range.low1);
        *u2 = 0;
        return;
    }
    const double sweep = 0.5 - 0.49 * std::cos(6.283185307179586 * 3 * s);
    *u1 = range.low1 + sweep * (range.high1 - range.low1);
    const double cross = 0.5 - 0.49 * std::cos(6.283185307179586 * 7 * s);
    *u2 = range.low2 + cross * (range.high2 - range.low2);
}

// The event times of a time table under its events choice, from our library (the two libraries'
// agreement is checked when the calls run).
std::vector<Call> solverCalls(const Table &table, int smoothness, int events, bool jacobian,
                              bool eventsOnly)
{
    const Range range = rangeOf(table);
    std::vector<Call> calls;
    void *time = nullptr;
    double next = DBL_MAX;
    if (table.kind == Kind::time) {
        static const int columns[] = {2, 3, 4, 5};
        time = ZR_createTimeTable(table.file.c_str(), ",", 0, columns, kOutputs, smoothness, 2, 0,
                                  0, 1, events, 0);
        next = ZR_getTimeTableNextEvent(time, 0.0);
        calls.push_back({true, 0.0, 0, 0, 0});
    }
    double pre = next;
    const double span = table.kind == Kind::time ? range.high1 - range.low1 : 1.0;
    const double step = table.kind == Kind::time ? 0.2 : 1.0 / (5.0 * kRows);
    const int steps = 100000;
    double s = 0;
    auto lookUp = [&](double at) {
        double u1, u2;
        argumentsAt(table, range, at, &u1, &u2);
        calls.push_back({false, u1, u2, next, pre});
        if (jacobian) {
            for (int k = 1; k <= 4; ++k) {
                if (table.kind == Kind::time) {
                    calls.push_back({false, u1, u2, next, pre});
                } else {
                    const double d1 = 1.5e-8 * (std::fabs(u1) + 1);
                    const double d2 = 1.5e-8 * (std::fabs(u2) + 1);
                    calls.push_back({false, k % 2 ? u1 + d1 : u1, k % 2 ? u2 : u2 + d2, next, pre});
                }
            }
        }
    };
    for (int i = 0; i < steps; ++i) {
        double h = table.kind == Kind::time ? step / span : step;
        const double eventAt = next < DBL_MAX ? (next - range.low1) / span : 2.0;
        bool atEvent = false;
        if (s + h >= eventAt) {
            h = eventAt - s;
            atEvent = true;
        }
        if (!eventsOnly) {
            if (i % 10 == 9) lookUp(s + 2 * h);  // too long, refused; then the step itself
            lookUp(s + 0.5 * h);
            lookUp(s + h);
            lookUp(s + h);
        }
        s += h;
        if (atEvent) {
            const double t = next;
            calls.push_back({false, t, 0, next, next});  // before the iteration
            next = ZR_getTimeTableNextEvent(time, t);
            calls.push_back({true, t, 0, 0, 0});
            calls.push_back({false, t, 0, next, pre = t});  // in the iteration
            pre = next;
        }
        if (s >= 0.999) break;
    }
    if (time != nullptr) ZR_destroyTimeTable(time);
    return calls;
}

std::vector<Call> randomCalls(const Table &table)
{
    const Range range = rangeOf(table);
    zrbench::Random random;
    std::vector<Call> calls;
    for (int i = 0; i < 200000; ++i) {
        const double u1 = range.low1 + random.uniform() * (range.high1 - range.low1);
        const double u2 = range.low2 + random.uniform() * (range.high2 - range.low2);
        calls.push_back({false, u1, u2, DBL_MAX, DBL_MAX});
    }
    return calls;
}

// The two libraries behind one set of calls, chosen at compile time so that a call costs what
// the library's own function costs.
struct Ours {
    static void *create(const Case &c)
    {
        static const int columns[] = {2, 3, 4, 5};
        const char *file = c.table->file.c_str();
        switch (c.table->kind) {
        case Kind::time:
            return ZR_createTimeTable(file, ",", 0, columns, kOutputs, c.smoothness,
                                      c.extrapolation, 0, 0, 1, c.events, 0);
        case Kind::oneD:
            return ZR_createTable1D(file, ",", 0, columns, kOutputs, c.smoothness, c.extrapolation,
                                    0);
        default: return ZR_createTable2D(file, ",", 0, c.smoothness, c.extrapolation, 0, nullptr);
        }
    }
    static void destroy(const Case &c, void *t)
    {
        if (c.table->kind == Kind::time) ZR_destroyTimeTable(t);
        if (c.table->kind == Kind::oneD) ZR_destroyTable1D(t);
        if (c.table->kind == Kind::twoD) ZR_destroyTable2D(t);
    }
    static double nextEvent(void *t, double time) { return ZR_getTimeTableNextEvent(t, time); }
    static double time(void *t, Form f, int i, const Call &c)
    {
        if (f == Form::value) return ZR_getTimeTableValue(t, i, c.u1, c.next, c.pre);
        if (f == Form::first) return ZR_getTimeTableDerValue(t, i, c.u1, c.next, c.pre, 1.0);
        return ZR_getTimeTableDer2Value(t, i, c.u1, c.next, c.pre, 1.0, 0.0);
    }
    static double oneD(void *t, Form f, int i, const Call &c)
    {
        if (f == Form::value) return ZR_getTable1DValue(t, i, c.u1);
        if (f == Form::first) return ZR_getTable1DDerValue(t, i, c.u1, 1.0);
        return ZR_getTable1DDer2Value(t, i, c.u1, 1.0, 0.5);
    }
    static double twoD(void *t, Form f, const Call &c)
    {
        if (f == Form::value) return ZR_getTable2DValue(t, c.u1, c.u2);
        if (f == Form::first) return ZR_getTable2DDerValue(t, c.u1, c.u2, 1.0, 0.5);
        return ZR_getTable2DDer2Value(t, c.u1, c.u2, 1.0, 0.5, 0.25, 0.125);
    }
};

// Ours as the blocks ask it: every output of a time or 1-D table in one call.
struct OursAtOnce : Ours {
    static void all(void *t, Kind kind, Form f, const Call &c, double *y)
    {
        if (kind == Kind::time) {
            if (f == Form::value) ZR_getTimeTableValues(t, c.u1, c.next, c.pre, y, kOutputs);
            if (f == Form::first)
                ZR_getTimeTableDerValues(t, c.u1, c.next, c.pre, 1.0, y, kOutputs);
            if (f == Form::second)
                ZR_getTimeTableDer2Values(t, c.u1, c.next, c.pre, 1.0, 0.0, y, kOutputs);
            return;
        }
        if (f == Form::value) ZR_getTable1DValues(t, c.u1, y, kOutputs);
        if (f == Form::first) ZR_getTable1DDerValues(t, c.u1, 1.0, y, kOutputs);
        if (f == Form::second) ZR_getTable1DDer2Values(t, c.u1, 1.0, 0.5, y, kOutputs);
    }
};

struct Library {
    static void *create(const Case &c)
    {
        static const int columns[] = {2, 3, 4, 5};
        const Table &t = *c.table;
        switch (t.kind) {
        case Kind::time:
            return ModelicaStandardTables_CombiTimeTable_init2(
                "NoName", "NoName", t.matrix.data(), t.rows, t.columns, 0, columns, kOutputs,
                c.smoothness, c.extrapolation, 0, c.events, 0);
        case Kind::oneD:
            return ModelicaStandardTables_CombiTable1D_init2("NoName", "NoName", t.matrix.data(),
                                                             t.rows, t.columns, columns, kOutputs,
                                                             c.smoothness, c.extrapolation, 0);
        default:
            return ModelicaStandardTables_CombiTable2D_init2("NoName", "NoName", t.matrix.data(),
                                                             t.rows, t.columns, c.smoothness,
                                                             c.extrapolation, 0);
        }
    }
    static void destroy(const Case &c, void *t)
    {
        if (c.table->kind == Kind::time) ModelicaStandardTables_CombiTimeTable_close(t);
        if (c.table->kind == Kind::oneD) ModelicaStandardTables_CombiTable1D_close(t);
        if (c.table->kind == Kind::twoD) ModelicaStandardTables_CombiTable2D_close(t);
    }
    static double nextEvent(void *t, double time)
    {
        return ModelicaStandardTables_CombiTimeTable_nextTimeEvent(t, time);
    }
    static double time(void *t, Form f, int i, const Call &c)
    {
        if (f == Form::value)
            return ModelicaStandardTables_CombiTimeTable_getValue(t, i, c.u1, c.next, c.pre);
        if (f == Form::first)
            return ModelicaStandardTables_CombiTimeTable_getDerValue(t, i, c.u1, c.next, c.pre,
                                                                     1.0);
        return ModelicaStandardTables_CombiTimeTable_getDer2Value(t, i, c.u1, c.next, c.pre, 1.0,
                                                                  0.0);
    }
    static double oneD(void *t, Form f, int i, const Call &c)
    {
        if (f == Form::value) return ModelicaStandardTables_CombiTable1D_getValue(t, i, c.u1);
        if (f == Form::first)
            return ModelicaStandardTables_CombiTable1D_getDerValue(t, i, c.u1, 1.0);
        return ModelicaStandardTables_CombiTable1D_getDer2Value(t, i, c.u1, 1.0, 0.5);
    }
    static double twoD(void *t, Form f, const Call &c)
    {
        if (f == Form::value) return ModelicaStandardTables_CombiTable2D_getValue(t, c.u1, c.u2);
        if (f == Form::first)
            return ModelicaStandardTables_CombiTable2D_getDerValue(t, c.u1, c.u2, 1.0, 0.5);
        return ModelicaStandardTables_CombiTable2D_getDer2Value(t, c.u1, c.u2, 1.0, 0.5, 0.25,
                                                                0.125);
    }
};

// Runs the calls of a case once; returns nanoseconds a call and keeps the answers.
template <typename Peer> double runOnce(const Case &c, void *t, std::vector<double> *answers)
{
    answers->clear();
    answers->reserve(c.calls.size() * kOutputs);
    const Kind kind = c.table->kind;
    if (kind == Kind::time) Peer::nextEvent(t, -1.0);  // starts the event state over
    size_t count = 0;
    const double start = zrbench::now();
    for (const Call &call : c.calls) {
        if (call.nextEvent) {
            Peer::nextEvent(t, call.u1);
            ++count;
        } else if (kind == Kind::twoD) {
            answers->push_back(Peer::twoD(t, c.form, call));
            ++count;
        } else if constexpr (std::is_same_v<Peer, OursAtOnce>) {
            double y[kOutputs];
            Peer::all(t, kind, c.form, call, y);
            answers->insert(answers->end(), y, y + kOutputs);
            count += kOutputs;
        } else {
            for (int i = 1; i <= kOutputs; ++i) {
                answers->push_back(kind == Kind::time ? Peer::time(t, c.form, i, call)
                                                      : Peer::oneD(t, c.form, i, call));
            }
            count += kOutputs;
        }
    }
    return (zrbench::now() - start) * 1e9 / static_cast<double>(count);
}

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// The answers agree where both are numbers within a relative 1e-9 (the two compute in a
// different order).
size_t disagreements(const std::vector<double> &a, const std::vector<double> &b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double scale = std::max(1.0, std::max(std::fabs(a[i]), std::fabs(b[i])));
        if (!(std::fabs(a[i] - b[i]) <= 1e-9 * scale)) ++count;
    }
    return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

std::vector<double> ratios;
std::vector<double> atOnceRatios;  // ours with all outputs in one call, time and 1-D tables

std::string nameOf(const Case &c)
{
    const char *kind = c.table->kind == Kind::time   ? "time"
                       : c.table->kind == Kind::oneD ? "1-D"
                                                     : "2-D";
    std::string options = kSmoothnessNames[c.smoothness];
    if (c.table->kind == Kind::time) options += std::string(" ") + kEventNames[c.events];
    char name[128];
    std::snprintf(name, sizeof name, "%-4s %-19s %-5s %-9s", kind, options.c_str(),
                  kFormNames[static_cast<int>(c.form)], c.sequence.c_str());
    return name;
}

void measure(const Case &c)
{
    const std::string name = nameOf(c);
    if (only != nullptr && name.find(only) == std::string::npos) return;
    void *ours = Ours::create(c);
    void *library = Library::create(c);
    const bool atOnce = c.table->kind != Kind::twoD;
    std::vector<double> oursTimes, libraryTimes, atOnceTimes, oursAnswers, libraryAnswers,
        atOnceAnswers;
    for (int run = 0; run < runs; ++run) {
        oursTimes.push_back(runOnce<Ours>(c, ours, &oursAnswers));
        libraryTimes.push_back(runOnce<Library>(c, library, &libraryAnswers));
        if (atOnce) atOnceTimes.push_back(runOnce<OursAtOnce>(c, ours, &atOnceAnswers));
    }
    const size_t differing = disagreements(oursAnswers, libraryAnswers) +
                             (atOnce ? disagreements(oursAnswers, atOnceAnswers) : 0);
    Ours::destroy(c, ours);
    Library::destroy(c, library);
    const Spread o = spreadOf(oursTimes);
    const Spread l = spreadOf(libraryTimes);
    std::printf("%s %6.1f (%5.1f..%5.1f) %6.1f (%5.1f..%5.1f)  %.2f", name.c_str(), o.median, o.low,
                o.high, l.median, l.low, l.high, o.median / l.median);
    if (atOnce) {
        const Spread a = spreadOf(atOnceTimes);
        std::printf(" %6.1f (%5.1f..%5.1f)  %.2f", a.median, a.low, a.high, a.median / l.median);
        atOnceRatios.push_back(a.median / l.median);
    }
    if (differing > 0) std::printf("  (%zu answers differ)", differing);
    std::printf("\n");
    std::fflush(stdout);
    ratios.push_back(o.median / l.median);
}

void measureTable(const Table &table, int smoothness, int events)
{
    for (const char *sequence : {"solver", "jacobian", "events", "random"}) {
        const std::string name = sequence;
        const bool hasEvents = table.kind == Kind::time && events != 3;
        if (name == "events" && !hasEvents) continue;
        if (name == "random" && hasEvents) continue;  // the event state follows time forward
        Case c{&table, smoothness, 2, events, Form::value, name, {}};
        bool wanted = only == nullptr;
        for (const Form form : {Form::value, Form::first, Form::second}) {
            c.form = form;
            wanted = wanted || nameOf(c).find(only) != std::string::npos;
        }
        if (!wanted) continue;
        c.calls = name == "random" ? randomCalls(table)
                                   : solverCalls(table, smoothness, events, name == "jacobian",
                                                 name == "events");
        for (const Form form : {Form::value, Form::first, Form::second}) {
            if (form == Form::second && (smoothness == 1 || smoothness == 3) && name != "solver")
                continue;  // zero for segments and steps: the solver sequence shows its cost
            c.form = form;
            measure(c);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    if (argc > 2) only = argv[2];
    const std::string folder = zrbench::scratchFolder();
    const Table curve = curveTable(Kind::time, false, folder);
    const Table jumps = curveTable(Kind::time, true, folder);
    Table oneD = curve;
    oneD.kind = Kind::oneD;
    const Table grid = gridTable(folder);
    std::printf("Table lookups, ns a call: ours beside MSL 4.1.0's ModelicaStandardTables.c, "
                "median (range) of %d interleaved runs; time and 1-D tables of %d rows x %d "
                "outputs, a 2-D table of %d x %d; LastTwoPoints\n",
                runs, kRows, kOutputs, kGrid, kGrid);
    std::printf("%-4s %-19s %-5s %-9s %21s %21s  %s %21s  %s\n", "kind", "options", "form",
                "sequence", "ours", "MSL", "ratio", "ours, all at once", "ratio");
    measureTable(curve, 1, 3);
    measureTable(curve, 1, 1);
    measureTable(jumps, 1, 2);
    measureTable(curve, 3, 1);
    for (const int smoothness : {2, 4, 5, 6}) measureTable(curve, smoothness, 3);
    for (const int smoothness : {1, 3, 2, 4, 5, 6}) measureTable(oneD, smoothness, 3);
    for (const int smoothness : {1, 3, 2}) measureTable(grid, smoothness, 3);
    std::sort(ratios.begin(), ratios.end());
    std::printf("ratios: median %.2f, highest %.2f, over %zu cases\n", ratios[ratios.size() / 2],
                ratios.back(), ratios.size());
    if (!atOnceRatios.empty()) {
        std::sort(atOnceRatios.begin(), atOnceRatios.end());
        std::printf("ratios with all outputs in one call (time and 1-D tables): median %.2f, "
                    "highest %.2f, over %zu cases\n",
                    atOnceRatios[atOnceRatios.size() / 2], atOnceRatios.back(),
                    atOnceRatios.size());
    }
    double load[3] = {0, 0, 0};
    if (FILE *uptime = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(uptime, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(uptime);
    }
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}
