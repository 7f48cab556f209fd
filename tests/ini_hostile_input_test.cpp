// SPDX-License-Identifier: BSD-3-Clause
// Hostile, huge and odd inputs to the INI library: each gets the line error for the line that
// holds the fault, never a hang, a load that passes over it, or a crash.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

#include "ZR_INIFile.h"
#include "ini_file_reader.h"
#include "ini_lifecycle.h"
#include "ini_test_support.h"

namespace {

class IniHostileInput : public zrtest::IniTest {
  protected:
    // The error that loading content raises ("" when it loads).
    std::string loadError(const std::string &content)
    {
        return host_.errorOf([&] { load(content); });
    }
    std::string lineError(int line) const
    {
        return zrtest::printToString("Error in line %i: Cannot read from file \"%s\"\n", line,
                                     folder_.path("test.ini").c_str());
    }
};

TEST_F(IniHostileInput, NulBytesAreAnErrorAtTheLineThatHoldsThem)
{
    const std::string nul(1, '\0');
    const struct {
        std::string content;
        int line;
    } cases[] = {
        {"a=1" + nul + "b=2\n", 1},
        {"a=1" + nul + std::string(123, ' ') + "b=2\n", 1},  // past the first read of a line
        {"a=1" + nul + std::string(400, 'x') + "\nb=2\n", 1},
        {"k=1\nj=2\nx" + nul + "=3\nl=4\n", 3},
        {"a=1\n" + nul + "\n[bad\n", 2},  // before a bad header after it
        {"[s]\nk=1\n  continued" + nul + "\n", 3},
        {"a=1\nb=2" + nul, 2},  // a last line without newline
        {"\xEF\xBB\xBF" + nul + "a=1\n", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("a NUL in " + std::to_string(c.content.size()) + " bytes");
        EXPECT_EQ(lineError(c.line), loadError(c.content));
    }
}

#if !defined(_WIN32)
TEST_F(IniHostileInput, AnEndlessStreamOfNulBytesStopsAtTheFirstLine)
{
    EXPECT_EQ("Error in line 1: Cannot read from file \"/dev/zero\"\n",
              host_.errorOf([] { ZR_createINI("/dev/zero", 0, 3); }));
}
#endif

// Line numbers are ints: a file with more lines is an error at the last line an int can number,
// never a wrapped counter that reads as success.
TEST_F(IniHostileInput, AFileWithMoreLinesThanAnIntCanNumberIsAnError)
{
    const auto loadErrorUnderFiveLines = [&](const std::string &content) {
        const std::string path = folder_.write("test.ini", content);
        return host_.errorOf([&] { keep(zr::iniCreate(path.c_str(), 0, 3, 5)); });
    };
    EXPECT_EQ("", loadErrorUnderFiveLines("a=1\n\n\n\nk=1\n"));
    EXPECT_EQ(lineError(5), loadErrorUnderFiveLines("\n\n\n\n\n[bad\nk=1\n"));
    EXPECT_EQ(lineError(5), loadErrorUnderFiveLines("a=1\n\n\n\nk=1\nx"));
}

// The locales a file is read in: where byte 0xA0 is a no-break space, which isspace counts as
// white space (Windows' code page 1252); glibc's isspace counts no byte above 0x7F in any locale.
#if defined(_WIN32)
const char *const kReadingLocales[] = {"C", "German_Germany.1252"};
#else
const char *const kReadingLocales[] = {"C", "de_DE.UTF-8"};
#endif

// The parser's blanks are the same bytes in every locale: 0xA0 is part of a name or value, and a
// ';' after it starts no comment, whatever the process locale calls white space.
TEST_F(IniHostileInput, BlanksAreTheSameBytesInEveryLocale)
{
    const struct {
        const char *line;
        const char *key;
        const char *value;
    } cases[] = {
        {"k = a\xA0\n", "k", "a\xA0"},
        {"k = \xA0\n", "k", "\xA0"},
        {"k = \xA0"
         "a\n",
         "k",
         "\xA0"
         "a"},
        {"k\xA0 = 1\n", "k\xA0", "1"},
        {"k = x\xA0;c\n", "k", "x\xA0;c"},
        {"k = x \t;c\n", "k", "x"},
        {"k = x\v\f\r\n", "k", "x"},
    };
    std::string missing;
    for (const char *locale : kReadingLocales) {
        if (std::setlocale(LC_ALL, locale) == nullptr) {
            missing += std::string(" ") + locale;
            continue;
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.line);
            void *handle = load(std::string("[s]\n") + c.line);
            int exist = 0;
            const char *value = ZR_getStringFromINI(handle, c.key, "s", &exist);
            EXPECT_EQ(1, exist);
            EXPECT_STREQ(c.value, exist == 1 ? value : "");
        }
    }
    std::setlocale(LC_ALL, "C");
    if (!missing.empty()) GTEST_SKIP() << "locales missing (locale -a lists them):" << missing;
}

TEST_F(IniHostileInput, NullStringsActAsEmptyStrings)
{
    EXPECT_EQ(host_.errorOf([] { ZR_createINI("", 0, 3); }),
              host_.errorOf([] { ZR_createINI(nullptr, 0, 3); }));
    void *handle = load("=7\n[s]\n=8\n");
    int exist = 0;
    EXPECT_EQ(7, ZR_getIntFromINI(handle, nullptr, nullptr, 1, &exist));
    EXPECT_EQ(1, exist);
    EXPECT_EQ(8.0, ZR_getDoubleFromINI(handle, nullptr, "s", 1, &exist));
    EXPECT_STREQ("7", ZR_getStringFromINI(handle, nullptr, nullptr, &exist));
    host_.clear();
    ZR_getIntFromINI(handle, "k", nullptr, 1, &exist);
    ASSERT_EQ(1u, host_.texts().size());
    EXPECT_EQ(zrtest::printToString("Cannot read key \"k\" of default section from file \"%s\"\n",
                                    path().c_str()),
              host_.texts()[0].text);
}

}  // namespace
