// The value queries: conversions, strict checking, lookup reports, and the locale they ignore.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "ZR_INIFile.h"
#include "decimal_comma_locale.h"
#include "ini_test_support.h"

namespace {

using zrtest::HostText;
using zrtest::printToString;

constexpr const char *kValues =
    "[v]\n"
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

class IniQueries : public zrtest::IniTest {
protected:
    void SetUp() override { handle_ = load(kValues); }
    void *handle_ = nullptr;
};

struct DoubleCase {
    const char *key;
    double value;
    bool strictAccepts;
};

TEST_F(IniQueries, RealsConvertTheLongestNumberAndStrictRejectsTheRest)
{
    for (const DoubleCase &c : {DoubleCase{"plain", 1.5, true}, DoubleCase{"trailing", 12, false},
                                DoubleCase{"letters", 0, false}, DoubleCase{"empty", 0, true},
                                DoubleCase{"comma", 1, false}, DoubleCase{"huge", HUGE_VAL, true},
                                DoubleCase{"fraction", 12.7, true}, DoubleCase{"plus", 7, true},
                                DoubleCase{"", 5, true}}) {
        for (int strict : {0, 2, -1}) {
            int exist = 0;
            EXPECT_EQ(c.value, ZR_getDoubleFromINI(handle_, c.key, "v", strict, &exist)) << c.key;
            EXPECT_EQ(1, exist);
        }
        int exist = 0;
        const std::string error = host_.errorOf([&] { ZR_getDoubleFromINI(handle_, c.key, "v", 1, &exist); });
        if (c.strictAccepts) {
            EXPECT_EQ("", error) << c.key;
        } else {
            const char *value = ZR_getStringFromINI(handle_, c.key, "v", &exist);
            EXPECT_EQ(printToString("Cannot read double value \"%s\" of section \"v\" from file \"%s\"\n",
                                    value, path().c_str()),
                      error);
        }
    }
    EXPECT_TRUE(host_.texts().size() == 3) << "only the three strict errors were reported";
}

struct IntCase {
    const char *key;
    int value;
    bool strictAccepts;
};

TEST_F(IniQueries, IntegersAreBaseTenAndClampedTo32Bits)
{
    for (const IntCase &c : {IntCase{"plus", 7, true}, IntCase{"fraction", 12, false},
                             IntCase{"hex", 0, false}, IntCase{"octal", 10, true},
                             IntCase{"big", 2147483647, true}, IntCase{"small", -2147483647 - 1, true},
                             IntCase{"blank", 7, true}, IntCase{"empty", 0, true}}) {
        int exist = 0;
        EXPECT_EQ(c.value, ZR_getIntFromINI(handle_, c.key, "v", 0, &exist)) << c.key;
        EXPECT_EQ(1, exist);
        const std::string error = host_.errorOf([&] { ZR_getIntFromINI(handle_, c.key, "v", 1, &exist); });
        if (c.strictAccepts) {
            EXPECT_EQ("", error) << c.key;
        } else {
            EXPECT_EQ(printToString("Cannot read int value \"%s\" of section \"v\" from file \"%s\"\n",
                                    ZR_getStringFromINI(handle_, c.key, "v", &exist), path().c_str()),
                      error);
        }
    }
}

TEST_F(IniQueries, StrictErrorsInTheDefaultSectionAndWhateverTheSeverity)
{
    void *silent = load("x = 1.5e\n[a]\nk = 1\n", 1);
    int exist = 0;
    EXPECT_EQ(printToString("Cannot read double value \"1.5e\" of default section from file \"%s\"\n", path().c_str()),
              host_.errorOf([&] { ZR_getDoubleFromINI(silent, "x", "", 1, &exist); }));
    EXPECT_EQ(printToString("Cannot read int value \"1.5e\" of default section from file \"%s\"\n", path().c_str()),
              host_.errorOf([&] { ZR_getIntFromINI(silent, "x", "", 1, &exist); }));
}

TEST_F(IniQueries, StringsAreFreshCopiesOfTheValue)
{
    int exist = 0;
    const char *first = ZR_getStringFromINI(handle_, "trailing", "v", &exist);
    EXPECT_STREQ("12abc", first);
    EXPECT_EQ(1, exist);
    const char *second = ZR_getStringFromINI(handle_, "trailing", "v", &exist);
    EXPECT_NE(first, second);
    EXPECT_STREQ("", ZR_getStringFromINI(handle_, "empty", "v", &exist));
    EXPECT_EQ(1, exist);
    EXPECT_STREQ("upper", ZR_getStringFromINI(handle_, "Key", "Case", &exist));
    EXPECT_STREQ("lower", ZR_getStringFromINI(handle_, "key", "Case", &exist));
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
    const Case cases[] = {
        {"k", "b", printToString("Cannot read section \"b\" from file \"%s\"\n", file)},
        {"k", "A", printToString("Cannot read section \"A\" from file \"%s\"\n", file)},
        {"K", "a", printToString("Cannot read key \"K\" of section \"a\" from file \"%s\"\n", file)},
        {"zz", "", printToString("Cannot read key \"zz\" of default section from file \"%s\"\n", file)},
        {"flag", "a", printToString("Cannot read value for key \"flag\" of section \"a\" from file \"%s\"\n", file)},
        {"novalue", "", printToString("Cannot read value for key \"novalue\" of default section from file \"%s\"\n", file)},
    };
    for (const Case &c : cases) {
        host_.clear();
        int exist = 1;
        EXPECT_EQ(0.0, ZR_getDoubleFromINI(handle, c.key, c.section, 1, &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        EXPECT_EQ(0, ZR_getIntFromINI(handle, c.key, c.section, 1, &exist));
        EXPECT_EQ(0, exist);
        exist = 1;
        const char *text = ZR_getStringFromINI(handle, c.key, c.section, &exist);
        EXPECT_STREQ("", text);
        EXPECT_EQ(text, ZR_getStringFromINI(handle, c.key, c.section, &exist)) << "one shared fallback";
        EXPECT_EQ(0, exist);
        const HostText warning{ZR_HOST_WARNING, c.text};
        EXPECT_EQ(std::vector<HostText>(4, warning), host_.texts());
    }
    host_.clear();
    void *noDefault = load("[a]\nk = 1\n");
    int exist = 1;
    ZR_getIntFromINI(noDefault, "k", "", 0, &exist);
    EXPECT_EQ((std::vector<HostText>{{ZR_HOST_WARNING,
               printToString("Cannot read default section from file \"%s\"\n", path().c_str())}}),
              host_.texts());
}

TEST_F(IniQueries, UnregisteredHandlesAnswerAbsentWithoutReport)
{
    void *destroyed = ZR_createINI(folder_.write("gone.ini", "k = 1\n").c_str(), 0, 4);
    ZR_destroyINI(destroyed);
    int local = 0;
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
    }
    EXPECT_TRUE(host_.texts().empty());
}

// Restores the "C" locale when a test that switched it ends.
struct ProcessLocale {
    explicit ProcessLocale(const char *name) : active(setlocale(LC_ALL, name) != nullptr) {}
    ~ProcessLocale() { setlocale(LC_ALL, "C"); }
    bool active;
};

TEST_F(IniQueries, NumbersIgnoreADecimalCommaLocale)
{
    ProcessLocale german(ZR_DECIMAL_COMMA_LOCALE);
    ASSERT_TRUE(german.active) << "the " ZR_DECIMAL_COMMA_LOCALE " locale is missing: make test installs it "
                                  "(scripts/install-dependencies.sh)";
    ASSERT_EQ(',', *localeconv()->decimal_point);
    void *handle = load("a = 1.5\nb = 1,5\n");  // loaded under the comma locale too
    int exist = 0;
    EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle, "a", "", 1, &exist));
    EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle_, "plain", "v", 1, &exist));
    EXPECT_EQ(1.0, ZR_getDoubleFromINI(handle, "b", "", 0, &exist));
    EXPECT_EQ(printToString("Cannot read double value \"1,5\" of default section from file \"%s\"\n", path().c_str()),
              host_.errorOf([&] { ZR_getDoubleFromINI(handle, "b", "", 1, &exist); }));
}

}  // namespace
