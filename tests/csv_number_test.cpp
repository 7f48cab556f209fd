// SPDX-License-Identifier: BSD-3-Clause
// Reading CSV fields as reals: the fast reader must give exactly what strtod gives, for the subset
// of numbers it takes, and leave the rest to the exact reader.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "number_differences.h"
#include "real_reader.h"

#ifndef ZR_ARITHMETIC_FOLLOWS_ROUNDING_MODE
#define ZR_ARITHMETIC_FOLLOWS_ROUNDING_MODE 1
#endif

namespace {

// Whether the floating-point arithmetic follows the rounding mode the process sets.
constexpr bool kArithmeticFollowsRoundingMode = ZR_ARITHMETIC_FOLLOWS_ROUNDING_MODE != 0;

uint64_t bitsOf(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The fast run over field as the one field of a stored line: whether it took the field, and the
// value it gave.
bool fastRunTakes(const std::string &field, double *value)
{
    zr::CsvFile file{};
    char delimiter[] = ",";
    file.delimiter = delimiter;
    file.quotation = '"';
    std::vector<char> text(field.begin(), field.end());
    text.resize(field.size() + 1 + zr::kCsvTextPadding, '\0');
    file.lines.text = text.data();
    file.lines.size = field.size() + 1;
    file.lines.capacity = text.size();
    zr::CsvFieldReader reader = zr::csvFieldReaderFor(&file);
    zr::csvFieldReaderStartLine(&reader, file.lines.text);
    return zr::csvFieldReaderReadPlain(&reader, value, 1) == 1;
}

TEST(CsvNumbers, ReadEveryGeneratedFieldExactlyAsStrtodInTheCLocale)
{
    // A sample of the benchmark's long differential run (bench/number_differences).
    const zrtest::NumberComparison result = zrtest::compareNumbers(200000, 7);
    EXPECT_EQ(0u, result.differences) << "first: " << result.firstDifference;
    EXPECT_GT(result.converted, result.fields / 2) << "most generated fields are numbers";
    EXPECT_LT(result.converted, result.fields) << "and some are not";
}

// The subset the fast run takes (real_reader.h describes it): [-]digits[.digits][(e|E)[sign]digits]
// with one digit at least and 19 at most, leading zeros counted, and a finite value. Whatever it
// takes has the exact reader's bits; whatever it leaves, the exact reader reads.
TEST(CsvNumbers, FastRunTakesItsSubsetWithTheExactReadersBits)
{
    struct Case {
        const char *field;
        bool taken;
    };
    const Case cases[] = {
        {"0", true},
        {"-0", true},
        {"12.5", true},
        {".5", true},
        {"5.", true},
        {"-7.25e-3", true},
        {"1E+22", true},
        {"1234567890123456789", true},      // 19 digits
        {"0.000000000000000001", true},     // 19 digits, 18 of them zeros
        {"12345678901234567890", false},    // 20 digits
        {"0.0000000000000000001", false},   // 20 digits, leading zeros counted
        {"0.12345678901234567", true},      // above 2^53: the rounding step's
        {"9007199254740993", true},         // 2^53 + 1, a tie
        {"2.2250738585072011e-308", true},  // next to the smallest normal
        {"4.9406564584124654e-324", true},  // the smallest subnormal
        {"1e-400", true},                   // underflows to 0
        {"1e400", false},                   // overflows: the exact reader decides
        {"-1.8e308", false},                // overflows too
        {"1.7976931348623157e308", true},   // the largest double
        {"+1", false},
        {" 1", false},
        {"1e", false},
        {"1e+", false},
        {".", false},
        {"-", false},
        {"0x1p3", false},
        {"inf", false},
        {"nan", false},
        {"1.5x", false},
        {"\"1\"", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        double fast = -1;
        EXPECT_EQ(c.taken, fastRunTakes(c.field, &fast));
        double exact = -1;
        const char *end = zr::realReaderRead(c.field, &exact);
        if (c.taken) {
            EXPECT_EQ('\0', *end);
            EXPECT_EQ(bitsOf(exact), bitsOf(fast));
        }
    }
}

// In another rounding mode one division or multiplication rounds otherwise, so the fast reader
// steps aside and the exact reader, which ignores the mode, gives the round-to-nearest bits.
TEST(CsvNumbers, FieldsReadAsRoundedToNearestWhateverRoundingModeTheProcessSet)
{
    const char *const fields[] = {"0.1", "-0.3", "2.675", "1e23", "0.12345678901234567", "7e-310"};
    std::vector<uint64_t> nearest;
    std::vector<char> text;
    for (const char *field : fields) {
        double value = -1;
        ASSERT_TRUE(zrtest::libraryValue(field, &text, &value));
        nearest.push_back(bitsOf(value));
    }
    double ignored = 0;
    EXPECT_TRUE(fastRunTakes("0.1", &ignored)) << "the fast reader is used in round-to-nearest";
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(0, fesetround(mode));
        const bool fastTaken = fastRunTakes("0.1", &ignored);
        std::vector<uint64_t> read;
        for (const char *field : fields) {
            double value = -1;
            zrtest::libraryValue(field, &text, &value);
            read.push_back(bitsOf(value));
        }
        fesetround(FE_TONEAREST);
        // Where the arithmetic ignores the mode (valgrind's), the fast reader rightly sees
        // round-to-nearest; the values must be right either way.
        if (kArithmeticFollowsRoundingMode) {
            EXPECT_FALSE(fastTaken) << "mode " << mode;
        }
        EXPECT_EQ(nearest, read) << "mode " << mode;
    }
}

}  // namespace
