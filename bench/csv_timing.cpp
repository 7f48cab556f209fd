// SPDX-License-Identifier: BSD-3-Clause
// The timed read of a whole CSV table.
#include "csv_timing.h"

#include <vector>

#include "ZR_CSVFile.h"
#include "bench_support.h"

namespace zrbench {

CsvTiming timeCsvRead(const char *path, std::vector<double> *kept)
{
    CsvTiming timing{};
    const double t0 = now();
    void *handle = ZR_createCSV(path, ",", "\"", 0, 0);
    const double t1 = now();
    ZR_getArray2DDimensionsFromCSV(handle, &timing.rows, &timing.columns);
    const double t2 = now();
    std::vector<double> values(static_cast<size_t>(timing.rows) *
                               static_cast<size_t>(timing.columns));
    int start[2] = {1, 1};
    const double t3 = now();
    ZR_getDoubleArray2DFromCSV(handle, start, values.data(), static_cast<size_t>(timing.rows),
                               static_cast<size_t>(timing.columns));
    const double t4 = now();
    timing.peakMiB = peakMemoryMiB();
    ZR_destroyCSV(handle);
    const double t5 = now();
    for (double value : values) timing.checksum += value;
    if (kept != nullptr) kept->swap(values);
    timing.create = t1 - t0;
    timing.dimensions = t2 - t1;
    timing.read = t4 - t3;
    timing.destroy = t5 - t4;
    return timing;
}

}  // namespace zrbench
