// The measuring side of bench/compare: generates the benchmark files and times our libraries on
// them, one measurement per process so that its peak memory is its own.
//   zr_measure generate-wide FILE ROWS COLUMNS   reals written with 17 significant digits
//   zr_measure generate-tall FILE ROWS           one short number ("123.45") a line
//   zr_measure generate-ini FILE SECTIONS KEYS   [section<s>] headers with key<k> = <real> lines
//   zr_measure csv FILE                          create, size query and one read of every value
//   zr_measure ini FILE SECTIONS KEYS QUERIES    load, then random real queries
// Measurements print "name=value" pairs on one line.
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

FILE *openForWriting(const char *path)
{
    FILE *stream = fopen(path, "w");
    if (stream == nullptr) {
        perror(path);
        exit(1);
    }
    return stream;
}

void generateWide(const char *path, long rows, int columns)
{
    FILE *out = openForWriting(path);
    Random random;
    for (long row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            fprintf(out, "%.17g%c", (random.uniform() - 0.5) * 2000.0, column + 1 < columns ? ',' : '\n');
        }
    }
    fclose(out);
}

void generateTall(const char *path, long rows)
{
    FILE *out = openForWriting(path);
    Random random;
    for (long row = 0; row < rows; ++row) fprintf(out, "%.2f\n", random.uniform() * 1000.0);
    fclose(out);
}

void generateIni(const char *path, int sections, int keys)
{
    FILE *out = openForWriting(path);
    for (int s = 0; s < sections; ++s) {
        fprintf(out, "[section%d]\n", s);
        for (int k = 0; k < keys; ++k) fprintf(out, "key%d = %.6f\n", k, s + k / 16.0);
    }
    fclose(out);
}

int measureCsv(const char *path)
{
    const zrbench::CsvTiming t = zrbench::timeCsvRead(path);
    printf("create=%.4f dimensions=%.6f read=%.4f total=%.4f peak_mib=%.1f rows=%d columns=%d "
           "checksum=%.17g\n",
           t.create, t.dimensions, t.read, t.create + t.dimensions + t.read, t.peakMiB, t.rows,
           t.columns, t.checksum);
    return 0;
}

int measureIni(const char *path, int sections, int keys, long queries)
{
    const double t0 = zrbench::now();
    void *handle = ZR_createINI(path, 0, 3);
    const double t1 = zrbench::now();
    std::vector<std::string> sectionNames;
    std::vector<std::string> keyNames;
    for (int s = 0; s < sections; ++s) sectionNames.push_back("section" + std::to_string(s));
    for (int k = 0; k < keys; ++k) keyNames.push_back("key" + std::to_string(k));
    int exist = 0;
    double sum = ZR_getDoubleFromINI(handle, "key0", "section0", 1, &exist);  // the first sorts
    const double firstQuery = zrbench::now() - t1;
    // Random keys of random sections, and the same key again and again.
    Random random;
    const auto sectionCount = static_cast<uint32_t>(sections), keyCount = static_cast<uint32_t>(keys);
    std::vector<uint32_t> order(static_cast<size_t>(queries));
    for (auto &pick : order) pick = static_cast<uint32_t>(random.next() % (uint64_t{sectionCount} * keyCount));
    const double t2 = zrbench::now();
    for (uint32_t pick : order) {
        sum += ZR_getDoubleFromINI(handle, keyNames[pick % keyCount].c_str(),
                                   sectionNames[pick / keyCount].c_str(), 1, &exist);
    }
    const double t3 = zrbench::now();
    const char *repeatedKey = keyNames[3 % keyCount].c_str();
    const char *repeatedSection = sectionNames[7 % sectionCount].c_str();
    for (long q = 0; q < queries; ++q) sum += ZR_getDoubleFromINI(handle, repeatedKey, repeatedSection, 1, &exist);
    const double t4 = zrbench::now();
    const double peak = zrbench::peakMemoryMiB();
    ZR_destroyINI(handle);
    printf("load=%.4f first_query=%.6f random_query_ns=%.1f repeated_query_ns=%.1f peak_mib=%.1f "
           "checksum=%.17g\n",
           t1 - t0, firstQuery, (t3 - t2) * 1e9 / static_cast<double>(queries),
           (t4 - t3) * 1e9 / static_cast<double>(queries), peak, sum);
    return 0;
}

int usage()
{
    fprintf(stderr, "usage: zr_measure generate-wide|generate-tall|generate-ini|csv|ini ...\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "generate-wide" && argc == 5) generateWide(argv[2], atol(argv[3]), atoi(argv[4]));
    else if (command == "generate-tall" && argc == 4) generateTall(argv[2], atol(argv[3]));
    else if (command == "generate-ini" && argc == 5) generateIni(argv[2], atoi(argv[3]), atoi(argv[4]));
    else if (command == "csv" && argc == 3) return measureCsv(argv[2]);
    else if (command == "ini" && argc == 6) return measureIni(argv[2], atoi(argv[3]), atoi(argv[4]), atol(argv[5]));
    else return usage();
    return 0;
}
