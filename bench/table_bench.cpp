// SPDX-License-Identifier: BSD-3-Clause
// The table blocks' C side on a large time table: a 1,000,000 x 3 CSV file (time 0..10 and two
// smooth columns) created as a time table (on the library's threads and on one), then looked up
// in 1,000 forward steps and at random times. Prints medians of repeated runs with their spread,
// the peak memory beside the reals the table holds, and the machine's load.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "bench_support.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kRuns = 7;

std::string writeTable(const std::string &folder)
{
    const std::string path = folder + "/table_1e6x3.csv";
    if (zrbench::fileSize(path) > 0) return path;
    FILE *file = zrbench::openForWriting(path.c_str());
    std::fprintf(file, "time,a,b\n");
    for (int row = 0; row < kRows; ++row) {
        const double t = 10.0 * row / (kRows - 1);
        std::fprintf(file, "%.17g,%.17g,%.17g\n", t, std::sin(t), std::cos(3 * t));
    }
    std::fclose(file);
    return path;
}

// The same table with a timestamp column after time, which no output reads.
std::string writeStampedTable(const std::string &folder)
{
    const std::string path = folder + "/table_1e6x3_stamped.csv";
    if (zrbench::fileSize(path) > 0) return path;
    FILE *file = zrbench::openForWriting(path.c_str());
    std::fprintf(file, "time,stamp,a,b\n");
    for (int row = 0; row < kRows; ++row) {
        const double t = 10.0 * row / (kRows - 1);
        std::fprintf(file, "%.17g,2026-01-01 00:%02d:%02d.%06d,%.17g,%.17g\n", t, row / 60000 % 60,
                     row / 1000 % 60, row % 1000000, std::sin(t), std::cos(3 * t));
    }
    std::fclose(file);
    return path;
}

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void *create(const std::string &path, bool stamped = false)
{
    static const int columns[] = {2, 3};
    static const int pastStamp[] = {3, 4};
    return ZR_createTimeTable(path.c_str(), ",", 1, stamped ? pastStamp : columns, 2, 1, 2, 0, 0, 1,
                              3, 0);
}

// Seconds of a create on one thread.
double oneThreadSeconds(const std::string &path, bool stamped)
{
    setenv("ZR_CSV_THREADS", "1", 1);
    const double start = zrbench::now();
    void *table = create(path, stamped);
    const double seconds = zrbench::now() - start;
    ZR_destroyTimeTable(table);
    return seconds;
}

// The text column's cost: the two files created in turn on one thread.
void compareStamped(const std::string &path, const std::string &stamped)
{
    std::vector<double> plain, text;
    for (int run = 0; run < kRuns; ++run) {
        plain.push_back(oneThreadSeconds(path, false));
        text.push_back(oneThreadSeconds(stamped, true));
    }
    unsetenv("ZR_CSV_THREADS");
    const Spread p = spreadOf(plain);
    const Spread t = spreadOf(text);
    std::printf("  a timestamp column beside (%.1f MiB), one thread: median %.3f s (%.3f..%.3f); "
                "without it %.3f s (%.3f..%.3f)\n",
                static_cast<double>(zrbench::fileSize(stamped)) / (1 << 20), t.median, t.low,
                t.high, p.median, p.low, p.high);
}

// Seconds of a create on the threads ZR_CSV_THREADS says (none: the library's choice).
double createSeconds(const std::string &path, const char *threads)
{
    if (threads != nullptr) {
        setenv("ZR_CSV_THREADS", threads, 1);
    } else {
        unsetenv("ZR_CSV_THREADS");
    }
    const double start = zrbench::now();
    void *table = create(path);
    const double seconds = zrbench::now() - start;
    ZR_destroyTimeTable(table);
    return seconds;
}

// Nanoseconds a lookup of both outputs at each of times, in order, with the block's protocol.
double lookupNanoseconds(void *table, const std::vector<double> &times)
{
    double next = ZR_getTimeTableNextEvent(table, 0.0);
    double sum = 0;
    const double start = zrbench::now();
    for (const double time : times) {
        sum += ZR_getTimeTableValue(table, 1, time, next, next) +
               ZR_getTimeTableValue(table, 2, time, next, next);
    }
    const double seconds = zrbench::now() - start;
    if (sum == 12345.678) std::printf(" ");  // keeps the loop
    return seconds * 1e9 / (2.0 * static_cast<double>(times.size()));
}

}  // namespace

int main()
{
    const std::string path = writeTable(zrbench::scratchFolder());
    std::printf("Time table from CSV: %d rows x 3 columns, %.1f MiB of text\n", kRows,
                static_cast<double>(zrbench::fileSize(path)) / (1 << 20));
    const double before = zrbench::peakMemoryMiB();
    std::vector<double> threaded, single;
    for (int run = 0; run < kRuns; ++run) {
        threaded.push_back(createSeconds(path, nullptr));
        single.push_back(createSeconds(path, "1"));
    }
    unsetenv("ZR_CSV_THREADS");
    const double peak = zrbench::peakMemoryMiB();
    const Spread t = spreadOf(threaded);
    const Spread s = spreadOf(single);
    std::printf("  create, library's threads: median %.3f s (%.3f..%.3f), %d runs\n", t.median,
                t.low, t.high, kRuns);
    std::printf("  create, one thread:        median %.3f s (%.3f..%.3f), %d runs\n", s.median,
                s.low, s.high, kRuns);
    std::printf("  peak memory %.1f MiB (%.1f MiB before the first create; the reals are %.1f "
                "MiB)\n",
                peak, before, 3.0 * kRows * sizeof(double) / (1 << 20));
    void *table = create(path);
    std::vector<double> forward, jumps;
    zrbench::Random random;
    for (int i = 0; i < 1000; ++i) forward.push_back(10.0 * i / 999);
    for (int i = 0; i < 100000; ++i) jumps.push_back(10.0 * random.uniform());
    std::vector<double> forwardRuns, jumpRuns;
    for (int run = 0; run < kRuns; ++run) {
        forwardRuns.push_back(lookupNanoseconds(table, forward));
        jumpRuns.push_back(lookupNanoseconds(table, jumps));
    }
    const Spread f = spreadOf(forwardRuns);
    const Spread j = spreadOf(jumpRuns);
    std::printf("  lookup, 1,000 forward steps of 1,000 rows: median %.0f ns (%.0f..%.0f)\n",
                f.median, f.low, f.high);
    std::printf("  lookup, random times:                      median %.0f ns (%.0f..%.0f)\n",
                j.median, j.low, j.high);
    ZR_destroyTimeTable(table);
    compareStamped(path, writeStampedTable(zrbench::scratchFolder()));
    double load[3] = {0, 0, 0};
    if (FILE *uptime = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(uptime, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(uptime);
    }
    std::printf("  load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}
