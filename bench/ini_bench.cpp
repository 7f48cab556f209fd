// SPDX-License-Identifier: BSD-3-Clause
// INI benchmark: load time of many sections and of one large section, and the cost of a query.
#include <cstdio>
#include <string>

#include "ZR_INIFile.h"
#include "bench_support.h"

namespace {

// Writes sections x keys "key<k> = <real>" lines under "[section<s>]" headers.
std::string writeIni(const std::string &path, int sections, int keysPerSection)
{
    FILE *out = fopen(path.c_str(), "w");
    if (out == nullptr) {
        perror(path.c_str());
        std::exit(1);
    }
    for (int s = 0; s < sections; ++s) {
        fprintf(out, "[section%d]\n", s);
        // Dividing by 16.0 keeps the fraction, and sixteenths need at most four decimals, so six
        // print exactly: key3 of section2 is 2.187500.
        for (int k = 0; k < keysPerSection; ++k) fprintf(out, "key%d = %.6f\n", k, s + k / 16.0);
    }
    fclose(out);
    return path;
}

// The handle stays open for the caller, which queries it later and has to destroy it.
double timeLoad(const std::string &path, void **handle)
{
    const double start = zrbench::now();
    *handle = ZR_createINI(path.c_str(), 0, 3);
    return zrbench::now() - start;
}

void reportLoad(const char *label, const std::string &path, double seconds)
{
    const double megabytes = static_cast<double>(zrbench::fileSize(path)) / 1e6;
    // With megabytes of 10^6 bytes, ns/byte is seconds * 1e9 / (megabytes * 1e6): 0.1 s for 10 MB
    // is 10 ns/byte, or 100 MB/s.
    printf("%-40s %8.1f MB %9.3f s %8.1f MB/s %8.1f ns/byte\n", label, megabytes, seconds,
           megabytes / seconds, seconds * 1e3 / megabytes);
}

// Mean time of one real query over many keys and sections, after a first query. The queries are
// timed in batches whose names are written out first, in query order, into one small buffer: held
// once each and picked at random, 400,000 key names would cost the caller a miss of its own memory
// on every query of the one-section file, and 30,000 section names almost none.
double meanQueryNanoseconds(void *handle, int sections, int keysPerSection)
{
    int exist = 0;
    double sum = 0;
    char section[32];
    for (int s = 0; s < sections; ++s) {
        snprintf(section, sizeof section, "section%d", s);
        sum += ZR_getDoubleFromINI(handle, "key0", section, 1, &exist);
    }
    constexpr int kQueries = 2000000;
    constexpr int kBatch = 1024;
    constexpr size_t kNameRoom = 24;
    static char names[kBatch][2][kNameRoom];
    double seconds = 0;
    unsigned state = 12345;
    for (int first = 0; first < kQueries; first += kBatch) {
        for (int q = 0; q < kBatch; ++q) {
            state = state * 1103515245u + 12345u;
            snprintf(names[q][0], kNameRoom, "section%u",
                     (state >> 8) % static_cast<unsigned>(sections));
            snprintf(names[q][1], kNameRoom, "key%u",
                     (state >> 4) % static_cast<unsigned>(keysPerSection));
        }
        const double start = zrbench::now();
        for (int q = 0; q < kBatch; ++q)
            sum += ZR_getDoubleFromINI(handle, names[q][1], names[q][0], 1, &exist);
        seconds += zrbench::now() - start;
    }
    if (sum == -1) printf("unreachable\n");
    return seconds * 1e9 / (kQueries / kBatch * kBatch);
}

}  // namespace

int main()
{
    const std::string folder = zrbench::scratchFolder();
    printf("INI benchmark (files in %s)\n", folder.c_str());

    const std::string many = writeIni(folder + "/many-sections.ini", 30000, 10);
    void *manyHandle = nullptr;
    reportLoad("load: 30,000 sections of 10 keys", many, timeLoad(many, &manyHandle));

    const std::string large = writeIni(folder + "/one-section.ini", 1, 400000);
    void *largeHandle = nullptr;
    reportLoad("load: 1 section, 10 MB", large, timeLoad(large, &largeHandle));

    printf("%-40s %8.1f ns\n", "query: mean of 2,000,000 (30,000 sections)",
           meanQueryNanoseconds(manyHandle, 30000, 10));
    printf("%-40s %8.1f ns\n", "query: mean of 2,000,000 (1 section)",
           meanQueryNanoseconds(largeHandle, 1, 400000));
    // Read while both handles are still open, so the peak covers the two documents together as
    // well as the name lists of the queries.
    printf("%-40s %8.1f MiB\n", "peak memory", zrbench::peakMemoryMiB());
    ZR_destroyINI(manyHandle);
    ZR_destroyINI(largeHandle);
    std::remove(many.c_str());
    std::remove(large.c_str());
    return 0;
}
