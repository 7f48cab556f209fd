// Small helpers shared by the benchmarks: a clock, peak memory, and a scratch folder.
#ifndef ZR_BENCH_SUPPORT_H
#define ZR_BENCH_SUPPORT_H

#include <string>

namespace zrbench {

// Seconds on a monotonic clock.
double now();

// Peak resident memory of this process so far, in MiB.
double peakMemoryMiB();

// A folder for generated files: $ZR_BENCH_DIR when set, otherwise a new temporary folder.
std::string scratchFolder();

// Size of a file in bytes.
long long fileSize(const std::string &path);

}  // namespace zrbench

#endif
