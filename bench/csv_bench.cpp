// SPDX-License-Identifier: BSD-3-Clause
// Benchmark of the CSV library on generated tables: load, size query, whole-table read, memory.
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZR_CSVFile.h"
#include "ZR_ModelicaHost.h"
#include "bench_support.h"
#include "csv_timing.h"

namespace {

using zrbench::Random;

// Writes rows lines of columns numbers, each written by print(buffer, room), which returns the
// number of characters it wrote as snprintf does.
template <typename Print>
void writeTable(const std::string &path, long rows, int columns, Print print)
{
    FILE *stream = fopen(path.c_str(), "w");
    if (stream == nullptr) {
        perror(path.c_str());
        exit(1);
    }
    static char line[4096];
    for (long row = 0; row < rows; ++row) {
        int used = 0;
        for (int column = 0; column < columns; ++column) {
            // The returned count moves the write position, so a whole row has to fit in line: ten
            // %.17g numbers with their separators need at most about 250 of the 4096 bytes.
            used += print(line + used, sizeof line - static_cast<size_t>(used));
            // The separator overwrites the NUL that snprintf left, which is why the row is written
            // by length and not as a string.
            line[used++] = column + 1 < columns ? ',' : '\n';
        }
        fwrite(line, 1, static_cast<size_t>(used), stream);
    }
    fclose(stream);
}

// Loads, sizes and reads one table; runs in a process of its own so that its peak memory is its
// own.
void measure(const char *title, const std::string &path)
{
    const double fileMiB = static_cast<double>(zrbench::fileSize(path)) / (1024.0 * 1024.0);
    const double baseMiB = zrbench::peakMemoryMiB();

    const zrbench::CsvTiming t = zrbench::timeCsvRead(path.c_str());
    const size_t count = static_cast<size_t>(t.rows) * static_cast<size_t>(t.columns);
    // Sizes are shown in MiB but speeds in MB of 10^6 bytes: 100 MiB become 104.8576 MB.
    const double megabytes = fileMiB * 1.048576;

    printf("%s: %s\n", title, path.c_str());
    printf("  file            %10.1f MiB, %d rows x %d columns\n", fileMiB, t.rows, t.columns);
    printf("  create          %10.3f s  %8.1f MB/s\n", t.create, megabytes / t.create);
    printf("  dimensions      %10.6f s\n", t.dimensions);
    printf("  read all        %10.3f s  %8.1f MB/s  (%.3g values/s, checksum %.6g)\n", t.read,
           megabytes / t.read, static_cast<double>(count) / t.read, t.checksum);
    printf("  create + read   %10.3f s  %8.1f MB/s\n", t.create + t.read,
           megabytes / (t.create + t.read));
    printf("  destroy         %10.3f s\n", t.destroy);
    printf("  peak memory     %10.1f MiB (%.1f before create), %.2f x file size; result array "
           "%.1f MiB\n",
           t.peakMiB, baseMiB, t.peakMiB / fileMiB,
           static_cast<double>(count * sizeof(double)) / (1024.0 * 1024.0));
    // The child leaves through _exit, which does not flush stdio, so without this the figures
    // could be lost when stdout is a pipe or a file.
    fflush(stdout);
}

// Waits for the child before returning, so the tables are measured one after another and never
// compete for memory or processor time.
void measureInChild(const char *title, const std::string &path)
{
    const pid_t child = fork();
    if (child == 0) {
        measure(title, path);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal, such as the abort in timeCsvRead, counts as failed just like a
    // nonzero exit status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s: measurement failed\n", title);
        exit(1);
    }
}

}  // namespace

int main()
{
    const std::string folder = zrbench::scratchFolder();
    const std::string wide = folder + "/csv_bench_wide.csv";
    const std::string tall = folder + "/csv_bench_tall.csv";

    // Both tables draw from this one generator, so changing the size of the wide table also
    // changes the numbers in the tall one.
    Random random;
    printf("generating tables in %s\n", folder.c_str());
    // Empties the buffer before the forks; otherwise each child would inherit the pending text and
    // print it again.
    fflush(stdout);
    writeTable(wide, 1000000, 10, [&](char *buffer, size_t room) {
        // Maps [0, 1) to about -1000 to 1000, so a draw of 0.75 gives 500; 17 significant digits
        // are enough to restore any double exactly.
        return snprintf(buffer, room, "%.17g", (random.uniform() - 0.5) * 2000.0);
    });
    writeTable(tall, 10000000, 1, [&](char *buffer, size_t room) {
        return snprintf(buffer, room, "%.2f", random.uniform() * 1000.0);
    });

    measureInChild("1,000,000 rows x 10 reals (%.17g)", wide);
    measureInChild("10,000,000 rows x 1 short number (%.2f)", tall);

    // Repeats the test in scratchFolder, so a folder the user named keeps its tables and only a
    // temporary one is deleted, files first because rmdir needs it empty.
    const char *keptFolder = getenv("ZR_BENCH_DIR");
    if (keptFolder == nullptr || keptFolder[0] == '\0') {
        remove(wide.c_str());
        remove(tall.c_str());
        rmdir(folder.c_str());
    }
    return 0;
}
