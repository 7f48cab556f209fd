// SPDX-License-Identifier: BSD-3-Clause
// Small helpers shared by the benchmarks: a clock, peak memory, a scratch folder, files to write.
#ifndef ZR_BENCH_SUPPORT_H
#define ZR_BENCH_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace zrbench {

// A small deterministic generator (xorshift), so that every run writes the same files.
struct Random {
    uint64_t state = 0x9E3779B97F4A7C15u;
    uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // in [0, 1)
};

// Seconds on a monotonic clock.
double now();

// Peak resident memory of this process so far, in MiB.
double peakMemoryMiB();

// A folder for generated files: $ZR_BENCH_DIR when set, otherwise a new temporary folder.
std::string scratchFolder();

// A file opened for writing; the program ends with a message when it cannot be.
FILE *openForWriting(const char *path);

// Size of a file in bytes.
long long fileSize(const std::string &path);

}  // namespace zrbench

#endif
