// SPDX-License-Identifier: BSD-3-Clause
// Field conversion: a digit parse of our own for plain decimal numbers, with fast_float's rounding
// step (fast_float_scaling.h) where one operation cannot be exact; the exact reader for the rest.
#include "csv_number.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "checks.h"
#include "csv_line_store.h"
#include "fast_float_scaling.h"
#include "platform.h"
#include "real_reader.h"

namespace zr {
namespace {

// Every character of a decimal number that the fast reader accepts.
bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

constexpr uint64_t kPowersOfTen[9] = {1,      10,      100,      1000,     10000,
                                      100000, 1000000, 10000000, 100000000};

// The powers of ten that are exact doubles, and the bound up to which every integer is one: a
// product or quotient of two exact doubles is rounded once, which is correct rounding.
constexpr double kExactPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int64_t kLargestExactPower = 22;
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;

// The digit reader looks at eight bytes from any place up to a line's NUL.
static_assert(kCsvTextPadding >= 8, "the stored text's padding covers an eight-byte read");

// The eight ASCII digits of word (the first in its lowest byte) as a number, in three
// multiplications: neighbouring digits are joined into pairs, the pairs into fours, the fours into
// the eight.
inline uint32_t eightDigitsValue(uint64_t word)
{
    word -= 0x3030303030303030;
    word = (word * 10) + (word >> 8);  // each even byte now holds a two-digit pair
    const uint64_t pairsLow = word & 0x000000FF000000FF;
    const uint64_t pairsHigh = (word >> 16) & 0x000000FF000000FF;
    word = (pairsLow * (100 + (uint64_t{1000000} << 32)) +
            pairsHigh * (1 + (uint64_t{10000} << 32))) >>
           32;
    return static_cast<uint32_t>(word);
}

// Appends the run of digits at at to *digits and *count, eight bytes at a time: the first byte
// that is no digit is found in a word, and the digits before it are read as one eight-digit number
// whose leading places are '0's. Returns where the run ended, or none when the count would pass 19.
// Reads eight bytes at at: every stored line lies inside the text block, whose padding covers that.
inline const char *digitRun(const char *at, uint64_t *digits, int *count)
{
    constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr uint64_t kZeros = 0x3030303030303030;
    for (;;) {
        const uint64_t word = loadLittleEndian64(at);
        // A byte is a digit when its high nibble and that of the byte plus 6 are both 3. A carry
        // out of a byte (one of 0xFA and above, no digit) only touches the bytes after it.
        const uint64_t nonDigits = ((word & kHighNibbles) ^ kZeros) |
                                   (((word + 0x0606060606060606) & kHighNibbles) ^ kZeros);
        const int run = nonDigits == 0 ? 8 : __builtin_ctzll(nonDigits) / 8;
        if (*count + run > 19) return nullptr;
        if (run == 0) return at;
        const uint64_t aligned =
            run == 8 ? word : (word << (8 * (8 - run))) | (kZeros >> (8 * run));
        *digits = *digits * kPowersOfTen[run] + eightDigitsValue(aligned);
        *count += run;
        at += run;
        if (run < 8) return at;
    }
}

// magnitude (+0 or more) with the sign bit set when negative, by an OR rather than a branch: the
// signs in a column of data are often as good as random, and a mispredicted branch per number
// costs more than the rest of its conversion.
inline double withSignBit(double magnitude, bool negative)
{
    uint64_t bits;
    memcpy(&bits, &magnitude, sizeof bits);
    bits |= static_cast<uint64_t>(negative) << 63;
    memcpy(&magnitude, &bits, sizeof bits);
    return magnitude;
}

// A decimal number [-]digits[.digits][(e|E)[+|-]digits] with at most 19 digits, leading zeros
// included, as an integer and a power of ten: parsed once, then converted exactly by one operation
// where both parts are exact doubles (Clinger's fast path), by fast_float's Eisel-Lemire step
// otherwise. Returns where it stopped, or none when the text is not of this form or the rounding
// step cannot decide its value from 19 digits (the exact reader then reads it whole).
[[gnu::always_inline]] inline const char *decimalNumber(const char *text, double *value)
{
    const char *at = text;
    const bool negative = *at == '-';
    if (negative) ++at;
    uint64_t digits = 0;
    int count = 0;      // digits read, leading zeros included: at most 19 fit an uint64_t
    int64_t power = 0;  // of ten
    at = digitRun(at, &digits, &count);
    if (at == nullptr) return nullptr;
    if (*at == '.') {
        const char *fraction = digitRun(at + 1, &digits, &count);
        if (fraction == nullptr) return nullptr;
        power -= fraction - (at + 1);
        at = fraction;
    }
    if (count == 0) return nullptr;
    if (*at == 'e' || *at == 'E') {
        const char *exponentAt = at + 1;
        const bool negativeExponent = *exponentAt == '-';
        if (*exponentAt == '-' || *exponentAt == '+') ++exponentAt;
        if (*exponentAt < '0' || *exponentAt > '9') return nullptr;  // strtod would stop before 'e'
        // Saturated well past any double's range, which keeps the power inside an int.
        int64_t exponent = 0;
        for (; *exponentAt >= '0' && *exponentAt <= '9'; ++exponentAt) {
            if (exponent < 100000) exponent = exponent * 10 + (*exponentAt - '0');
        }
        power += negativeExponent ? -exponent : exponent;
        at = exponentAt;
    }
    double magnitude;
    if (power >= -kLargestExactPower && power <= kLargestExactPower &&
        digits <= kLargestExactInteger) {
        magnitude = static_cast<double>(digits);
        if (power < 0)
            magnitude /= kExactPowersOfTen[-power];
        else
            magnitude *= kExactPowersOfTen[power];
    } else if (!fastFloatScaled(digits, static_cast<int>(power), &magnitude)) {
        return nullptr;  // too close to call without all the digits
    }
    *value = withSignBit(magnitude, negative);
    return at;
}

// Inlined into the run reader, where most numbers are read.
[[gnu::always_inline]] inline const char *readFast(const char *text, double *value)
{
    const char *stop = decimalNumber(text, value);
    // Infinities from overflow go the general way too, which decides their bits as strtod does.
    return stop != nullptr && std::isfinite(*value) ? stop : nullptr;
}

// csvNumberReadRun, inlined into the row reader too.
[[gnu::always_inline]] inline const char *plainRun(const char *text, char delimiter, double *values,
                                                   size_t count, size_t *read)
{
    const char *stop = nullptr;
    size_t done = 0;
    for (; done < count; ++done) {
        const char *end = readFast(text, &values[done]);
        if (end == nullptr || end == text || (*end != delimiter && *end != '\0')) break;
        stop = end;
        if (*end == '\0') {
            ++done;
            break;
        }
        text = end + 1;
    }
    *read = done;
    return stop;
}

// Reads one row of exactly columns (at least 1) plain numbers into row; returns the start of the
// next line, or none when the line is not such a row (a field the run stops before, or a line
// that ends short: the general way reports both). Fields after the last one read are skipped.
inline const char *plainRow(const char *field, char delimiter, double *row, size_t columns)
{
    size_t read = 0;
    const char *stop = plainRun(field, delimiter, row, columns, &read);
    if (read < columns) return nullptr;
    return csvLineStoreAfter(*stop == '\0' ? stop : stop + strlen(stop));
}

// Whether the floating-point environment rounds to nearest: only then do 1 + tiny and 1 - tiny
// both round back to 1 (upward rounding moves the first, downward and toward zero the second).
// The operand is read from a volatile so that the sums are made now, in the current mode, and
// fegetround, which would bring in the maths library, is not needed.
bool roundsToNearest()
{
    static volatile float tiny = std::numeric_limits<float>::min();
    const float value = tiny;
    return value + 1.0f == 1.0f - value;
}

}  // namespace

bool csvNumberFastAllowed(char delimiter, char quotation)
{
    // Clinger's fast path rounds in the current mode, and so is exact only in round-to-nearest,
    // the mode simulations run in; in another the exact reader, which ignores the mode, reads all.
    return !isNumberCharacter(delimiter) && !isNumberCharacter(quotation) && roundsToNearest();
}

// Longer numbers, and those too close to a tie to call from 19 digits, go the general way, whose
// reader takes all their digits: fast_float's full parse stays in one object of the library, which
// keeps the static archive's one object free of duplicate template copies.
const char *csvNumberReadRun(const char *text, char delimiter, double *values, size_t count,
                             size_t *read)
{
    // A delimiter that a number may hold would be read as part of the number.
    ZR_EXPECTS(!isNumberCharacter(delimiter));
    return plainRun(text, delimiter, values, count, read);
}

const char *csvNumberReadRows(const char *line, char delimiter, double *values, size_t columns,
                              size_t rows, size_t *read)
{
    ZR_EXPECTS(!isNumberCharacter(delimiter));
    ZR_EXPECTS(columns > 0);  // a row of no fields would end nowhere
    size_t done = 0;
    for (; done < rows; ++done) {
        const char *next = plainRow(line, delimiter, values + done * columns, columns);
        if (next == nullptr) break;
        line = next;
    }
    *read = done;
    return line;
}

CsvNumberStatus csvNumberConvertField(const char *begin, const char *end, char quotation,
                                      double *value)
{
    const bool quoted = begin != end && begin[0] == quotation && end[-1] == quotation;
    if (quoted) {
        // The text read is the field with its first character made a blank and its last one
        // dropped; a lone quotation character leaves the empty text, which reads as 0.
        if (end - begin == 1) {
            *value = 0.0;
            return CsvNumberStatus::converted;
        }
        ++begin;
        --end;
    }
    const char *stop = realReaderRead(begin, end, value);
    // A blank alone is no number, so a quoted text must convert something.
    if (stop == end && !(quoted && stop == begin)) return CsvNumberStatus::converted;
    *value = 0.0;
    return CsvNumberStatus::notANumber;
}

}  // namespace zr
