// SPDX-License-Identifier: BSD-3-Clause
// Field conversion: fast_float for plain decimal numbers, the exact reader for the rest.
#include "csv_number.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <fast_float/fast_float.h>

#include "csv_line_store.h"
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

// Appends the run of digits at at to *digits and *count, eight bytes at a time: the first byte
// that is no digit is found in a word, and the digits before it are read as one eight-digit number
// whose leading places are '0's. Returns where the run ended, or none when the count would pass 19.
// Reads eight bytes at at: every stored line lies inside the text block, whose padding covers that.
inline const char *digitRun(const char *at, uint64_t *digits, int *count)
{
    constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr uint64_t kZeros = 0x3030303030303030;
    for (;;) {
        const uint64_t word = fast_float::read_u64(at);
        // A byte is a digit when its high nibble and that of the byte plus 6 are both 3. A carry
        // out of a byte (one of 0xFA and above, no digit) only touches the bytes after it.
        const uint64_t nonDigits = ((word & kHighNibbles) ^ kZeros) |
                                   (((word + 0x0606060606060606) & kHighNibbles) ^ kZeros);
        const int run = nonDigits == 0 ? 8 : __builtin_ctzll(nonDigits) / 8;
        if (*count + run > 19) return nullptr;
        if (run == 0) return at;
        const uint64_t aligned =
            run == 8 ? word : (word << (8 * (8 - run))) | (kZeros >> (8 * run));
        *digits = *digits * kPowersOfTen[run] + fast_float::parse_eight_digits_unrolled(aligned);
        *count += run;
        at += run;
        if (run < 8) return at;
    }
}

// A decimal number [-]digits[.digits][(e|E)[+|-]digits] with at most 19 significant digits, as an
// integer and a power of ten: parsed once, then converted the way fast_float converts it (exactly
// by one operation where both parts are exact doubles, by Eisel-Lemire otherwise). Returns where
// it stopped, or none when the text is not of this form or its value needs fast_float's slow path
// (that path then reads it whole).
[[gnu::always_inline]] inline const char *decimalNumber(const char *text, double *value)
{
    using Format = fast_float::binary_format<double>;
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
        int64_t exponent = 0;
        for (; *exponentAt >= '0' && *exponentAt <= '9'; ++exponentAt) {
            if (exponent < 100000) exponent = exponent * 10 + (*exponentAt - '0');
        }
        power += negativeExponent ? -exponent : exponent;
        at = exponentAt;
    }
    if (power >= Format::min_exponent_fast_path() && power <= Format::max_exponent_fast_path() &&
        digits <= Format::max_mantissa_fast_path()) {
        double magnitude = static_cast<double>(digits);
        if (power < 0)
            magnitude /= Format::exact_power_of_ten(-power);
        else
            magnitude *= Format::exact_power_of_ten(power);
        *value = negative ? -magnitude : magnitude;
        return at;
    }
    const fast_float::adjusted_mantissa rounded = fast_float::compute_float<Format>(power, digits);
    if (rounded.power2 < 0) return nullptr;  // too close to call without all the digits
    fast_float::to_float(negative, rounded, *value);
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

}  // namespace

bool csvNumberFastAllowed(char delimiter, char quotation)
{
    // The fast reader's results are checked against strtod only for round-to-nearest, the mode
    // simulations run in.
    return !isNumberCharacter(delimiter) && !isNumberCharacter(quotation) &&
           fast_float::detail::rounds_to_nearest();
}

// Longer numbers, and those too close to a tie to call from 19 digits, go the general way, whose
// reader takes all their digits: fast_float's full parse stays in one object of the library, which
// keeps the static archive's one object free of duplicate template copies.
const char *csvNumberReadRun(const char *text, char delimiter, double *values, size_t count,
                             size_t *read)
{
    return plainRun(text, delimiter, values, count, read);
}

const char *csvNumberReadRows(const char *line, char delimiter, double *values, size_t columns,
                              size_t rows, size_t *read)
{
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
