// SPDX-License-Identifier: BSD-3-Clause
// The value queries: conversions, strict checking, lookup reports, and the locale they ignore.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "ZR_INIFile.h"
#include "decimal_comma_locale.h"
#include "ini_test_support.h"

namespace {

using zrtest::HostText;
using zrtest::printToString;

// Checks what the double, int, Boolean and string queries hand back for a loaded INI text: the
// value, the exist flag and the text that reaches the host. The fixture loads this shared text
// before each test and keeps its handle, while tests that need other content load their own.
// Raised errors are captured through errorOf, and lookup failures are read from the host's
// recorded texts. That record accumulates within a test, so tests that compare it whole either
// count on every earlier call or clear it first. Expected messages take the file name from path(),
// which is read after the load.
constexpr const char *kValues = "[v]\n"
                                "plain = 1.5\n"
                                "trailing = 12abc\n"
                                "letters = abc\n"
                                "empty =\n"
                                "flag\n"
                                "comma = 1,5\n"
                                "huge = 1e999\n"
                                "fraction = 12.7\n"
                                "hex = 0x1A\n"
                                "plus = +7\n"
                                "big = 99999999999\n"
                                "small = -99999999999\n"
                                "octal = 010\n"
                                "blank = 7 \n"
                                "=5\n"
                                "[Case]\n"
                                "Key = upper\n"
                                "key = lower\n";

// GoogleTest builds a new fixture object for each test, so handle_ belongs to a load made for that
// test alone and starts with no state from another one.
class IniQueries : public zrtest::IniTest {
  protected:
    void SetUp() override { handle_ = load(kValues); }
    void *handle_ = nullptr;
};

// value is what the query returns when strict is not 1; strictAccepts tells whether the same query
// with strict 1 stays silent.
struct DoubleCase {
    const char *key;
    double value;
    bool strictAccepts;
};

TEST_F(IniQueries, RealsConvertTheLongestNumberAndStrictRejectsTheRest)
{
    // Conversion stops at the first character that cannot continue the number: "12abc" gives 12,
    // "1,5" gives 1 and "abc" gives 0, and strict refuses all three because text is left over. An
    // empty value leaves nothing over, so it counts as 0 even under strict. Overflow is no strict
    // error either: 1e999 becomes HUGE_VAL. The last row has an empty key, which finds the line
    // "=5".
    for (const DoubleCase &c : {DoubleCase{"plain", 1.5, true}, DoubleCase{"trailing", 12, false},
                                DoubleCase{"letters", 0, false}, DoubleCase{"empty", 0, true},
                                DoubleCase{"comma", 1, false}, DoubleCase{"huge", HUGE_VAL, true},
                                DoubleCase{"fraction", 12.7, true}, DoubleCase{"plus", 7, true},
                                DoubleCase{"", 5, true}}) {
        // Only strict 1 turns the check on. The values 2 and -1 must behave like 0, so a test for
        // nonzero in the library would fail here.
        for (int strict : {0, 2, -1}) {
            int exist = 0;
            EXPECT_EQ(c.value, ZR_getDoubleFromINI(handle_, c.key, "v", strict, &exist)) << c.key;
            EXPECT_EQ(1, exist);
        }
        int exist = 0;
        const std::string error =
            host_.errorOf([&] { ZR_getDoubleFromINI(handle_, c.key, "v", 1, &exist); });
        if (c.strictAccepts) {
            EXPECT_EQ("", error) << c.key;
        } else {
            // The message quotes the stored text, not the converted number, so the expected text
            // is built from the string query: "12abc" rather than 12.
            const char *value = ZR_getStringFromINI(handle_, c.key, "v", &exist);
            EXPECT_EQ(
                printToString("Cannot read double value \"%s\" of section \"v\" from file \"%s\"\n",
                              value, path().c_str()),
                error);
        }
    }
    // The three are "trailing", "letters" and "comma". The record is not cleared in this test, so
    // the count also proves that the calls with strict 0, 2 and -1 and the string queries reported
    // nothing.
    EXPECT_EQ(3u, host_.texts().size()) << "only the three strict errors were reported";
}

TEST_F(IniQueries, RealsInEveryFormHaveTheSameBitsOnEveryPlatform)
{
    void *handle = load("[r]\n"
                        "hex = 0x1p3\n"
                        "infinity = -inf\n"
                        "overflow = 1e400\n"
                        "nan = nan(0x7)\n"
                        "negativeNan = -NaN\n"
                        "subnormal = 0x1.8p-1074\n"
                        "negativeZero = -0x0p9\n"
                        "partial = 0x.p1\n");
    // The bits can be worked out by hand. 0x1p3 is 8, whose biased exponent 1023 + 3 = 1026 is
    // 0x402. 0x1.8p-1074 is one and a half times the smallest subnormal, a tie between 1 and 2
    // units that rounds to the even 2. nan(0x7) puts 7 in the low bits of a quiet NaN, and a minus
    // sign sets the top bit of infinity, NaN and zero alike.
    const struct {
        const char *key;
        uint64_t bits;
        bool strictAccepts;
    } cases[] = {
        {"hex", 0x4020000000000000, true},          {"infinity", 0xfff0000000000000, true},
        {"overflow", 0x7ff0000000000000, true},     {"nan", 0x7ff8000000000007, true},
        {"negativeNan", 0xfff8000000000000, true},  {"subnormal", 0x0000000000000002, true},
        {"negativeZero", 0x8000000000000000, true}, {"partial", 0, false},  // only the '0' is read
    };
    for (const auto &c : cases) {
        int exist = 0;
        const double value = ZR_getDoubleFromINI(handle, c.key, "r", 0, &exist);
        uint64_t bits;
        // Comparing bits is needed because a NaN is unequal to itself and -0.0 equals 0.0, so a
        // comparison of doubles would fail for the first and miss a lost sign in the second.
        // memcpy reads them without breaking the aliasing rules.
        memcpy(&bits, &value, sizeof bits);
        EXPECT_EQ(c.bits, bits) << c.key;
        const std::string error =
            host_.errorOf([&] { ZR_getDoubleFromINI(handle, c.key, "r", 1, &exist); });
        EXPECT_EQ(c.strictAccepts, error.empty()) << c.key << ": " << error;
    }
}

// value is the result with strict 0; strictAccepts tells whether strict 1 lets the same text pass
// without an error.
struct IntCase {
    const char *key;
    int value;
    bool strictAccepts;
};

TEST_F(IniQueries, IntegersAreBaseTenAndClampedTo32Bits)
{
    // "12.7" stops at the point and gives 12, "0x1A" stops at the x and gives 0, and "010" is ten,
    // not eight. Values out of range are clamped and still pass strict, since all their characters
    // were read: 99999999999 becomes 2147483647. The minimum is written as a subtraction because
    // the literal 2147483648 does not fit in a 32-bit int.
    for (const IntCase &c :
         {IntCase{"plus", 7, true}, IntCase{"fraction", 12, false}, IntCase{"hex", 0, false},
          IntCase{"octal", 10, true}, IntCase{"big", 2147483647, true},
          IntCase{"small", -2147483647 - 1, true}, IntCase{"blank", 7, true},
          IntCase{"empty", 0, true}}) {
        int exist = 0;
        EXPECT_EQ(c.value, ZR_getIntFromINI(handle_, c.key, "v", 0, &exist)) << c.key;
        EXPECT_EQ(1, exist);
        const std::string error =
            host_.errorOf([&] { ZR_getIntFromINI(handle_, c.key, "v", 1, &exist); });
        if (c.strictAccepts) {
            EXPECT_EQ("", error) << c.key;
        } else {
            EXPECT_EQ(
                printToString("Cannot read int value \"%s\" of section \"v\" from file \"%s\"\n",
                              ZR_getStringFromINI(handle_, c.key, "v", &exist), path().c_str()),
                error);
        }
    }
}

TEST_F(IniQueries, StrictErrorsInTheDefaultSectionAndWhateverTheSeverity)
{
    // "1.5e" leaves text over for both conversions: the double query stops before the exponent
    // without digits, the int query already at the point. The pair stands before any header, so
    // the messages say "default section" instead of quoting a name.
    void *silent = load("x = 1.5e\n[a]\nk = 1\n", 1);
    int exist = 0;
    EXPECT_EQ(
        printToString("Cannot read double value \"1.5e\" of default section from file \"%s\"\n",
                      path().c_str()),
        host_.errorOf([&] { ZR_getDoubleFromINI(silent, "x", "", 1, &exist); }));
    EXPECT_EQ(printToString("Cannot read int value \"1.5e\" of default section from file \"%s\"\n",
                            path().c_str()),
              host_.errorOf([&] { ZR_getIntFromINI(silent, "x", "", 1, &exist); }));
}

// Eight words in lower case; anything else raises with the file and the section, whatever the
// severity, while a missing value is reported as for every query.
TEST_F(IniQueries, BooleansAreEightWordsAndAnyOtherValueRaisesNamingFileAndSection)
{
    void *silent = load("top = maybe\n[b]\nt1 = true\nt2 = 1\nt3 = yes\nt4 = on\nf1 = false\n"
                        "f2 = 0\nf3 = no\nf4 = off\nu = True\nn = 01\ne =\ns = yes no\nflag\n",
                        1);
    for (const char *key : {"t1", "t2", "t3", "t4", "f1", "f2", "f3", "f4"}) {
        SCOPED_TRACE(key);
        int exist = 0;
        // The first letter of the key carries the expected answer: t1 to t4 hold the true words,
        // f1 to f4 the false ones.
        EXPECT_EQ(key[0] == 't' ? 1 : 0, ZR_getBooleanFromINI(silent, key, "b", &exist));
        EXPECT_EQ(1, exist);
    }
    const struct {
        const char *key;
        const char *section;
        // The whole value must equal one of the words, letter case included: "True" and "yes no"
        // fail, and "01" is not read as the number 1. The empty value raises too, unlike in the
        // number queries, where it passes as 0.
        const char *value;
    } bad[] = {{"u", "b", "True"}, {"n", "b", "01"}, {"e", "b", ""}, {"s", "b", "yes no"}};
    for (const auto &c : bad) {
        int exist = 0;
        EXPECT_EQ(printToString("The value \"%s\" of key \"%s\" of section \"b\" from file \"%s\" "
                                "is not a Boolean: write true or false, 1 or 0, yes or no, on or "
                                "off\n",
                                c.value, c.key, path().c_str()),
                  host_.errorOf([&] { ZR_getBooleanFromINI(silent, c.key, c.section, &exist); }));
    }
    int exist = 0;
    // A null section means the default section, as the empty string does in the other tests.
    EXPECT_EQ(printToString("The value \"maybe\" of key \"top\" of default section from file "
                            "\"%s\" is not a Boolean: write true or false, 1 or 0, yes or no, on "
                            "or off\n",
                            path().c_str()),
              host_.errorOf([&] { ZR_getBooleanFromINI(silent, "top", nullptr, &exist); }));
    // The errors raised above are in the record as well, and the comparison at the end expects a
    // single warning.
    host_.clear();
    void *warning = load("[b]\nflag\n");
    // Set to 1 beforehand so that the 0 checked below must have been written by the query. The
    // flag is what separates this 0 from the 0 of a stored false word.
    exist = 1;
    EXPECT_EQ(0, ZR_getBooleanFromINI(warning, "flag", "b", &exist));
    EXPECT_EQ(0, exist);
    EXPECT_EQ((std::vector<HostText>{
                  {ZR_HOST_WARNING,
                   printToString("Cannot read value for key \"flag\" of section \"b\" from file "
                                 "\"%s\"\n",
                                 path().c_str())}}),
              host_.texts());
}

TEST_F(IniQueries, StringsAreFreshCopiesOfTheValue)
{
    int exist = 0;
    const char *first = ZR_getStringFromINI(handle_, "trailing", "v", &exist);
    EXPECT_STREQ("12abc", first);
    EXPECT_EQ(1, exist);
    const char *second = ZR_getStringFromINI(handle_, "trailing", "v", &exist);
    // On two char pointers EXPECT_NE compares addresses, not text, so it holds only when each call
    // returned a buffer of its own.
    EXPECT_NE(first, second);
    EXPECT_STREQ("", ZR_getStringFromINI(handle_, "empty", "v", &exist));
    EXPECT_EQ(1, exist);
    // The section holds both "Key" and "key"; a lookup that ignored letter case would give one
    // answer for both.
    EXPECT_STREQ("upper", ZR_getStringFromINI(handle_, "Key", "Case", &exist));
    EXPECT_STREQ("lower", ZR_getStringFromINI(handle_, "key", "Case", &exist));
}

// A key written more than once answers with its first line, however many other keys the section
// and the file hold (the pair table, or the sorted run its overflow goes to, must not pick a later
// repeat).
TEST_F(IniQueries, RepeatedKeysAnswerWithTheirFirstPairInFileOrder)
{
    // The steps give 6 by 8 files. Counting each continuation line as a repeat of its key, they
    // hold from 7 pairs (no filler keys) to 77 (35 before and 35 after), so the repeats meet
    // tables of different sizes.
    for (int before = 0; before < 40; before += 7) {
        for (int after = 0; after < 40; after += 5) {
            std::string content = "[drive]\n";
            for (int k = 0; k < before; ++k) content += "a" + std::to_string(k) + " = 1\n";
            content += "power = 24000\npower = 25000\n";
            for (int k = 0; k < after; ++k) content += "z" + std::to_string(k) + " = 2\n";
            content += "power = 26000\ncurve = 1\n  2\n  3\n[other]\npower = 1\n";
            SCOPED_TRACE(std::to_string(before) + " keys before, " + std::to_string(after) +
                         " after");
            void *handle = load(content);
            int exist = 0;
            EXPECT_EQ(24000, ZR_getIntFromINI(handle, "power", "drive", 1, &exist));
            EXPECT_EQ(1,
                      ZR_getIntFromINI(handle, "curve", "drive", 1, &exist));  // the key's own line
            EXPECT_EQ(1, ZR_getIntFromINI(handle, "power", "other", 1, &exist));
        }
    }
}

TEST_F(IniQueries, LookupFailuresReportTheirExactTexts)
{
    void *handle = load("top = 1\nnovalue\n[a]\nflag\nk = 1\n");
    const char *file = path().c_str();
    struct Case {
        const char *key;
        const char *section;
        std::string text;
    };
    // The rows cover the three stages at which a lookup can fail: section, key, value. "A" and "K"
    // fail although "a" and "k" exist, because names are compared with their letter case. The
    // default section exists here thanks to "top", so "zz" is reported as a missing key.
    const Case cases[] = {
        {"k", "b", printToString("Cannot read section \"b\" from file \"%s\"\n", file)},
        {"k", "A", printToString("Cannot read section \"A\" from file \"%s\"\n", file)},
        {"K", "a",
         printToString("Cannot read key \"K\" of section \"a\" from file \"%s\"\n", file)},
        {"zz", "",
         printToString("Cannot read key \"zz\" of default section from file \"%s\"\n", file)},
        {"flag", "a",
         printToString("Cannot read value for key \"flag\" of section \"a\" from file \"%s\"\n",
                       file)},
        {"novalue", "",
         printToString(
             "Cannot read value for key \"novalue\" of default section from file \"%s\"\n", file)},
    };
    for (const Case &c : cases) {
        host_.clear();
        int exist = 1;
        // Strict is on, yet an absent value yields 0 and the lookup warning only; there is no text
        // to convert and so no strict error.
        EXPECT_EQ(0.0, ZR_getDoubleFromINI(handle, c.key, c.section, 1, &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        EXPECT_EQ(0, ZR_getIntFromINI(handle, c.key, c.section, 1, &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        const char *text = ZR_getStringFromINI(handle, c.key, c.section, &exist);
        EXPECT_STREQ("", text);
        // A found value is copied for each call, but the empty answer to a failed lookup is the
        // same pointer both times. This is also the fourth query of the round.
        EXPECT_EQ(text, ZR_getStringFromINI(handle, c.key, c.section, &exist))
            << "one shared fallback";
        EXPECT_EQ(0, exist);
        const HostText warning{ZR_HOST_WARNING, c.text};
        // One warning for each query: double, int, and string twice. They are identical because
        // the report names what was not found, not the type asked for.
        EXPECT_EQ(std::vector<HostText>(4, warning), host_.texts());
    }
    host_.clear();
    // No pair stands before the first header, so the default section itself is missing, and the
    // report says so instead of naming the key.
    void *noDefault = load("[a]\nk = 1\n");
    int exist = 1;
    ZR_getIntFromINI(noDefault, "k", "", 0, &exist);
    EXPECT_EQ((std::vector<HostText>{
                  {ZR_HOST_WARNING, printToString("Cannot read default section from file \"%s\"\n",
                                                  path().c_str())}}),
              host_.texts());
}

TEST_F(IniQueries, UnregisteredHandlesAnswerAbsentWithoutReport)
{
    // Created directly rather than through load, because the test destroys this handle itself
    // before querying it.
    void *destroyed = ZR_createINI(folder_.write("gone.ini", "k = 1\n").c_str(), 0, 4);
    ZR_destroyINI(destroyed);
    int local = 0;
    // A destroyed handle, a null one and the address of an unrelated int: the queries must
    // recognise all three as unregistered, since reading an INI file through any of them would be
    // invalid.
    for (void *handle : {destroyed, static_cast<void *>(nullptr), static_cast<void *>(&local)}) {
        int exist = 1;
        EXPECT_EQ(0.0, ZR_getDoubleFromINI(handle, "k", "", 1, &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        EXPECT_EQ(0, ZR_getIntFromINI(handle, "k", "", 1, &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        EXPECT_STREQ("", ZR_getStringFromINI(handle, "k", "", &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        EXPECT_EQ(0, ZR_getBooleanFromINI(handle, "k", "", &exist));
        EXPECT_EQ(0, exist);
    }
    // This differs from a failed lookup on a live handle, which leaves a warning: here nothing at
    // all reaches the host.
    EXPECT_EQ("", host_.allTexts());
}

TEST_F(IniQueries, NumbersIgnoreADecimalCommaLocale)
{
    const zrtest::DecimalCommaLocale german;
    // Without the locale the checks below would pass and prove nothing, so its absence stops the
    // test as a failure.
    ASSERT_TRUE(german.active()) << zrtest::kDecimalCommaLocaleMissing;
    void *handle = load("a = 1.5\nb = 1,5\n");  // loaded under the comma locale too
    int exist = 0;
    EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle, "a", "", 1, &exist));
    // This handle was loaded in SetUp, before the locale changed, so both orders of loading and
    // switching are covered.
    EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle_, "plain", "v", 1, &exist));
    // A conversion that followed the locale would read "1,5" as 1.5; the expected result stops at
    // the comma and gives 1, and strict then rejects the rest.
    EXPECT_EQ(1.0, ZR_getDoubleFromINI(handle, "b", "", 0, &exist));
    EXPECT_EQ(
        printToString("Cannot read double value \"1,5\" of default section from file \"%s\"\n",
                      path().c_str()),
        host_.errorOf([&] { ZR_getDoubleFromINI(handle, "b", "", 1, &exist); }));
}

}  // namespace
