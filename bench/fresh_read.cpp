// SPDX-License-Identifier: BSD-3-Clause
// The floor of loading a file into memory of one's own: reads FILE on THREADS threads, each a
// slice with pread in 1 MiB pieces, first into a block just allocated (as create does: each
// piece's pages mapped with MADV_POPULATE_WRITE just before it is read) and then again into the
// same block, whose pages are then in place. The difference is what fresh pages cost; readers
// that map the file pay neither.
//   fresh_read FILE THREADS [RUNS]   prints the median, fastest and slowest of RUNS (default 9)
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

constexpr size_t kPiece = 1 << 20;

void readSlices(int descriptor, char *block, size_t size, unsigned threads, bool prepare)
{
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([=] {
            const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
            const size_t begin = size / threads * t;
            const size_t end = t + 1 == threads ? size : size / threads * (t + 1);
            for (size_t at = begin; at < end;) {
                const size_t piece = std::min(kPiece, end - at);
                const uintptr_t first =
                    (reinterpret_cast<uintptr_t>(block + at) + page - 1) & ~(page - 1);
                const uintptr_t last =
                    reinterpret_cast<uintptr_t>(block + at + piece) & ~(page - 1);
#if defined(MADV_POPULATE_WRITE)
                if (prepare && last > first)
                    madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);
#endif
                const ssize_t got = pread(descriptor, block + at, piece, static_cast<off_t>(at));
                if (got <= 0) break;
                at += static_cast<size_t>(got);
            }
        });
    }
    for (std::thread &worker : workers) worker.join();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[(times.size() - 1) / 2];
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
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 9;
    std::vector<double> fresh;
    std::vector<double> again;
    for (int run = 0; run < runs; ++run) {
        const double t0 = zrbench::now();
        auto *block = static_cast<char *>(malloc(size + 16));
        if (block == nullptr) return 1;
        readSlices(descriptor, block, size, threads, true);
        const double t1 = zrbench::now();
        readSlices(descriptor, block, size, threads, false);
        const double t2 = zrbench::now();
        fresh.push_back(t1 - t0);
        again.push_back(t2 - t1);
        free(block);
    }
    printf("bytes=%zu threads=%u fresh=%.4f (%.4f-%.4f) again=%.4f (%.4f-%.4f)\n", size, threads,
           median(fresh), *std::min_element(fresh.begin(), fresh.end()),
           *std::max_element(fresh.begin(), fresh.end()), median(again),
           *std::min_element(again.begin(), again.end()),
           *std::max_element(again.begin(), again.end()));
    close(descriptor);
    return 0;
}
