// SPDX-License-Identifier: BSD-3-Clause
// Helpers shared by the CSV tests: loading a fixture, reading back stored lines and blocks.
#ifndef ZR_CSV_TEST_SUPPORT_H
#define ZR_CSV_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "csv_file.h"
#include "csv_line_reader.h"
#include "library_fixture.h"
#include "temp_files.h"
#include "test_host.h"

namespace zrtest {

// A test fixture for the CSV library: a capturing host, a fixture folder and handles to release.
class CsvTest : public LibraryFixture<ZR_destroyCSV> {
  protected:
    // Writes content to a file and loads it; the handle is destroyed when the test ends.
    void *load(const std::string &content, int headerLines = 0, const char *delimiter = ",",
               const char *quotation = "|")
    {
        const std::string &file = writeFixture("table.csv", content);
        return keep(ZR_createCSV(file.c_str(), delimiter, quotation, headerLines, 0));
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
    return ZR_createCSV(path.c_str(), delimiter, quotation, headerLines, 0);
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

// Sets ZR_CSV_THREADS for as long as it lives ("" leaves it unset), and unsets it after.
class CsvThreadSetting {
  public:
    explicit CsvThreadSetting(const std::string &count) { set(count); }
    ~CsvThreadSetting() { set(""); }
    CsvThreadSetting(const CsvThreadSetting &) = delete;
    CsvThreadSetting &operator=(const CsvThreadSetting &) = delete;

  private:
    static void set(const std::string &count)
    {
#if defined(_WIN32)
        _putenv_s("ZR_CSV_THREADS", count.c_str());
#else
        if (count.empty())
            unsetenv("ZR_CSV_THREADS");
        else
            setenv("ZR_CSV_THREADS", count.c_str(), 1);
#endif
    }
};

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
