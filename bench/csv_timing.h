// SPDX-License-Identifier: BSD-3-Clause
// The timed read of a whole CSV table through the library, shared by the CSV benchmarks.
#ifndef ZR_CSV_TIMING_H
#define ZR_CSV_TIMING_H

#include <cstddef>
#include <vector>

namespace zrbench {

struct CsvTiming {
    double create;      // seconds of ZR_createCSV
    double dimensions;  // seconds of the size query
    double read;        // seconds of the caller's array (malloc, untouched) and one block read
                        // of every row and column into it
    double destroy;     // seconds of ZR_destroyCSV
    double peakMiB;     // peak memory of the process, the handle and the values still alive
    int rows;
    int columns;
    double checksum;  // sum of every value, so that the read cannot be left out
};

// Loads path (delimiter ',', quotation '"'), sizes it, reads every value into one array, and
// destroys the handle. With values given, the array is handed over there, row after row.
CsvTiming timeCsvRead(const char *path, std::vector<double> *values = nullptr);

}  // namespace zrbench

#endif
