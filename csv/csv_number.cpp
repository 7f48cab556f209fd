// Field conversion: fast_float for plain decimal numbers, strtod in the "C" locale for the rest.
#include "csv_number.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fast_float/fast_float.h>

namespace zr {
namespace {

// Every character of a decimal number that the fast reader accepts.
bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Exact powers of ten: every one of them is a double without rounding.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short number, [-]digits[.digits] with at most 15 digits and no exponent: its digits
// form an integer below 2^53 and its scale a power of ten up to 10^22, both exact doubles, so one
// division gives the correctly rounded value, the very value strtod gives. Returns where it
// stopped, or none when the text is not of this form.
const char *shortDecimal(const char *text, double *value)
{
    const char *at = text;
    const bool negative = *at == '-';
    if (negative) ++at;
    uint64_t digits = 0;
    int count = 0;
    int scale = 0;
    for (; *at >= '0' && *at <= '9'; ++at, ++count) digits = digits * 10 + static_cast<unsigned>(*at - '0');
    if (*at == '.') {
        for (++at; *at >= '0' && *at <= '9'; ++at, ++count, ++scale) {
            digits = digits * 10 + static_cast<unsigned>(*at - '0');
        }
    }
    if (count == 0 || count > 15 || *at == 'e' || *at == 'E') return nullptr;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[scale];
    *value = negative ? -magnitude : magnitude;
    return at;
}

}  // namespace

bool csvFastNumbersAllowed(char delimiter, char quotation)
{
    // strtod honours the rounding mode; the fast reader's results are checked against it only for
    // round-to-nearest, the mode simulations run in.
    return !isNumberCharacter(delimiter) && !isNumberCharacter(quotation) &&
           fast_float::detail::rounds_to_nearest();
}

const char *csvFastNumber(const char *text, const char *limit, double *value)
{
    if (const char *stop = shortDecimal(text, value)) return stop;
    double result = 0;
    const fast_float::from_chars_result read = fast_float::from_chars(text, limit, result);
    // Infinities and NaNs (spelled out, or from overflow) go the general way, where strtod
    // decides their bits.
    if (read.ec != std::errc() || !std::isfinite(result)) return nullptr;
    *value = result;
    return read.ptr;
}

CsvNumberStatus csvConvertField(const char *begin, const char *end, char quotation,
                                NumericLocale locale, double *value)
{
    size_t length = static_cast<size_t>(end - begin);
    const bool quoted = length > 0 && begin[0] == quotation && end[-1] == quotation;
    // strtod needs a NUL-terminated text: a copy, made on the stack for the usual short field.
    char small[128];
    char *copy = length < sizeof small ? small : static_cast<char *>(malloc(length + 1));
    if (copy == nullptr) return CsvNumberStatus::outOfMemory;
    memcpy(copy, begin, length);
    if (quoted) {
        copy[0] = ' ';
        --length;  // for a lone quotation character this wins: the field is empty
    }
    copy[length] = '\0';
    char *stop = nullptr;
    *value = strtodC(copy, &stop, locale);
    const bool whole = *stop == '\0';
    if (copy != small) free(copy);
    if (whole) return CsvNumberStatus::converted;
    *value = 0.0;
    return CsvNumberStatus::notANumber;
}

}  // namespace zr
