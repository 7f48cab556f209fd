// SPDX-License-Identifier: BSD-3-Clause
// Threads that create, query and destroy handles of both libraries at once, through the shared
// libraries as a simulation environment loads them. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "ZR_ModelicaHost.h"
#include "temp_files.h"

namespace {

constexpr int kThreads = 8;
// Rounds per thread; ZR_CONCURRENCY_ROUNDS sets more for a long run by hand.
int rounds()
{
    const char *setting = std::getenv("ZR_CONCURRENCY_ROUNDS");
    return setting != nullptr ? std::atoi(setting) : 1000;
}

// Addresses destroyed so far, with the thread that destroyed them.
class FreedAddresses {
  public:
    void add(void *handle, int thread)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        freed_.insert({handle, thread});
    }

    // Whether another thread destroyed a handle at this address before.
    bool freedByAnother(void *handle, int thread)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = freed_.lower_bound({handle, 0}); it != freed_.end() && it->first == handle;
             ++it) {
            if (it->second != thread) return true;
        }
        return false;
    }

  private:
    std::mutex mutex_;
    std::set<std::pair<void *, int>> freed_;
};

struct Files {
    std::string ini;
    std::string csv;
};

Files writeFiles(const zrtest::TempFolder &folder, int thread)
{
    std::string ini;
    std::string csv;
    for (int s = 0; s < 20; ++s) {
        ini += "[s" + std::to_string(s) + "]\nvalue = " + std::to_string(thread * 100 + s) +
               "\nname = t" + std::to_string(thread) + "\n";
    }
    for (int row = 0; row < 30; ++row) {
        csv += std::to_string(thread) + "," + std::to_string(row) + ",0.5\n";
    }
    const std::string suffix = std::to_string(thread);
    return {folder.write("t" + suffix + ".ini", ini), folder.write("t" + suffix + ".csv", csv)};
}

// One thread's work; counts every wrong answer and every address reused from another thread.
void work(int thread, const Files &files, FreedAddresses &freed, std::atomic<int> &wrong,
          std::atomic<int> &reusedAcrossThreads)
{
    std::vector<double> values(30 * 3);
    const int count = rounds();
    for (int round = 0; round < count; ++round) {
        void *ini = ZR_createINI(files.ini.c_str(), 0, 1);
        if (freed.freedByAnother(ini, thread)) ++reusedAcrossThreads;
        int exist = 0;
        const int section = round % 20;
        const std::string name = "s" + std::to_string(section);
        if (ZR_getIntFromINI(ini, "value", name.c_str(), 1, &exist) != thread * 100 + section ||
            exist != 1)
            ++wrong;
        if (std::string(ZR_getStringFromINI(ini, "name", "s3", &exist)) !=
            "t" + std::to_string(thread))
            ++wrong;
        ZR_destroyINI(ini);
        freed.add(ini, thread);

        void *csv = ZR_createCSV(files.csv.c_str(), ",", "\"", 0, 0);
        if (freed.freedByAnother(csv, thread)) ++reusedAcrossThreads;
        int rows = 0;
        int columns = 0;
        ZR_getArray2DDimensionsFromCSV(csv, &rows, &columns);
        if (rows != 30 || columns != 3) ++wrong;
        int start[2] = {1, 1};
        ZR_getDoubleArray2DFromCSV(csv, start, values.data(), 30, 3);
        if (values[0] != thread || values[3 * 29 + 1] != 29 || values[2] != 0.5) ++wrong;
        ZR_destroyCSV(csv);
        freed.add(csv, thread);
        ZRHost_freeStrings();
    }
}

TEST(Concurrency, HandlesOfBothLibrariesLiveAndDieOnManyThreadsAtOnce)
{
    zrtest::TempFolder folder;
    std::vector<Files> files;
    for (int thread = 0; thread < kThreads; ++thread) files.push_back(writeFiles(folder, thread));
    FreedAddresses freed;
    std::atomic<int> wrong{0};
    std::atomic<int> reused{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back(work, thread, std::cref(files[static_cast<size_t>(thread)]),
                             std::ref(freed), std::ref(wrong), std::ref(reused));
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(0, wrong.load());
    // With one malloc arena and no per-thread cache (set by the test's environment), freed handles
    // come back on other threads: those creates must register their handles normally.
    std::printf("handle addresses reused across threads: %d\n", reused.load());
    if (std::getenv("GLIBC_TUNABLES") != nullptr) {
        EXPECT_GT(reused.load(), 0);
    }
}

// One table of each kind looked up from many threads at once, each walking its own points
// (forward steps and jumps), so that the interval each call keeps is overwritten by the others':
// every answer must still be the one a lone lookup gives.
TEST(Concurrency, TablesLookedUpFromManyThreadsAtOnceAnswerAsAlone)
{
    zrtest::TempFolder folder;
    std::string rows;
    for (int row = 0; row < 5000; ++row) {
        rows += std::to_string(row) + "," + std::to_string((row * 7919) % 1000) + "," +
                std::to_string(row % 13) + "\n";
    }
    const std::string file = folder.write("table.csv", rows);
    std::string grid = "x";
    for (int column = 0; column < 60; ++column) grid += "," + std::to_string(column);
    grid += "\n";
    for (int row = 0; row < 60; ++row) {
        grid += std::to_string(row);
        for (int column = 0; column < 60; ++column)
            grid += "," + std::to_string((row * column) % 17);
        grid += "\n";
    }
    const std::string gridFile = folder.write("grid.csv", grid);
    const int columns[] = {2, 3};
    void *time = ZR_createTimeTable(file.c_str(), ",", 0, columns, 2, 2, 3, 0, 0, 1, 3, 0);
    void *oneD = ZR_createTable1D(file.c_str(), ",", 0, columns, 2, 5, 2, 0);
    void *twoD = ZR_createTable2D(gridFile.c_str(), ",", 0, 1, 1, 0, nullptr);
    const double next = ZR_getTimeTableNextEvent(time, 0.0);
    auto pointOf = [](int thread, int i) {
        const int step = i % 3 == 0 ? (i * 7907 + thread * 104729) % 6000 : i * (thread + 1);
        return static_cast<double>(step % 6000) - 200.0 + 0.37;
    };
    auto answers = [&](double u) {
        return ZR_getTimeTableValue(time, 1, u, next, next) + ZR_getTable1DValue(oneD, 2, u) +
               ZR_getTable1DDerValue(oneD, 1, u, 1.0) +
               ZR_getTable2DValue(twoD, u / 100.0, u / 90.0);
    };
    constexpr int kPoints = 3000;
    std::vector<std::vector<double>> expected(kThreads);
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int i = 0; i < kPoints; ++i)
            expected[static_cast<size_t>(thread)].push_back(answers(pointOf(thread, i)));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int i = 0; i < kPoints; ++i) {
                if (answers(pointOf(thread, i)) !=
                    expected[static_cast<size_t>(thread)][static_cast<size_t>(i)])
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(0, wrong.load());
    ZR_destroyTimeTable(time);
    ZR_destroyTable1D(oneD);
    ZR_destroyTable2D(twoD);
}

// 2-D tables of each smoothness asked by many threads at once, each in cells of its own (moving
// within a cell, then to the next, now and then jumping to another thread's): the one cell a
// table keeps is written and read by all of them at once, and every value and derivative must be
// the one a lone lookup gives.
TEST(Concurrency, SurfacesAskedInDifferentCellsFromManyThreadsAnswerAsAlone)
{
    zrtest::TempFolder folder;
    std::string grid = "x";
    for (int column = 0; column < 40; ++column) grid += "," + std::to_string(column * 0.5);
    grid += "\n";
    for (int row = 0; row < 40; ++row) {
        grid += std::to_string(row * 2);
        for (int column = 0; column < 40; ++column)
            grid += "," + std::to_string((row * 31 + column * column * 7) % 23) + ".25";
        grid += "\n";
    }
    const std::string gridFile = folder.write("grid.csv", grid);
    void *tables[3];
    for (int smoothness = 1; smoothness <= 3; ++smoothness)
        tables[smoothness - 1] =
            ZR_createTable2D(gridFile.c_str(), ",", 0, smoothness, 2, 0, nullptr);
    // Thread t starts in cell (4 t, 3 t) and creeps along the diagonal.
    auto pointOf = [](int thread, int i, double *u1, double *u2) {
        const int cell = i % 50 == 49 ? (thread + 1) % kThreads : thread;
        *u1 = 8.0 * cell + 0.013 * (i % 400) + 0.1;
        *u2 = 1.5 * cell + 0.004 * (i % 400) + 0.05;
    };
    auto answers = [&](int thread, int i) {
        double u1, u2;
        pointOf(thread, i, &u1, &u2);
        double sum[3];
        for (int k = 0; k < 3; ++k) {
            sum[k] = ZR_getTable2DValue(tables[k], u1, u2) +
                     ZR_getTable2DDerValue(tables[k], u1, u2, 1.0, 0.5) * 3 +
                     ZR_getTable2DDer2Value(tables[k], u1, u2, 1.0, 0.5, 0.25, 2.0) * 7;
        }
        return std::vector<double>(sum, sum + 3);
    };
    constexpr int kPoints = 2000;
    std::vector<std::vector<std::vector<double>>> expected(kThreads);
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int i = 0; i < kPoints; ++i)
            expected[static_cast<size_t>(thread)].push_back(answers(thread, i));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int i = 0; i < kPoints; ++i) {
                if (answers(thread, i) !=
                    expected[static_cast<size_t>(thread)][static_cast<size_t>(i)])
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(0, wrong.load());
    for (void *table : tables) ZR_destroyTable2D(table);
}

// A table answers 0 once destroyed, however often it was looked up before (under the address
// sanitizer, following it would be a use after free); a handle of another kind, a CSV handle and
// an arbitrary address answer 0 too. Meanwhile other threads create, look up and destroy tables
// of their own, and the one table asked all along keeps its answer.
TEST(Concurrency, TableHandlesAnswerOnlyWhileLiveWhileOthersComeAndGo)
{
    zrtest::TempFolder folder;
    const std::string file = folder.write("table.csv", "0,1\n1,2\n2,3\n");
    const std::string grid = folder.write("grid.csv", "x,0,1\n0,1,2\n1,3,4\n");
    const int columns[] = {2};
    void *subject = ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 1, 2, 0);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread asker([&] {
        while (!done.load()) {
            if (ZR_getTable1DValue(subject, 1, 0.5) != 1.5) ++wrong;
        }
    });
    std::vector<std::thread> others;
    for (int thread = 0; thread < 4; ++thread) {
        others.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                void *time =
                    ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 2, 0, 0, 1, 3, 0);
                void *oneD = ZR_createTable1D(file.c_str(), ",", 0, columns, 1, 1, 2, 0);
                void *twoD = ZR_createTable2D(grid.c_str(), ",", 0, 1, 2, 0, nullptr);
                void *csv = ZR_createCSV(file.c_str(), ",", "\"", 0, 0);
                for (int i = 0; i < 3; ++i) {
                    if (ZR_getTimeTableValue(time, 1, 0.5, DBL_MAX, DBL_MAX) != 1.5 ||
                        ZR_getTable1DValue(oneD, 1, 1.5) != 2.5 ||
                        ZR_getTable2DValue(twoD, 0.5, 0.5) != 2.5)
                        ++wrong;
                }
                // Handles of another kind, asked through the wrong functions.
                if (ZR_getTimeTableValue(oneD, 1, 0.5, DBL_MAX, DBL_MAX) != 0.0 ||
                    ZR_getTable1DValue(time, 1, 0.5) != 0.0 ||
                    ZR_getTable2DValue(csv, 0.5, 0.5) != 0.0 || ZR_getTable1DUmax(twoD) != 0.0)
                    ++wrong;
                ZR_destroyTimeTable(time);
                ZR_destroyTable1D(oneD);
                ZR_destroyTable2D(twoD);
                ZR_destroyCSV(csv);
                int local = 0;
                if (ZR_getTable1DValue(&local, 1, 0.5) != 0.0) ++wrong;
            }
        });
    }
    for (std::thread &thread : others) thread.join();
    done = true;
    asker.join();
    EXPECT_EQ(0, wrong.load());
    // The destroyed ones once no other thread runs, since another thread's create may take the
    // address of a handle destroyed a moment before.
    void *time = ZR_createTimeTable(file.c_str(), ",", 0, columns, 1, 1, 2, 0, 0, 1, 3, 0);
    void *twoD = ZR_createTable2D(grid.c_str(), ",", 0, 1, 2, 0, nullptr);
    void *csv = ZR_createCSV(file.c_str(), ",", "\"", 0, 0);
    EXPECT_EQ(1.5, ZR_getTimeTableValue(time, 1, 0.5, DBL_MAX, DBL_MAX));
    EXPECT_EQ(2.5, ZR_getTable2DValue(twoD, 0.5, 0.5));
    ZR_destroyTable1D(subject);
    ZR_destroyTimeTable(time);
    ZR_destroyTable2D(twoD);
    ZR_destroyCSV(csv);
    int rows = -1;
    int fields = -1;
    ZR_getArray2DDimensionsFromCSV(csv, &rows, &fields);
    EXPECT_EQ(0, rows + fields);
    EXPECT_EQ(0.0, ZR_getTable1DValue(subject, 1, 0.5));
    EXPECT_EQ(0.0, ZR_getTimeTableValue(time, 1, 0.5, DBL_MAX, DBL_MAX));
    EXPECT_EQ(DBL_MAX, ZR_getTimeTableNextEvent(time, 0.0));
    EXPECT_EQ(0.0, ZR_getTable2DValue(twoD, 0.5, 0.5));
}

}  // namespace

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

struct RaisedError {};

void throwOnError(ZRHostKind kind, const char *, void *)
{
    if (kind == ZR_HOST_ERROR) throw RaisedError{};
}

// An error text too long for the host's stack buffer is kept for its thread; it must go with the
// thread, not stay behind for every short-lived thread that ever raised one.
TEST(Concurrency, LongErrorTextsAreFreedWhenTheirThreadEnds)
{
    ZRHost_setHandler(throwOnError, nullptr);
    const std::string missing = "/nonexistent/" + std::string(1500, 'm') + ".csv";
    auto raiseOnThreads = [&](int count) {
        for (int t = 0; t < count; ++t) {
            std::thread([&] {
                try {
                    ZR_createCSV(missing.c_str(), ",", "\"", 0, 0);
                } catch (const RaisedError &) {
                }
            }).join();
        }
    };
    raiseOnThreads(50);  // the host's thread slot and the C library's thread caches settle first
#if defined(__GLIBC__)
    const size_t before = mallinfo2().uordblks;
#endif
    raiseOnThreads(1000);
#if defined(__GLIBC__)
    const size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 100000) << "1000 threads left " << (after - before) << " bytes";
#endif
    ZRHost_setHandler(nullptr, nullptr);
}

}  // namespace

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How many processes the exit race runs; ZR_EXIT_RACE_RUNS sets more for a long run.
#if !defined(ZR_EXIT_RACE_DEFAULT_RUNS)
#define ZR_EXIT_RACE_DEFAULT_RUNS 100
#endif
int exitRaceRuns()
{
    const char *setting = std::getenv("ZR_EXIT_RACE_RUNS");
    return setting != nullptr ? std::atoi(setting) : ZR_EXIT_RACE_DEFAULT_RUNS;
}

// In a child process: threads query both libraries without pause (each its own handles) while
// the main thread calls exit, as the standalone host does on an unhandled error. The libraries'
// unload hooks then run under the queries; the process must end with the status it asked for.
[[noreturn]] void queryWhileExiting(const Files &files, int delayMicroseconds)
{
    std::atomic<int> started{0};
    for (int t = 0; t < 4; ++t) {
        std::thread([&started, &files] {
            void *ini = ZR_createINI(files.ini.c_str(), 0, 1);
            void *csv = ZR_createCSV(files.csv.c_str(), ",", "\"", 0, 0);
            ++started;
            for (;;) {
                int exist = 0;
                int rows = 0;
                int columns = 0;
                ZR_getIntFromINI(ini, "value", "s1", 1, &exist);
                ZR_getArray2DDimensionsFromCSV(csv, &rows, &columns);
            }
        }).detach();
    }
    while (started < 4) {
    }
    usleep(static_cast<useconds_t>(delayMicroseconds));
    exit(3);
}

TEST(Concurrency, ExitWhileOtherThreadsAreInsideCallsEndsCleanly)
{
    zrtest::TempFolder folder;
    const Files files = writeFiles(folder, 1);
    const int runs = exitRaceRuns();
    if (runs == 0) GTEST_SKIP() << "ZR_EXIT_RACE_RUNS is 0";
    int crashed = 0;
    for (int run = 0; run < runs; ++run) {
        fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) queryWhileExiting(files, run % 200);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) ++crashed;
    }
    EXPECT_EQ(0, crashed) << "of " << runs << " runs";
}

}  // namespace
#endif
