// SPDX-License-Identifier: BSD-3-Clause
// Compares the exact real reader with glibc's strtod in the "C" locale on generated texts: the bits
// of the value and where reading stopped, for the NUL-terminated text and for the same text as a
// range inside a longer one.
#ifndef ZR_REAL_READER_DIFFERENCES_H
#define ZR_REAL_READER_DIFFERENCES_H

#include <cctype>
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

// glibc's strtod (2.36 at least) misrounds some hexadecimal numbers that round to a subnormal: of
// the bits it drops, those inside the hexadecimal digit that holds the rounding bit are lost, so
// a number just above a tie rounds as the tie. Where the reader and strtod differ, this decides
// whether value is the correctly rounded value of the hexadecimal number that is all of number:
// it cuts the number to 16 significant digits (the 16th made 1 when anything cut was not 0),
// which keeps how it rounds, lets glibc read that exactly as a long double, and rounds the long
// double to a double by the machine's own conversion.
inline bool isCorrectlyRoundedHexadecimal(std::string number, double value)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    const size_t prefix = number.find_first_of("xX");
    if (prefix == std::string::npos) return false;
    int significant = 0;
    size_t firstCut = std::string::npos;
    bool cutNonzero = false;
    for (size_t at = prefix + 1; at < number.size(); ++at) {
        const char c = number[at];
        if (c == '.') continue;
        if (!isxdigit(static_cast<unsigned char>(c))) break;
        if (significant < 15) {
            if (significant > 0 || c != '0') ++significant;
            continue;
        }
        if (firstCut == std::string::npos) firstCut = at;
        cutNonzero = cutNonzero || c != '0';
        number[at] = '0';
    }
    if (cutNonzero) number[firstCut] = '1';
    const double rounded = static_cast<double>(strtold_l(number.c_str(), nullptr, cLocale));
    return memcmp(&rounded, &value, sizeof value) == 0;
}
#else
// Other C libraries read hexadecimal, infinities and NaNs their own way, so there the reader
// itself stands in: what is compared with it then are the shortcuts taken before it.
constexpr bool kGlibcReference = false;

inline const char *referenceReal(const char *text, double *value)
{
    return zr::realReaderRead(text, value);
}

inline bool isCorrectlyRoundedHexadecimal(const std::string &, double) { return false; }
#endif

struct ReaderComparison {
    uint64_t texts = 0;
    uint64_t differences = 0;
    uint64_t converted = 0;          // texts that start with a number
    uint64_t glibcMisroundings = 0;  // where the reader is right and strtod is not
    std::string firstDifference;
    std::string firstMisrounding;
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
        const char *oursEnd = zr::realReaderRead(text.c_str(), &ours);
        longer = text + beyond[n % (sizeof beyond / sizeof beyond[0])];
        double ranged = -1;
        const char *rangedEnd =
            zr::realReaderRead(longer.data(), longer.data() + text.size(), &ranged);
        ++result.texts;
        if (expectedEnd != text.c_str()) ++result.converted;
        const ptrdiff_t expectedRead = expectedEnd - text.c_str();
        const bool same = sameReading(ours, oursEnd - text.c_str(), expected, expectedRead) &&
                          sameReading(ranged, rangedEnd - longer.data(), expected, expectedRead);
        if (same) continue;
        // Where strtod misrounds, the reader must be right, and read as far.
        const bool misrounding =
            sameReading(ranged, rangedEnd - longer.data(), ours, oursEnd - text.c_str()) &&
            oursEnd - text.c_str() == expectedRead &&
            isCorrectlyRoundedHexadecimal(text.substr(0, static_cast<size_t>(expectedRead)), ours);
        if (misrounding && result.glibcMisroundings++ == 0) result.firstMisrounding = text;
        if (!misrounding && result.differences++ == 0) result.firstDifference = "'" + text + "'";
    }
    return result;
}

}  // namespace zrtest

#endif
