// SPDX-License-Identifier: BSD-3-Clause
// Benchmark helpers.
#include "bench_support.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zrbench {

// Thin wrappers over the C library and system calls the benchmarks rely on; failing to open a
// stream or make a temporary folder ends the process, while fileSize reports failure as -1.
FILE *openForWriting(const char *path)
{
    FILE *stream = fopen(path, "w");
    if (stream == nullptr) {
        perror(path);
        exit(1);
    }
    return stream;
}

double now()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

std::string scratchFolder()
{
    const char *folder = std::getenv("ZR_BENCH_DIR");
    // An empty variable counts as unset; a folder named here is returned as given, neither created
    // nor checked.
    if (folder != nullptr && folder[0] != '\0') return folder;
    std::string pattern = (std::filesystem::temp_directory_path() / "zrbench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

long long fileSize(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

}  // namespace zrbench
