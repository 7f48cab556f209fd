// SPDX-License-Identifier: BSD-3-Clause
// Generated CSV fields for comparing the library's number reading with strtod in the "C" locale:
// plain and long decimals, every printf form, decimals next to the middle of two doubles,
// subnormals, overflow, hexadecimal numbers (long ones, ties, subnormal and huge exponents),
// infinities and NaNs in every case and with payloads, partial forms, blanks before and garbage
// after, signs, quotation characters ('|') and broken numbers. No field holds the delimiter ','.
#ifndef ZR_NUMBER_FIELDS_H
#define ZR_NUMBER_FIELDS_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "test_random.h"

namespace zrtest {

class NumberFields {
  public:
    explicit NumberFields(uint64_t seed) : random_(seed * 0x9E3779B97F4A7C15u + 1) {}

    // The next field.
    std::string next()
    {
        switch (below(17)) {
        case 0: return printed('g', 17, anyDouble());
        case 1: return printed('g', static_cast<int>(below(20)), anyDouble());
        case 2: return printed('f', static_cast<int>(below(12)), moderate());
        case 3: return printed('e', 6, anyDouble());
        case 4: return shortDecimal();
        case 5: return printed('a', -1, anyDouble());
        case 6: return special();
        case 7: return longDigits();
        case 8: return quoted(next());
        case 9: return mutated(printed('g', 17, moderate()));
        case 10: return mutated(shortDecimal());
        case 12: return hexadecimal();
        case 13: return spelledOut();
        case 14: return blanked(next());
        case 15: return trailed(next());
        case 16: return nearHalfway();
        default: return printed('g', 17, moderate());
        }
    }

  private:
    TestRandom random_;

    uint64_t random() { return random_.next(); }
    uint64_t below(uint64_t bound) { return random_.below(bound); }

    // Any finite double, subnormals included, from its bits.
    double anyDouble()
    {
        for (;;) {
            const uint64_t bits = random();
            double value;
            memcpy(&value, &bits, sizeof value);
            if (value - value == 0) return value;  // finite
        }
    }
    double moderate() { return (static_cast<double>(random() >> 11) * 0x1.0p-53 - 0.5) * 2e6; }

    // value printed with %.<precision><conversion> (%a for 'a').
    static std::string printed(char conversion, int precision, double value)
    {
        char text[400];
        switch (conversion) {
        case 'g': snprintf(text, sizeof text, "%.*g", precision, value); break;
        case 'f': snprintf(text, sizeof text, "%.*f", precision, value); break;
        case 'e': snprintf(text, sizeof text, "%.*e", precision, value); break;
        default: snprintf(text, sizeof text, "%a", value); break;
        }
        return text;
    }

    std::string sign()
    {
        switch (below(4)) {
        case 0: return "-";
        case 1: return "+";
        default: return "";
        }
    }

    // count hexadecimal digits: random, all 'f' (carries), or a tie pattern (a digit, then 8 or 7,
    // then zeros, perhaps a last 1), in either case.
    std::string hexDigits(uint64_t count)
    {
        static const char digits[] = "0123456789abcdefABCDEF";
        std::string text;
        const uint64_t form = below(4);
        for (uint64_t d = 0; d < count; ++d) {
            if (form == 1)
                text += below(8) ? 'f' : 'F';
            else if (form == 2 && d > 0)
                text += '0';
            else
                text += digits[below(sizeof digits - 1)];
        }
        if (form == 2 && !text.empty()) {
            text[below(text.size())] = below(2) ? '8' : '7';
            if (below(2)) text += '1';
        }
        return text;
    }

    // [p|P][sign]digits, often near the ends of the range, sometimes without digits.
    std::string binaryExponent()
    {
        std::string text = below(4) ? "p" : "P";
        switch (below(9)) {
        case 0: return text;
        case 1: return text + (below(2) ? "+" : "-");
        case 2: return text + "-" + std::to_string(1000 + below(150));
        case 3: return text + std::to_string(990 + below(60));
        case 4: return text + (below(2) ? "-" : "+") + "99999999999999999999";
        case 5: return text + "+00000000000000000000000" + std::to_string(below(10));
        default: return text + sign() + std::to_string(below(70));
        }
    }

    std::string hexadecimal()
    {
        std::string text = sign() + (below(3) ? "0x" : "0X");
        if (below(4) == 0) text += std::string(below(20), '0');
        text += hexDigits(below(4) ? below(18) : below(40));
        if (below(2)) text += "." + hexDigits(below(4) ? below(18) : below(40));
        if (below(5)) text += binaryExponent();
        return text;
    }

    // What nan(...) may hold: decimal, octal or hexadecimal payloads, too large ones, letters and
    // '_', nothing.
    std::string nanSequence()
    {
        static const char characters[] = "0123456789abcxyzABCXYZ_";
        switch (below(6)) {
        case 0: return std::to_string(random() >> below(64));
        case 1: return "0" + std::to_string(below(100000000));
        case 2: return (below(2) ? "0x" : "0X") + hexDigits(below(18));
        case 3: return std::string(1 + below(25), static_cast<char>('1' + below(9)));
        case 4: return "";
        default: {
            std::string text;
            for (uint64_t length = below(7); length > 0; --length) {
                text += characters[below(sizeof characters - 1)];
            }
            return text;
        }
        }
    }

    // A sign, then "infinity" or "nan" in random case, whole or cut short; a nan may carry
    // "(n-char-sequence)", closed or not.
    std::string spelledOut()
    {
        const std::string word = below(2) ? "infinity" : "nan";
        const uint64_t length = below(3) ? word.size() : 1 + below(word.size());
        std::string text = sign();
        for (uint64_t c = 0; c < length; ++c) {
            const char letter = word[c];
            text += below(3) ? letter : static_cast<char>(letter - 'a' + 'A');
        }
        if (word == "nan" && length == 3 && below(3)) {
            text += "(" + nanSequence();
            if (below(6)) text += ")";
        }
        return text;
    }

    // text after blanks: the C locale's white space and bytes that are none.
    std::string blanked(const std::string &text)
    {
        static const char blanks[] = " \t\n\v\f\r \x1c\xa0";
        std::string prefix;
        for (uint64_t count = 1 + below(3); count > 0; --count) {
            prefix += blanks[below(below(8) ? 7 : sizeof blanks - 1)];
        }
        return prefix + text;
    }

    // text followed by something that might look like more of it.
    std::string trailed(const std::string &text)
    {
        // Bytes next to the digits in code order ('/', ':') and those that carry when 6 is added
        // to them (0xFA and above, "\3729" is 0xFA then '9') test how the end of a run of digits
        // is found.
        static const char *const tails[] = {
            "x", "p",  "p+",  "p1", "e", "e-", "e5", ")",     "(",    " ",    "\t", "abc",     ".",
            "_", "0x", "inf", ";",  ".", "/",  ":",  "\3729", "\xff", "\x80", "*1", "\xfe\xff"};
        return text + tails[below(sizeof tails / sizeof tails[0])];
    }

    // A decimal close to the middle of two neighbouring doubles (exact ties included), where
    // rounding is hardest: the middle, exact in a long double, printed with many or few digits.
    std::string nearHalfway()
    {
        const double low = std::fabs(anyDouble());
        const double high = std::nextafter(low, HUGE_VAL);
        if (!std::isfinite(high)) return printed('g', 17, low);
        const long double middle = (static_cast<long double>(low) + high) / 2;
        char text[1200];
        const int digits = below(3) ? 800 : 17 + static_cast<int>(below(30));
        snprintf(text, sizeof text, "%.*Le", digits, middle);
        std::string result = text;
        if (below(3) == 0) result.insert(result.find('e'), "1");  // just above
        return result;
    }

    std::string shortDecimal()
    {
        std::string text = below(4) == 0 ? "-" : "";
        text += std::to_string(below(100000));
        const uint64_t decimals = below(8);
        if (decimals > 0) {
            text += '.';
            for (uint64_t d = 0; d < decimals; ++d) text += static_cast<char>('0' + below(10));
        }
        return text;
    }

    std::string longDigits()
    {
        std::string text;
        const uint64_t length = 1 + below(40);
        for (uint64_t d = 0; d < length; ++d) text += static_cast<char>('0' + below(10));
        if (below(2)) text.insert(below(text.size() + 1), ".");
        if (below(3) == 0) text += "e" + std::to_string(static_cast<int64_t>(below(700)) - 350);
        return text;
    }

    std::string special()
    {
        static const char *const forms[] = {
            "inf",
            "-inf",
            "+inf",
            "Infinity",
            "-INFINITY",
            "infinit",
            "nan",
            "-nan",
            "NaN",
            "nan(123)",
            "nan(abc_1)",
            "nan(",
            "0x1p3",
            "0x1.8p-2",
            "-0X1A",
            "0x",
            "0x.p1",
            "1e999",
            "-1e999",
            "1e-999",
            "4.9406564584124654e-324",
            "2.4703282292062327e-324",
            "2.4703282292062328e-324",
            "2.2250738585072011e-308",
            "2.2250738585072014e-308",
            "1.7976931348623157e308",
            "1.7976931348623158e308",
            "1.7976931348623159e308",
            "9007199254740993",
            "0.1",
            "",
            ".",
            "-",
            "+",
            "e5",
            "1e",
            "1e+",
            "1e-",
            "1.2.3",
            "--1",
            "1-",
            " 7",
            "7 ",
            "\t7",
            "  -0.5",
            "+5",
            "-0",
            "-0.0",
            "+0",
            "0",
            "1E5",
            "1.e5",
            ".e5",
            ".5",
            "5.",
            "-.5",
            "000123.4500",
            "0000000000000000000001",
            "123456789012345678901234567890",
            "1_000",
            "12abc",
            "abc",
            "\v1",
            "1\f",
        };
        return forms[below(sizeof forms / sizeof forms[0])];
    }

    std::string quoted(const std::string &inner)
    {
        switch (below(4)) {
        case 0: return "|" + inner + "|";
        case 1: return "|" + inner;
        case 2: return inner + "|";
        default: return inner.substr(0, inner.size() / 2) + "|" + inner.substr(inner.size() / 2);
        }
    }

    std::string mutated(std::string text)
    {
        static const char alphabet[] = "0123456789+-.eExXpP |inafty\t/:\xfa\xff";
        const uint64_t changes = 1 + below(3);
        for (uint64_t c = 0; c < changes; ++c) {
            const size_t at = below(text.size() + 1);
            const char character = alphabet[below(sizeof alphabet - 1)];
            switch (below(3)) {
            case 0: text.insert(at, 1, character); break;
            case 1:
                if (at < text.size()) text.erase(at, 1);
                break;
            default:
                if (at < text.size()) text[at] = character;
                break;
            }
        }
        return text;
    }
};

}  // namespace zrtest

#endif
