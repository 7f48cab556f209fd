// SPDX-License-Identifier: BSD-3-Clause
// The differential tests of the number readers over many generated fields:
//   number_differences [FIELDS] [SEED]     (default 12,000,000 fields)
// Compares the CSV library's reading of fields, and the exact real reader's reading of texts (bits
// and end position, NUL-terminated and as a range), with glibc's strtod in the "C" locale. Prints
// the number of fields and of differences of each; exits 1 on any. Where glibc misrounds (see
// real_reader_differences.h) and an exact reading shows ours right, that is counted apart.
#include <cstdio>
#include <cstdlib>

#include "number_differences.h"
#include "real_reader_differences.h"

int main(int argc, char **argv)
{
    const uint64_t count = argc > 1 ? strtoull(argv[1], nullptr, 10) : 12000000;
    const uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : 20261220;
    if (!zrtest::kGlibcReference) {
        fprintf(stderr, "glibc's strtod is the reference, and this C library is not glibc\n");
        return 2;
    }
    const zrtest::NumberComparison csv = zrtest::compareNumbers(count, seed);
    printf("CSV fields: fields=%llu numbers=%llu differences=%llu glibc-misroundings=%llu%s%s\n",
           static_cast<unsigned long long>(csv.fields),
           static_cast<unsigned long long>(csv.converted),
           static_cast<unsigned long long>(csv.differences),
           static_cast<unsigned long long>(csv.glibcMisroundings), csv.differences ? " first=" : "",
           csv.firstDifference.c_str());
    const zrtest::ReaderComparison reader = zrtest::compareRealReader(count, seed + 1);
    printf("real reader: texts=%llu numbers=%llu differences=%llu glibc-misroundings=%llu%s%s\n",
           static_cast<unsigned long long>(reader.texts),
           static_cast<unsigned long long>(reader.converted),
           static_cast<unsigned long long>(reader.differences),
           static_cast<unsigned long long>(reader.glibcMisroundings),
           reader.differences ? " first=" : "", reader.firstDifference.c_str());
    return csv.differences == 0 && reader.differences == 0 ? 0 : 1;
}
