// SPDX-License-Identifier: BSD-3-Clause
// The timed read of a whole CSV table.
#include "csv_timing.h"

#include <cstdlib>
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
    // The caller's array as a caller makes it: fresh from malloc and untouched, so that its page
    // faults fall inside the read, as the other readers' allocations of their results fall inside
    // theirs.
    const size_t count = static_cast<size_t>(timing.rows) * static_cast<size_t>(timing.columns);
    auto *values = static_cast<double *>(malloc(count * sizeof(double) + 1));
    if (values == nullptr) abort();
    int start[2] = {1, 1};
    ZR_getDoubleArray2DFromCSV(handle, start, values, static_cast<size_t>(timing.rows),
                               static_cast<size_t>(timing.columns));
    const double t3 = now();
    timing.peakMiB = peakMemoryMiB();
    ZR_destroyCSV(handle);
    const double t4 = now();
    for (size_t i = 0; i < count; ++i) timing.checksum += values[i];
    if (kept != nullptr) kept->assign(values, values + count);
    free(values);
    timing.create = t1 - t0;
    timing.dimensions = t2 - t1;
    timing.read = t3 - t2;
    timing.destroy = t4 - t3;
    return timing;
}

}  // namespace zrbench
