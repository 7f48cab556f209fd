// SPDX-License-Identifier: BSD-3-Clause
// Helpers shared by the CSV tests: loading a fixture, reading back stored lines and blocks.
#ifndef ZR_CSV_TEST_SUPPORT_H
#define ZR_CSV_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "csv_file.h"
#include "csv_lifecycle.h"
#include "csv_line_reader.h"
#include "csv_loading.h"
#include "library_fixture.h"
#include "temp_files.h"
#include "test_host.h"

namespace zrtest {

// Sets ZR_CSV_THREADS (threads 0 unsets it), as a process's environment would.
inline void setCsvThreads(unsigned threads)
{
    const std::string setting = threads > 0 ? std::to_string(threads) : "";
#if defined(_WIN32)
    _putenv_s("ZR_CSV_THREADS", setting.c_str());
#else
    if (threads > 0)
        setenv("ZR_CSV_THREADS", setting.c_str(), 1);
    else
        unsetenv("ZR_CSV_THREADS");
#endif
}

// The ways a file loads: line by line, or whole on one thread or several. Tables of cases run on
// each, which must answer alike.
struct LoadingPath {
    const char *name;
    unsigned threads;
    bool whole;  // the loading threshold lowered so that a file of a few bytes loads whole
};
constexpr LoadingPath kLoadingPaths[] = {
    {"LineByLine", 1, false}, {"WholeFileOneThread", 1, true}, {"WholeFile", 3, true}};

// How a test's parameter is shown.
inline void PrintTo(const LoadingPath &path, std::ostream *out) { *out << path.name; }

inline std::string nameOfLoadingPath(const ::testing::TestParamInfo<LoadingPath> &info)
{
    return info.param.name;
}

// The loading options of the tests' loads (createCsv and the one-call reads below): the
// library's defaults, but while an OnLoadingPath or a test's lowered limits say otherwise.
inline zr::CsvLoadOptions &testLoadOptions()
{
    static zr::CsvLoadOptions options = zr::kCsvLoadDefaults;
    return options;
}

// ZR_createCSV, ZR_readArray2DDimensionsFromCSV and ZR_readDoubleArray2DFromCSV with the tests'
// loading options.
inline void *createCsv(const char *fileName, const char *delimiter, const char *quotation,
                       int headerLines, int verbose)
{
    return zr::csvCreate(fileName, delimiter, quotation, headerLines, verbose, testLoadOptions());
}
inline void readCsvDimensions(const char *fileName, const char *delimiter, const char *quotation,
                              int headerLines, int *rows, int *columns)
{
    zr::csvReadDimensions(fileName, delimiter, quotation, headerLines, rows, columns,
                          testLoadOptions());
}
inline void readCsvBlock(const char *fileName, const char *delimiter, const char *quotation,
                         int headerLines, const int start[2], double *values, size_t m, size_t n)
{
    zr::csvReadBlock(fileName, delimiter, quotation, headerLines, start, values, m, n,
                     testLoadOptions());
}

// While alive, the tests' loads are on path: ZR_CSV_THREADS set to its threads and, for the whole
// file, the threshold lowered so that a file of a few bytes takes the whole-file path.
class OnLoadingPath {
  public:
    explicit OnLoadingPath(const LoadingPath &path) : saved_(testLoadOptions().bytesPerThread)
    {
        setCsvThreads(path.threads);
        if (path.whole) testLoadOptions().bytesPerThread = 1;
    }
    ~OnLoadingPath()
    {
        testLoadOptions().bytesPerThread = saved_;
        setCsvThreads(0);
    }
    OnLoadingPath(const OnLoadingPath &) = delete;
    OnLoadingPath &operator=(const OnLoadingPath &) = delete;

  private:
    uint64_t saved_;
};

// A test fixture for the CSV library: a capturing host, a fixture folder and handles to release.
class CsvTest : public LibraryFixture<ZR_destroyCSV> {
  protected:
    // Writes content to a file and loads it; the handle is destroyed when the test ends.
    void *load(const std::string &content, int headerLines = 0, const char *delimiter = ",",
               const char *quotation = "|")
    {
        const std::string &file = writeFixture("table.csv", content);
        return keep(createCsv(file.c_str(), delimiter, quotation, headerLines, 0));
    }

    // The error that loading content raises ("" when it loads).
    std::string loadError(const std::string &content, int headerLines = 0)
    {
        return host_.errorOf([&] { load(content, headerLines); });
    }
};

// Writes content to a fixture file and loads it with delimiter ',' and quotation '|'.
inline void *loadCsv(const TempFolder &folder, const std::string &content, int headerLines = 0,
                     const char *delimiter = ",", const char *quotation = "|")
{
    const std::string path = folder.write("table.csv", content);
    return createCsv(path.c_str(), delimiter, quotation, headerLines, 0);
}

// The stored lines of a handle, read from its text.
inline std::vector<std::string> storedLines(void *handle)
{
    const auto *file = static_cast<const zr::CsvFile *>(handle);
    std::vector<std::string> lines;
    for (uint64_t index = 0; index < file->lines.lineCount; ++index) {
        lines.emplace_back(zr::csvLineStoreAt(&file->lines, index));
    }
    return lines;
}

// The sentinel that marks elements a query has not written.
constexpr double kUnwritten = -999.0;

// Reads an m x n block starting at (row, column) into values, first filled with kUnwritten, so
// that a test can look at what was written before an error.
inline void readInto(void *handle, int row, int column, size_t m, size_t n,
                     std::vector<double> &values)
{
    values.assign(m * n, kUnwritten);
    int start[2] = {row, column};
    ZR_getDoubleArray2DFromCSV(handle, start, values.data(), m, n);
}

// The m x n block starting at (row, column), for reads that succeed.
inline std::vector<double> readBlock(void *handle, int row, int column, size_t m, size_t n)
{
    std::vector<double> values;
    readInto(handle, row, column, m, n, values);
    return values;
}

}  // namespace zrtest

#endif
