// SPDX-License-Identifier: BSD-3-Clause
// The exact real reader: fixed expectations for every form it reads, the same on every platform;
// with glibc also a differential against its strtod in the "C" locale on generated texts.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "real_reader.h"
#include "real_reader_differences.h"

namespace {

uint64_t bitsOf(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// 2^-1075 written out in full.
const std::string kHalfOfSmallestSubnormal =
    "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000024703282292062327208828439643411068"
    "618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332"
    "835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536"
    "152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338"
    "409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226"
    "237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604"
    "162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373"
    "280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186"
    "948667994968324049705821028513185451396213837722826145437693412532098591327667236328125";

struct Reading {
    std::string text;
    uint64_t bits;     // of the value read
    ptrdiff_t length;  // of the number read; 0 when there is none
};

// What glibc's strtod reads in the "C" locale.
const Reading kReadings[] = {
    // Decimals: signs, blanks, partial exponents, rounding, overflow and underflow.
    {"0", 0x0000000000000000, 1},
    {"-0", 0x8000000000000000, 2},
    {"+0", 0x0000000000000000, 2},
    {"1", 0x3ff0000000000000, 1},
    {"-1.5", 0xbff8000000000000, 4},
    {" \t\n\v\f\r42", 0x4045000000000000, 8},  // every C space
    {"1e", 0x3ff0000000000000, 1},
    {"1e+", 0x3ff0000000000000, 1},
    {"1e-", 0x3ff0000000000000, 1},
    {"1E5x", 0x40f86a0000000000, 3},
    {".5", 0x3fe0000000000000, 2},
    {"5.", 0x4014000000000000, 2},
    {".", 0x0000000000000000, 0},
    {"-.", 0x0000000000000000, 0},
    {".e5", 0x0000000000000000, 0},
    {"1.e5", 0x40f86a0000000000, 4},
    {"0.1", 0x3fb999999999999a, 3},
    {"1e400", 0x7ff0000000000000, 5},
    {"-1e400", 0xfff0000000000000, 6},
    {"1e-400", 0x0000000000000000, 6},
    {"-1e-400", 0x8000000000000000, 7},
    {"4.9406564584124654e-324", 0x0000000000000001, 23},
    {"2.4703282292062327e-324", 0x0000000000000000, 23},
    {"2.4703282292062328e-324", 0x0000000000000001, 23},
    {"2.2250738585072011e-308", 0x000fffffffffffff, 23},
    {"1.7976931348623157e308", 0x7fefffffffffffff, 22},
    {"1.7976931348623158e308", 0x7fefffffffffffff, 22},
    {"1.7976931348623159e308", 0x7ff0000000000000, 22},
    {"9007199254740993", 0x4340000000000000, 16},  // a tie, to even
    {"9007199254740993.0000000000000000000000001", 0x4340000000000001, 42},
    {"123456789012345678901234567890", 0x45f8ee90ff6c373e, 30},
    {"0000000000000000000001", 0x3ff0000000000000, 22},
    {"1,5", 0x3ff0000000000000, 1},
    {"12abc", 0x4028000000000000, 2},
    {"1_000", 0x3ff0000000000000, 1},
    {"1e0000000000000000000000000001", 0x4024000000000000, 30},
    {"1e99999999999999999999", 0x7ff0000000000000, 22},
    {"0e99999999999999999999", 0x0000000000000000, 22},
    {"-0e-99999999999999999999", 0x8000000000000000, 24},
    {"00x1", 0x0000000000000000, 2},
    {"\x1c"
     "1",
     0x0000000000000000, 0},  // not a C space
    {"\xa0"
     "1",
     0x0000000000000000, 0},  // not a C space
    {"", 0x0000000000000000, 0},
    {" ", 0x0000000000000000, 0},
    {"-", 0x0000000000000000, 0},
    {"+", 0x0000000000000000, 0},
    {"+-1", 0x0000000000000000, 0},
    {"--1", 0x0000000000000000, 0},
    {"- 1", 0x0000000000000000, 0},
    // Half the smallest subnormal: a tie to 0. Just above it, the smallest subnormal.
    {kHalfOfSmallestSubnormal, 0x0000000000000000, 1077},
    {kHalfOfSmallestSubnormal + "1", 0x0000000000000001, 1078},
    // Halfway between 1 and the next double: a tie, to 1.
    {"1.00000000000000011102230246251565404236316680908203125", 0x3ff0000000000000, 55},
    {"1.000000000000000111022302462515654042363166809082031251", 0x3ff0000000000001, 56},
    // Hexadecimal numbers: partial forms, ties, subnormals, overflow, huge exponents.
    {"0x1p3", 0x4020000000000000, 5},
    {"0X1P3", 0x4020000000000000, 5},
    {"-0x1p3", 0xc020000000000000, 6},
    {"+0x1p3", 0x4020000000000000, 6},
    {"0x", 0x0000000000000000, 1},
    {"-0x", 0x8000000000000000, 2},
    {"0X", 0x0000000000000000, 1},
    {"0x.", 0x0000000000000000, 1},
    {"0x.p1", 0x0000000000000000, 1},
    {"0xp1", 0x0000000000000000, 1},
    {"0xg", 0x0000000000000000, 1},
    {"0x1p", 0x3ff0000000000000, 3},
    {"0x1p+", 0x3ff0000000000000, 3},
    {"0x1p-", 0x3ff0000000000000, 3},
    {"0x1.", 0x3ff0000000000000, 4},
    {"0x1.p", 0x3ff0000000000000, 4},
    {"0x.8", 0x3fe0000000000000, 4},
    {"0x1.8p-2", 0x3fd8000000000000, 8},
    {"0x1A", 0x403a000000000000, 4},
    {"0xAbCdEf", 0x416579bde0000000, 8},
    {"0x0", 0x0000000000000000, 3},
    {"-0x0p5", 0x8000000000000000, 6},
    {"0x00000000000000000000000000001", 0x3ff0000000000000, 31},
    {"0x1.fffffffffffffp1023", 0x7fefffffffffffff, 22},
    {"0x1.fffffffffffff8p1023", 0x7ff0000000000000, 23},  // a tie to infinity
    {"0x1.fffffffffffff7ffp1023", 0x7fefffffffffffff, 25},
    {"0x1p1024", 0x7ff0000000000000, 8},
    {"0x1p-1022", 0x0010000000000000, 9},
    {"0x1p-1074", 0x0000000000000001, 9},
    {"0x1p-1075", 0x0000000000000000, 9},  // a tie to 0
    {"0x1.8p-1075", 0x0000000000000001, 11},
    {"0x1.000000000000000000001p-1075", 0x0000000000000001, 31},
    {"0x3p-1076", 0x0000000000000001, 9},
    {"0x1.fffffffffffffp-1023", 0x0010000000000000, 23},  // a subnormal rounding to a normal
    {"0x1.0000000000001p0", 0x3ff0000000000001, 19},
    {"0x1.00000000000008p0", 0x3ff0000000000000, 20},               // a tie to even, down
    {"0x1.00000000000018p0", 0x3ff0000000000002, 20},               // a tie to even, up
    {"0x1.000000000000080000000000001p0", 0x3ff0000000000001, 33},  // just above a tie
    {"0x10000000000000000000p-76", 0x3ff0000000000000, 26},
    {"0xffffffffffffffffffffp0", 0x44f0000000000000, 24},
    {"0x0.0000000000000000000000000000000000001p200", 0x4330000000000000, 45},
    {"0x0p99999999999999999999", 0x0000000000000000, 24},
    {"-0x1p99999999999999999999", 0xfff0000000000000, 25},
    {"0x1p-99999999999999999999", 0x0000000000000000, 25},
    {"0x1p00000000000000000000000003", 0x4020000000000000, 30},
    {"0x1.8p1x", 0x4008000000000000, 7},
    {"0x1 ", 0x3ff0000000000000, 3},
    {"0x1.1.1", 0x3ff1000000000000, 5},
    {" -0x1.8", 0xbff8000000000000, 7},
    // Infinities.
    {"inf", 0x7ff0000000000000, 3},
    {"INF", 0x7ff0000000000000, 3},
    {"-Inf", 0xfff0000000000000, 4},
    {"+iNf", 0x7ff0000000000000, 4},
    {"infinity", 0x7ff0000000000000, 8},
    {"-INFINITY", 0xfff0000000000000, 9},
    {"infinityx", 0x7ff0000000000000, 8},
    {"infinit", 0x7ff0000000000000, 3},
    {"infin", 0x7ff0000000000000, 3},
    {"in", 0x0000000000000000, 0},
    {"i", 0x0000000000000000, 0},
    {"inf(", 0x7ff0000000000000, 3},
    {"  -inf", 0xfff0000000000000, 6},
    // NaNs: glibc's quiet NaN with the sign written, and the payload strtoull reads in
    // nan(...) in its low 51 bits.
    {"nan", 0x7ff8000000000000, 3},
    {"-nan", 0xfff8000000000000, 4},
    {"+NaN", 0x7ff8000000000000, 4},
    {"NAN", 0x7ff8000000000000, 3},
    {"na", 0x0000000000000000, 0},
    {"n", 0x0000000000000000, 0},
    {"nan(", 0x7ff8000000000000, 3},
    {"nan(abc", 0x7ff8000000000000, 3},
    {"nan()", 0x7ff8000000000000, 5},
    {"nan(123)", 0x7ff800000000007b, 8},
    {"-nan(123)", 0xfff800000000007b, 9},
    {"nan(0x7)", 0x7ff8000000000007, 8},
    {"nan(0X7)", 0x7ff8000000000007, 8},
    {"nan(0x)", 0x7ff8000000000000, 7},
    {"nan(0xg)", 0x7ff8000000000000, 8},
    {"nan(010)", 0x7ff8000000000008, 8},
    {"nan(08)", 0x7ff8000000000000, 7},
    {"nan(_)", 0x7ff8000000000000, 6},
    {"nan(abc_1)", 0x7ff8000000000000, 10},
    {"nan(12a)", 0x7ff8000000000000, 8},
    {"nan(0xfffffffffffff)", 0x7fffffffffffffff, 20},
    {"nan(0x8000000000000)", 0x7ff8000000000000, 20},  // the quiet bit is not payload
    {"nan(0x7ffffffffffff)", 0x7fffffffffffffff, 20},
    {"nan(99999999999999999999999)", 0x7fffffffffffffff, 28},  // strtoull saturates
    {"nan(18446744073709551615)", 0x7fffffffffffffff, 25},
    {"nan(18446744073709551616)", 0x7fffffffffffffff, 25},
    {"nan( 1)", 0x7ff8000000000000, 3},
    {"nan(-1)", 0x7ff8000000000000, 3},
    {"nan(1)x", 0x7ff8000000000001, 6},
    {"nan)", 0x7ff8000000000000, 3},
    {" \t-nan(0x1)", 0xfff8000000000001, 11},
};

// Where glibc's strtod (2.36) misrounds: hexadecimal numbers just above a tie that round to a
// subnormal, which it reads as the tie. The reader rounds them correctly and ends where it does.
const Reading kGlibcMisroundings[] = {
    {"-0x.02B8f2C7c69D391P-1019", 0x80015c7963e34e9d, 25},  // glibc: ...9c
    {"0xb7be5c9716bcd4p-1079", 0x0005bdf2e4b8b5e7, 22},     // glibc: ...e6
    {"0x69478ea4519856p-1077", 0x000d28f1d48a330b, 22},     // glibc: ...0a
};

TEST(RealReader, ReadsEveryFormToTheBitsAndTheEndOfGlibcsStrtod)
{
    for (const Reading &reading : kReadings) {
        const char *text = reading.text.c_str();
        double value = -1;
        const char *end = zr::realReaderRead(text, &value);
        EXPECT_EQ(reading.bits, bitsOf(value)) << "'" << reading.text << "'";
        EXPECT_EQ(reading.length, end - text) << "'" << reading.text << "'";
    }
}

TEST(RealReader, RoundsCorrectlyWhereGlibcsStrtodDoesNot)
{
    for (const Reading &reading : kGlibcMisroundings) {
        const char *text = reading.text.c_str();
        double value = -1;
        const char *end = zr::realReaderRead(text, &value);
        EXPECT_EQ(reading.bits, bitsOf(value)) << "'" << reading.text << "'";
        EXPECT_EQ(reading.length, end - text) << "'" << reading.text << "'";
        if (!zrtest::kGlibcReference) continue;
        double glibcValue = 0;
        EXPECT_EQ(reading.length, zrtest::referenceReal(text, &glibcValue) - text);
        EXPECT_TRUE(zrtest::isCorrectlyRoundedHexadecimal(reading.text, value)) << reading.text;
    }
}

TEST(RealReader, RoundsToNearestWhateverRoundingModeTheProcessSet)
{
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(0, fesetround(mode));
        for (const Reading &reading : kReadings) {
            double value = -1;
            zr::realReaderRead(reading.text.c_str(), &value);
            EXPECT_EQ(reading.bits, bitsOf(value)) << "'" << reading.text << "', mode " << mode;
        }
        fesetround(FE_TONEAREST);
    }
}

TEST(RealReader, ReadsARangeAsTheTextCutThereAndLooksNoFurther)
{
    // Every prefix of every text, in a buffer of its exact size (the sanitizers see a read beyond
    // it), reads as the prefix does when a NUL ends it.
    for (const Reading &reading : kReadings) {
        for (size_t length = 0; length <= reading.text.size(); ++length) {
            const std::string prefix = reading.text.substr(0, length);
            const std::vector<char> range(prefix.begin(), prefix.end());
            double expected = -1;
            const char *text = prefix.c_str();
            const ptrdiff_t expectedLength = zr::realReaderRead(text, &expected) - text;
            double value = -1;
            const char *begin = range.data();
            const ptrdiff_t readLength = zr::realReaderRead(begin, begin + length, &value) - begin;
            ASSERT_EQ(bitsOf(expected), bitsOf(value)) << "'" << prefix << "'";
            ASSERT_EQ(expectedLength, readLength) << "'" << prefix << "'";
        }
    }
}

TEST(RealReader, TheExpectationsAreGlibcsOwn)
{
    if (!zrtest::kGlibcReference) GTEST_SKIP() << "glibc's strtod is not here to ask";
    for (const Reading &reading : kReadings) {
        const char *text = reading.text.c_str();
        double value = -1;
        const char *end = zrtest::referenceReal(text, &value);
        EXPECT_EQ(reading.bits, bitsOf(value)) << "'" << reading.text << "'";
        EXPECT_EQ(reading.length, end - text) << "'" << reading.text << "'";
    }
}

TEST(RealReader, ReadsEveryGeneratedTextAsGlibcsStrtod)
{
    if (!zrtest::kGlibcReference) GTEST_SKIP() << "glibc's strtod is not here to ask";
    // A sample of the benchmark's long run (bench/number_differences).
    const zrtest::ReaderComparison result = zrtest::compareRealReader(600000, 11);
    EXPECT_EQ(0u, result.differences) << "first: " << result.firstDifference;
    if (result.glibcMisroundings > 0) {
        printf("glibc's strtod misrounds %llu of the texts, the first '%s'\n",
               static_cast<unsigned long long>(result.glibcMisroundings),
               result.firstMisrounding.c_str());
    }
    EXPECT_GT(result.converted, result.texts / 2) << "most generated texts start with a number";
    EXPECT_LT(result.converted, result.texts) << "and some do not";
}

}  // namespace
