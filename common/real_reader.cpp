// SPDX-License-Identifier: BSD-3-Clause
// Reading reals as glibc's strtod reads them in the "C" locale: fast_float for decimals, and the
// hexadecimal, infinity and NaN forms here, assembled from their bits.
#include "real_reader.h"

#include <cstdint>
#include <cstring>

#include <fast_float/fast_float.h>

namespace zr {
namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kInfinityBits = uint64_t{0x7ff} << 52;
constexpr uint64_t kQuietNanBits = uint64_t{0xfff} << 51;   // glibc's NAN: quiet, no payload
constexpr uint64_t kPayloadMask = (uint64_t{1} << 51) - 1;  // what nan(...) can set below it
constexpr uint64_t kHiddenBit = uint64_t{1} << 52;
constexpr int kSignificandBits = 53;
constexpr int64_t kLowestQuantum = -1074;  // the exponent of the smallest subnormal
constexpr int kKeptHexDigits = 16;         // what fits an uint64_t; later digits only stick
// Binary exponents beyond this are saturated: no text is long enough for its digits to bring
// such a number back into range.
constexpr int64_t kExponentLimit = int64_t{1} << 50;

double fromBits(uint64_t bits)
{
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

double withSign(double magnitude, bool negative) { return negative ? -magnitude : magnitude; }

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit, or -1.
int hexDigit(char c)
{
    if (isDigit(c)) return c - '0';
    const char lower = lowerCase(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Whether [at, end) starts with word (lower case), whatever the case of the text.
bool startsWithWord(const char *at, const char *end, const char *word)
{
    for (; *word != '\0'; ++at, ++word) {
        if (at == end || lowerCase(*at) != *word) return false;
    }
    return true;
}

// The bits of mantissa * 2^exponent, rounded to nearest with ties to even; sticky says that nonzero
// bits were dropped below the mantissa. Overflow gives infinity, underflow a subnormal or zero.
uint64_t roundedBits(uint64_t mantissa, int64_t exponent, bool sticky)
{
    if (mantissa == 0) return 0;
    const int topBit = 63 - __builtin_clzll(mantissa);
    const int64_t leading = topBit + exponent;  // the exponent of the leading bit
    int64_t quantum = leading - (kSignificandBits - 1);
    if (quantum < kLowestQuantum) quantum = kLowestQuantum;
    const int64_t dropped = quantum - exponent;
    uint64_t result;
    if (dropped <= 0) {
        result = mantissa << -dropped;  // exact, and never more than 53 bits
    } else if (dropped > 64) {
        result = 0;  // below half the smallest subnormal
    } else {
        const uint64_t half = uint64_t{1} << (dropped - 1);
        const uint64_t rest = dropped == 64 ? mantissa : mantissa & ((half << 1) - 1);
        result = dropped == 64 ? 0 : mantissa >> dropped;
        if (rest > half || (rest == half && (sticky || (result & 1) != 0))) ++result;
    }
    if (result < kHiddenBit) return result;  // subnormal (or zero); its bits are the count itself
    if (result == kHiddenBit << 1) {
        result >>= 1;
        ++quantum;
    }
    const int64_t biased = quantum + 1075;
    if (biased >= 0x7ff) return kInfinityBits;
    return static_cast<uint64_t>(biased) << 52 | (result & (kHiddenBit - 1));
}

// Adds the decimal digits at at to *exponent, saturated at kExponentLimit; returns where they end.
const char *addExponentDigits(const char *at, const char *end, int64_t *exponent)
{
    for (; at != end && isDigit(*at); ++at) {
        if (*exponent < kExponentLimit) *exponent = *exponent * 10 + (*at - '0');
    }
    return at;
}

// The digits of a hexadecimal number: its value is mantissa * 2^exponent, with nonzero digits
// beyond the 16 significant ones kept only as sticky.
struct HexadecimalDigits {
    uint64_t mantissa = 0;
    int64_t exponent = 0;
    bool sticky = false;
    bool any = false;  // whether there was a digit at all
};

// Reads hexadecimal digits with at most one '.' among them; returns where they end.
const char *readHexadecimalDigits(const char *at, const char *end, HexadecimalDigits *digits)
{
    int kept = 0;
    bool inFraction = false;
    for (; at != end; ++at) {
        if (*at == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        const int digit = hexDigit(*at);
        if (digit < 0) break;
        digits->any = true;
        if (kept < kKeptHexDigits && (digits->mantissa != 0 || digit != 0)) {
            digits->mantissa = digits->mantissa << 4 | static_cast<uint64_t>(digit);
            ++kept;
            if (inFraction) digits->exponent -= 4;
        } else if (kept == kKeptHexDigits) {
            digits->sticky = digits->sticky || digit != 0;
            if (!inFraction && digits->exponent < kExponentLimit) digits->exponent += 4;
        } else if (inFraction && digits->exponent > -kExponentLimit) {
            digits->exponent -= 4;  // a leading zero of the fraction
        }
    }
    return at;
}

// Reads a binary exponent "p[sign]digits" (either case of p) at at and adds it to *exponent;
// returns where it ends, or at when there are no digits.
const char *readBinaryExponent(const char *at, const char *end, int64_t *exponent)
{
    if (at == end || lowerCase(*at) != 'p') return at;
    const char *digits = at + 1;
    const bool negative = digits != end && *digits == '-';
    if (digits != end && (*digits == '-' || *digits == '+')) ++digits;
    if (digits == end || !isDigit(*digits)) return at;
    int64_t written = 0;
    const char *stop = addExponentDigits(digits, end, &written);
    *exponent += negative ? -written : written;
    return stop;
}

// A hexadecimal number whose "0x" starts at at. Without a single hexadecimal digit after the "0x"
// only the '0' is read.
const char *readHexadecimal(const char *at, const char *end, bool negative, double *value)
{
    HexadecimalDigits digits;
    const char *stop = readHexadecimalDigits(at + 2, end, &digits);
    if (!digits.any) {
        *value = withSign(0.0, negative);
        return at + 1;
    }
    stop = readBinaryExponent(stop, end, &digits.exponent);
    const uint64_t sign = negative ? kSignBit : 0;
    *value = fromBits(sign | roundedBits(digits.mantissa, digits.exponent, digits.sticky));
    return stop;
}

// The payload glibc takes from the n-char-sequence [begin, end) of nan(...): the sequence read as
// strtoull reads it with base 0 (saturated on overflow), or 0 when that reading does not take the
// whole sequence.
uint64_t nanPayload(const char *begin, const char *end)
{
    int base = 10;
    const char *at = begin;
    if (end - begin >= 3 && at[0] == '0' && lowerCase(at[1]) == 'x' && hexDigit(at[2]) >= 0) {
        base = 16;
        at += 2;
    } else if (at != end && at[0] == '0') {
        base = 8;
    }
    uint64_t payload = 0;
    bool overflow = false;
    for (; at != end; ++at) {
        const int digit = hexDigit(*at);
        if (digit < 0 || digit >= base) return 0;  // strtoull stops inside the sequence
        const uint64_t unsignedDigit = static_cast<uint64_t>(digit);
        overflow = overflow || payload > (UINT64_MAX - unsignedDigit) / static_cast<uint64_t>(base);
        payload = payload * static_cast<uint64_t>(base) + unsignedDigit;
    }
    return overflow ? UINT64_MAX : payload;
}

bool isNanSequenceCharacter(char c)
{
    const char lower = lowerCase(c);
    return isDigit(c) || (lower >= 'a' && lower <= 'z') || c == '_';
}

// "nan" at at, with "(n-char-sequence)" after it when the ')' is there.
const char *readNan(const char *at, const char *end, bool negative, double *value)
{
    const char *stop = at + 3;
    uint64_t payload = 0;
    if (stop != end && *stop == '(') {
        const char *sequence = stop + 1;
        const char *close = sequence;
        while (close != end && isNanSequenceCharacter(*close)) ++close;
        if (close != end && *close == ')') {
            payload = nanPayload(sequence, close);
            stop = close + 1;
        }
    }
    const uint64_t sign = negative ? kSignBit : 0;
    *value = fromBits(sign | kQuietNanBits | (payload & kPayloadMask));
    return stop;
}

// A decimal number at at (a digit or '.'), or none. Newer fast_float releases (6.1.6 and 8.x
// among them, not 3.9) report a value that overflows to infinity or underflows to zero as out of
// range, yet store that value and its end as for any other; strtod reads it as a number too (and
// sets errno, which this reader does not).
const char *readDecimal(const char *at, const char *end, bool negative, double *value)
{
    double magnitude = 0;
    const fast_float::from_chars_result read = fast_float::from_chars(at, end, magnitude);
    if (read.ec != std::errc() && read.ec != std::errc::result_out_of_range) return nullptr;
    *value = withSign(magnitude, negative);
    return read.ptr;
}

}  // namespace

const char *realReaderRead(const char *begin, const char *end, double *value)
{
    *value = 0.0;
    const char *at = begin;
    while (at != end && isCSpace(*at)) ++at;
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) ++at;
    if (at == end) return begin;
    const char *stop = nullptr;
    if (at[0] == '0' && end - at >= 2 && lowerCase(at[1]) == 'x') {
        stop = readHexadecimal(at, end, negative, value);
    } else if (isDigit(*at) || *at == '.') {
        stop = readDecimal(at, end, negative, value);
    } else if (startsWithWord(at, end, "inf")) {
        *value = withSign(fromBits(kInfinityBits), negative);
        stop = at + (startsWithWord(at + 3, end, "inity") ? 8 : 3);
    } else if (startsWithWord(at, end, "nan")) {
        stop = readNan(at, end, negative, value);
    }
    if (stop != nullptr) return stop;
    *value = 0.0;
    return begin;
}

const char *realReaderRead(const char *text, double *value)
{
    return realReaderRead(text, text + strlen(text), value);
}

}  // namespace zr
