// Compares the exact real reader with glibc's strtod in the "C" locale on generated texts: the bits
// of the value and where reading stopped, for the NUL-terminated text and for the same text as a
// range inside a longer one.
#ifndef ZR_REAL_READER_DIFFERENCES_H
#define ZR_REAL_READER_DIFFERENCES_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "number_fields.h"
#include "real_reader.h"

namespace zrtest {

#if defined(__GLIBC__)
// glibc's strtod is the reference the reader must match.
constexpr bool kGlibcReference = true;

// strtod bound to a "C" numeric locale object, whatever the process locale.
inline const char *referenceReal(const char *text, double *value)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    char *end = nullptr;
    *value = strtod_l(text, &end, cLocale);
    return end;
}
#else
// Other C libraries read hexadecimal, infinities and NaNs their own way, so there the reader
// itself stands in: what is compared with it then are the shortcuts taken before it.
constexpr bool kGlibcReference = false;

inline const char *referenceReal(const char *text, double *value)
{
    return zr::readReal(text, value);
}
#endif

struct ReaderComparison {
    uint64_t texts = 0;
    uint64_t differences = 0;
    uint64_t converted = 0;  // texts that start with a number
    std::string firstDifference;
};

// The same bits, and the same number of characters read.
inline bool sameReading(double a, ptrdiff_t aRead, double b, ptrdiff_t bRead)
{
    return memcmp(&a, &b, sizeof a) == 0 && aRead == bRead;
}

// Reads count generated texts (from seed) with the reader, both ways, and with the reference.
inline ReaderComparison compareRealReader(uint64_t count, uint64_t seed)
{
    // What follows a range: characters that would extend or change the number if they were read.
    static const char *const beyond[] = {"9", "p9", "e9", ")", "(1)", "inity", "x1", ".5"};
    ReaderComparison result;
    NumberFields fields(seed);
    std::string longer;
    for (uint64_t n = 0; n < count; ++n) {
        const std::string text = fields.next();
        double expected = 0;
        const char *expectedEnd = referenceReal(text.c_str(), &expected);
        double ours = -1;
        const char *oursEnd = zr::readReal(text.c_str(), &ours);
        longer = text + beyond[n % (sizeof beyond / sizeof beyond[0])];
        double ranged = -1;
        const char *rangedEnd = zr::readReal(longer.data(), longer.data() + text.size(), &ranged);
        ++result.texts;
        if (expectedEnd != text.c_str()) ++result.converted;
        const ptrdiff_t expectedRead = expectedEnd - text.c_str();
        const bool same = sameReading(ours, oursEnd - text.c_str(), expected, expectedRead) &&
                          sameReading(ranged, rangedEnd - longer.data(), expected, expectedRead);
        if (!same && result.differences++ == 0) result.firstDifference = "'" + text + "'";
    }
    return result;
}

}  // namespace zrtest

#endif
