// SPDX-License-Identifier: BSD-3-Clause
// The measuring side of bench/compare: generates the benchmark files and times our libraries on
// them, one measurement per process so that its peak memory is its own.
//   zr_measure generate-wide FILE ROWS COLUMNS   reals written with 17 significant digits
//   zr_measure generate-tall FILE ROWS           one short number ("123.45") a line
//   zr_measure generate-decimals FILE ROWS COLUMNS   short decimals ("12.34") in [0, 100)
//   zr_measure generate-ini FILE SECTIONS KEYS   [section<s>] headers with key<k> = <real> lines
//   zr_measure csv FILE [STEP]                   create, size query and one read of every value;
//                                                then rows 0, STEP, 2 STEP... one a line
//   zr_measure ini FILE SECTIONS KEYS QUERIES    load, first query, random and repeated queries
// Measurements print "name=value" pairs on one line. The random queries pick key k of section s
// as pick = xorshift() % (SECTIONS * KEYS), s = pick / KEYS, k = pick % KEYS, as the other INI
// readers of bench/compare do; "check" sums the values of the first 1000 picks, untimed, so that
// readers that read equal values print equal sums.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "bench_support.h"
#include "csv_timing.h"

namespace {

using zrbench::Random;

void generateWide(const char *path, long rows, int columns)
{
    FILE *out = zrbench::openForWriting(path);
    Random random;
    for (long row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            fprintf(out, "%.17g%c", (random.uniform() - 0.5) * 2000.0,
                    column + 1 < columns ? ',' : '\n');
        }
    }
    fclose(out);
}

void generateTall(const char *path, long rows)
{
    FILE *out = zrbench::openForWriting(path);
    Random random;
    for (long row = 0; row < rows; ++row) fprintf(out, "%.2f\n", random.uniform() * 1000.0);
    fclose(out);
}

void generateDecimals(const char *path, long rows, int columns)
{
    FILE *out = zrbench::openForWriting(path);
    Random random;
    for (long row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            fprintf(out, "%.2f%c", random.uniform() * 100.0, column + 1 < columns ? ',' : '\n');
        }
    }
    fclose(out);
}

void generateIni(const char *path, int sections, int keys)
{
    FILE *out = zrbench::openForWriting(path);
    for (int s = 0; s < sections; ++s) {
        fprintf(out, "[section%d]\n", s);
        for (int k = 0; k < keys; ++k) fprintf(out, "key%d = %.6f\n", k, s + k / 16.0);
    }
    fclose(out);
}

int measureCsv(const char *path, long step)
{
    std::vector<double> values;
    const double base = zrbench::peakMemoryMiB();
    const zrbench::CsvTiming t = zrbench::timeCsvRead(path, &values);
    printf("base_mib=%.1f create=%.4f dimensions=%.6f read=%.4f total=%.4f peak_mib=%.1f rows=%d "
           "columns=%d "
           "checksum=%.17g\n",
           base, t.create, t.dimensions, t.read, t.create + t.dimensions + t.read, t.peakMiB,
           t.rows, t.columns, t.checksum);
    for (long row = 0; step > 0 && row < t.rows; row += step) {
        for (int column = 0; column < t.columns; ++column) {
            printf("%.17g%c",
                   values[static_cast<size_t>(row) * static_cast<size_t>(t.columns) +
                          static_cast<size_t>(column)],
                   column + 1 < t.columns ? ',' : '\n');
        }
    }
    return 0;
}

// The random queries, timed in batches: before each batch is timed, the names of its queries are
// written out in query order into one small buffer, so that a reader meets its questions as a
// stream that the caches hold, on either file (bench/peers/ini_peer.h asks the other readers the
// same way). Names held once each and picked at random cost the caller a miss of its own memory on
// every query of the one-section file (300,000 key names, some 10 MB) and on almost none of the
// other (30,000 section names stay in a core's second-level cache). Returns the seconds timed.
double timeRandomQueries(void *handle, const std::vector<uint32_t> &order, uint32_t keyCount,
                         double *sum)
{
    constexpr size_t kBatch = 1024;
    constexpr size_t kNameRoom = 24;
    static char names[kBatch][2][kNameRoom];
    double seconds = 0;
    int exist = 0;
    for (size_t first = 0; first < order.size(); first += kBatch) {
        const size_t count = std::min(kBatch, order.size() - first);
        for (size_t q = 0; q < count; ++q) {
            snprintf(names[q][0], kNameRoom, "section%u", order[first + q] / keyCount);
            snprintf(names[q][1], kNameRoom, "key%u", order[first + q] % keyCount);
        }
        const double start = zrbench::now();
        for (size_t q = 0; q < count; ++q)
            *sum += ZR_getDoubleFromINI(handle, names[q][1], names[q][0], 1, &exist);
        seconds += zrbench::now() - start;
    }
    return seconds;
}

int measureIni(const char *path, int sections, int keys, long queries)
{
    // The names are made before loading, as the other readers make theirs, so that no timed
    // span holds their cost.
    std::vector<std::string> sectionNames;
    std::vector<std::string> keyNames;
    for (int s = 0; s < sections; ++s) sectionNames.push_back("section" + std::to_string(s));
    for (int k = 0; k < keys; ++k) keyNames.push_back("key" + std::to_string(k));
    Random random;
    const auto sectionCount = static_cast<uint32_t>(sections),
               keyCount = static_cast<uint32_t>(keys);
    std::vector<uint32_t> order(static_cast<size_t>(queries));
    for (auto &pick : order)
        pick = static_cast<uint32_t>(random.next() % (uint64_t{sectionCount} * keyCount));

    const double base = zrbench::peakMemoryMiB();
    const double t0 = zrbench::now();
    void *handle = ZR_createINI(path, 0, 3);
    const double t1 = zrbench::now();
    int exist = 0;
    // The first query alone: a lookup structure built on first use shows here.
    const double first = ZR_getDoubleFromINI(handle, keyNames[keyCount / 2].c_str(),
                                             sectionNames[sectionCount / 2].c_str(), 1, &exist);
    const double t2 = zrbench::now();
    double sum = 0;
    const double randomSeconds = timeRandomQueries(handle, order, keyCount, &sum);
    const double t3 = zrbench::now();
    double repeated = 0;
    const char *repeatedKey = keyNames[3 % keyCount].c_str();
    const char *repeatedSection = sectionNames[7 % sectionCount].c_str();
    for (long q = 0; q < queries; ++q)
        repeated += ZR_getDoubleFromINI(handle, repeatedKey, repeatedSection, 1, &exist);
    const double t4 = zrbench::now();
    const double peak = zrbench::peakMemoryMiB();
    double check = 0;
    for (size_t q = 0; q < order.size() && q < 1000; ++q) {
        check += ZR_getDoubleFromINI(handle, keyNames[order[q] % keyCount].c_str(),
                                     sectionNames[order[q] / keyCount].c_str(), 1, &exist);
    }
    ZR_destroyINI(handle);
    printf("load=%.6f first_query=%.9f random_query_ns=%.1f repeated_query_ns=%.1f peak_mib=%.1f "
           "base_mib=%.1f first=%.17g check=%.17g sums=%.17g\n",
           t1 - t0, t2 - t1, randomSeconds * 1e9 / static_cast<double>(queries),
           (t4 - t3) * 1e9 / static_cast<double>(queries), peak, base, first, check,
           sum + repeated);
    return 0;
}

int usage()
{
    fprintf(stderr, "usage: zr_measure "
                    "generate-wide|generate-tall|generate-decimals|generate-ini|csv|ini ...\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "generate-wide" && argc == 5)
        generateWide(argv[2], atol(argv[3]), atoi(argv[4]));
    else if (command == "generate-tall" && argc == 4)
        generateTall(argv[2], atol(argv[3]));
    else if (command == "generate-decimals" && argc == 5)
        generateDecimals(argv[2], atol(argv[3]), atoi(argv[4]));
    else if (command == "generate-ini" && argc == 5)
        generateIni(argv[2], atoi(argv[3]), atoi(argv[4]));
    else if (command == "csv" && (argc == 3 || argc == 4))
        return measureCsv(argv[2], argc == 4 ? atol(argv[3]) : 0);
    else if (command == "ini" && argc == 6)
        return measureIni(argv[2], atoi(argv[3]), atoi(argv[4]), atol(argv[5]));
    else
        return usage();
    return 0;
}
