// Generated CSV fields for comparing the library's number reading with strtod in the "C" locale:
// plain and long decimals, every printf form, subnormals, overflow, hexadecimal, infinities, NaNs,
// blanks, signs, quotation characters ('|') and broken numbers. No field holds the delimiter ','.
#ifndef ZR_NUMBER_FIELDS_H
#define ZR_NUMBER_FIELDS_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace zrtest {

class NumberFields {
public:
    explicit NumberFields(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}

    // The next field.
    std::string next()
    {
        switch (below(12)) {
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
        default: return printed('g', 17, moderate());
        }
    }

private:
    uint64_t state_;

    uint64_t random()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    uint64_t below(uint64_t bound) { return random() % bound; }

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
            "inf", "-inf", "+inf", "Infinity", "-INFINITY", "infinit", "nan", "-nan", "NaN",
            "nan(123)", "nan(abc_1)", "nan(", "0x1p3", "0x1.8p-2", "-0X1A", "0x", "0x.p1",
            "1e999", "-1e999", "1e-999", "4.9406564584124654e-324", "2.4703282292062327e-324",
            "2.4703282292062328e-324", "2.2250738585072011e-308", "2.2250738585072014e-308",
            "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
            "9007199254740993", "0.1", "", ".", "-", "+", "e5", "1e", "1e+", "1e-", "1.2.3",
            "--1", "1-", " 7", "7 ", "\t7", "  -0.5", "+5", "-0", "-0.0", "+0", "0", "1E5",
            "1.e5", ".e5", ".5", "5.", "-.5", "000123.4500", "0000000000000000000001",
            "123456789012345678901234567890", "1_000", "12abc", "abc", "\v1", "1\f",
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
        static const char alphabet[] = "0123456789+-.eExXpP |inafty\t";
        const uint64_t changes = 1 + below(3);
        for (uint64_t c = 0; c < changes; ++c) {
            const size_t at = below(text.size() + 1);
            const char character = alphabet[below(sizeof alphabet - 1)];
            switch (below(3)) {
            case 0: text.insert(at, 1, character); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            default: if (at < text.size()) text[at] = character; break;
            }
        }
        return text;
    }
};

}  // namespace zrtest

#endif
