// SPDX-License-Identifier: BSD-3-Clause
// The floor of loading a file into memory of one's own: reads FILE on THREADS threads, each a
// slice with pread, first into a block just allocated (as create does, with the same large-page
// advice) and then again into the same block, whose pages are then in place. The difference is
// what fresh pages cost; readers that map the file pay neither.
//   fresh_read FILE THREADS [RUNS]   prints the fastest of RUNS (default 5) of each
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench_support.h"

namespace {

void readSlices(int descriptor, char *block, size_t size, unsigned threads)
{
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([=] {
            const size_t begin = size / threads * t;
            const size_t end = t + 1 == threads ? size : size / threads * (t + 1);
            for (size_t at = begin; at < end;) {
                const ssize_t got = pread(descriptor, block + at, end - at, static_cast<off_t>(at));
                if (got <= 0) break;
                at += static_cast<size_t>(got);
            }
        });
    }
    for (std::thread &worker : workers) worker.join();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: fresh_read FILE THREADS [RUNS]\n");
        return 2;
    }
    const int descriptor = open(argv[1], O_RDONLY);
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<size_t>(status.st_size);
    const unsigned threads = static_cast<unsigned>(std::max(1, atoi(argv[2])));
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 5;
    double fresh = 1e9;
    double again = 1e9;
    for (int run = 0; run < runs; ++run) {
        const double t0 = zrbench::now();
        auto *block = static_cast<char *>(malloc(size + 16));
        if (block == nullptr) return 1;
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
        const uintptr_t last = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
        if (last > first) madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
        readSlices(descriptor, block, size, threads);
        const double t1 = zrbench::now();
        readSlices(descriptor, block, size, threads);
        const double t2 = zrbench::now();
        fresh = std::min(fresh, t1 - t0);
        again = std::min(again, t2 - t1);
        free(block);
    }
    printf("bytes=%zu threads=%u fresh=%.4f again=%.4f\n", size, threads, fresh, again);
    close(descriptor);
    return 0;
}
