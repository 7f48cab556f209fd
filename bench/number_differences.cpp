// The differential test of the CSV number reader over many generated fields:
//   number_differences [FIELDS] [SEED]     (default 12,000,000 fields)
// Prints the number of fields and of differences from strtod in the "C" locale; exits 1 on any.
#include <cstdio>
#include <cstdlib>

#include "number_differences.h"

int main(int argc, char **argv)
{
    const uint64_t count = argc > 1 ? strtoull(argv[1], nullptr, 10) : 12000000;
    const uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : 20261220;
    const zrtest::NumberComparison result = zrtest::compareNumbers(count, seed);
    printf("fields=%llu numbers=%llu differences=%llu%s%s\n",
           static_cast<unsigned long long>(result.fields),
           static_cast<unsigned long long>(result.converted),
           static_cast<unsigned long long>(result.differences),
           result.differences ? " first=" : "", result.firstDifference.c_str());
    return result.differences == 0 ? 0 : 1;
}
