// SPDX-License-Identifier: BSD-3-Clause
// The one-call reads: each answers and raises exactly as a create of severity 4, the handle query
// and a destroy do together, and prints no loading notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ZR_INIFile.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

using zrtest::HostText;
using zrtest::printToString;

// The longest line the dialect allows (510 bytes before the newline), its value no number.
const std::string kLongestLine = "longest = 1" + std::string(510 - 11, 'x');

// Each line serves one branch of the reads: a number with text after it, a value too large for an
// int, an empty value against a key with no value at all, an empty key, and names that differ only
// in case. kLongestLine has to be defined above this string, since globals of one source file are
// initialised in the order they are written.
const std::string kValues = "top = 2.5\n"
                            "novalue\n"
                            "[v]\n"
                            "plain = 1.5\n"
                            "trailing = 12abc\n"
                            "empty =\n"
                            "flag\n"
                            "fraction = 12.7\n"
                            "big = 99999999999\n"
                            "hex = 0x1p3\n"
                            "text = some words\n"
                            "on = on\n"
                            "off = 0\n"
                            "=5\n" +
                            kLongestLine +
                            "\n"
                            "[Case]\n"
                            "Key = upper\n";

// What a read gave: its result written as text (reals by their bits), and every host text.
struct Outcome {
    std::string result;
    std::vector<HostText> texts;
};

void expectSameOutcome(const Outcome &expected, const Outcome &actual, const std::string &what)
{
    // The handle's outcome is the expected one, and the one-call read is measured against it.
    EXPECT_EQ(expected.result, actual.result) << what;
    EXPECT_EQ(expected.texts, actual.texts) << what;
}

std::string bitsOf(double value)
{
    // Comparing bits keeps what decimal text would lose: std::to_string writes six decimals, so
    // close values would look equal, and so might others that differ only far behind the point.
    uint64_t bits = 0;
    memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

struct Read {
    // Key and section may be null, which the reads take as empty names. The strict flag reaches
    // only the real and integer reads, as the string and Boolean reads have no such parameter.
    const char *key;
    const char *section;
    int strict;
};

class IniOneCall : public ::testing::Test {
  protected:
    // Runs read, which writes its result into *result unless it raises, and collects what it said.
    Outcome outcomeOf(const std::function<void(std::string *)> &read)
    {
        // Drops what earlier reads said, so that the outcome holds the texts of this read alone.
        host_.clear();
        // This result stays in place when the read raises before it assigns one, so a raise and a
        // returned value can never compare as equal by accident.
        Outcome outcome{"(raised)", {}};
        // The returned error is not needed here, because the same text is among the host's texts
        // with its kind.
        host_.errorOf([&] { read(&outcome.result); });
        outcome.texts = host_.texts();
        return outcome;
    }

    // Checks the four reads of key in section of fileName against create, query and destroy.
    void expectAsHandleQueries(const char *fileName, const Read &read)
    {
        // Null names are replaced before they are joined, since a std::string must not be built
        // from a null pointer.
        const std::string what = std::string(fileName ? fileName : "(none)") + " [" +
                                 (read.section ? read.section : "(none)") + "] " +
                                 (read.key ? read.key : "(none)") + " strict " +
                                 std::to_string(read.strict);
        // Each handle is destroyed inside its call, before a query can raise: what the query
        // raises is left by throwing, and a handle left behind would show as a leak.
        const auto withHandle = [&](const std::function<std::string(void *)> &query) {
            // The file name and the query are captured by value: the query is a parameter of
            // withHandle and would be gone by the time the returned function runs.
            return [fileName, query](std::string *result) {
                // Severity 4 turns a failed query into a raised error, as the one-call reads do,
                // and verbose 0 keeps the notice out of the texts. If the create itself raises,
                // there is no handle yet and nothing to destroy.
                void *handle = ZR_createINI(fileName, 0, 4);
                struct Destroy {
                    void *handle;
                    // Runs when the function returns and also while an exception passes through.
                    // The result has been assigned by then, so nothing is read from the document
                    // after its end.
                    ~Destroy() { ZR_destroyINI(handle); }
                } destroy{handle};
                *result = query(handle);
            };
        };
        // The handle queries need a place for this flag, but it is not compared: the one-call
        // reads have no counterpart to it.
        int exist = 0;
        expectSameOutcome(outcomeOf(withHandle([&](void *handle) {
                              return bitsOf(ZR_getDoubleFromINI(handle, read.key, read.section,
                                                                read.strict, &exist));
                          })),
                          outcomeOf([&](std::string *result) {
                              *result = bitsOf(ZR_readDoubleFromINI(fileName, read.key,
                                                                    read.section, read.strict));
                          }),
                          "real " + what);
        expectSameOutcome(outcomeOf(withHandle([&](void *handle) {
                              return std::to_string(ZR_getIntFromINI(handle, read.key, read.section,
                                                                     read.strict, &exist));
                          })),
                          outcomeOf([&](std::string *result) {
                              *result = std::to_string(
                                  ZR_readIntFromINI(fileName, read.key, read.section, read.strict));
                          }),
                          "integer " + what);
        expectSameOutcome(outcomeOf(withHandle([&](void *handle) {
                              // The text is copied while the handle still exists, because the
                              // pointer may lead into the document that is destroyed right after.
                              return std::string(
                                  ZR_getStringFromINI(handle, read.key, read.section, &exist));
                          })),
                          outcomeOf([&](std::string *result) {
                              *result = ZR_readStringFromINI(fileName, read.key, read.section);
                          }),
                          "string " + what);
        expectSameOutcome(
            outcomeOf(withHandle([&](void *handle) {
                return std::to_string(ZR_getBooleanFromINI(handle, read.key, read.section, &exist));
            })),
            outcomeOf([&](std::string *result) {
                *result = std::to_string(ZR_readBooleanFromINI(fileName, read.key, read.section));
            }),
            "Boolean " + what);
    }

    // A new fixture object is made for each test, so no text or file is carried from one test to
    // the next.
    zrtest::CapturingHost host_;
    zrtest::TempFolder folder_;
};

TEST_F(IniOneCall, AnswersAndRaisesAsCreateQueryAndDestroy)
{
    const std::string values = folder_.write("values.ini", kValues);
    const std::string badLine = folder_.write("bad.ini", "a = 1\n[broken\nb = 2\n");
    // The second line has 604 bytes, above the 510 the dialect allows, and ends without a newline.
    const std::string overlong = folder_.write("long.ini", "a = 1\nb = " + std::string(600, 'y'));
    const std::string missing = folder_.path("missing.ini");
    // The strict value 2 checks that the flag is read alike on both ways beyond 0 and 1. The names
    // "key" and "case" miss their entries by case alone, and a null section has to act as the
    // default one.
    const Read reads[] = {
        {"plain", "v", 1},    {"plain", "v", 0},   {"trailing", "v", 0},  {"trailing", "v", 1},
        {"trailing", "v", 2}, {"empty", "v", 1},   {"fraction", "v", 1},  {"fraction", "v", 0},
        {"big", "v", 1},      {"hex", "v", 1},     {"text", "v", 1},      {"text", "v", 0},
        {"", "v", 1},         {"longest", "v", 1}, {"longest", "v", 0},   {"top", "", 1},
        {"top", nullptr, 1},  {"Key", "Case", 0},  {"key", "Case", 0},    {"flag", "v", 0},
        {"novalue", "", 0},   {"nokey", "v", 0},   {"nokey", "", 1},      {"k", "nowhere", 0},
        {"k", "case", 0},     {nullptr, "v", 1},   {nullptr, nullptr, 0}, {"on", "v", 0},
        {"off", "v", 0},
    };
    for (const Read &read : reads) expectAsHandleQueries(values.c_str(), read);
    // The last entry is an empty file name.
    for (const std::string &file : {badLine, overlong, missing, std::string()}) {
        expectAsHandleQueries(file.c_str(), {"a", "", 1});
    }
    // A null file name needs its own call, as the loop's std::string cannot hold one.
    expectAsHandleQueries(nullptr, {"a", "", 1});
    // All keys stand under a header here, so the query for the default section fails on the
    // section and not on the key.
    const std::string noDefault = folder_.write("sections.ini", "[a]\nk = 1\n");
    expectAsHandleQueries(noDefault.c_str(), {"k", "", 0});
    const std::string empty = folder_.write("empty.ini", "");
    // A document without pairs is asked for a named section, where the call before asked for the
    // default one.
    expectAsHandleQueries(empty.c_str(), {"k", "a", 0});
}

// The texts the reads raise, written out, so that the comparison above does not rest on the
// handle queries alone; the value of the longest line is named whole after its document is gone.
TEST_F(IniOneCall, RaisesTheExactTexts)
{
    const std::string file = folder_.write("values.ini", kValues);
    const char *path = file.c_str();
    // The value starts at index 10, behind the seven letters of the key and the three characters "
    // = ". That leaves 500 of the line's 510 bytes, which the error text has to carry without
    // cutting them.
    const std::string longestValue = kLongestLine.substr(10);
    // Besides the wording, the table fixes which part is blamed first: a missing section, then a
    // missing key, then a key without a value, and last a value that does not convert. The report
    // of a bad number names value and section, while that of a bad Boolean names the key too.
    const struct {
        std::function<void()> read;
        std::string error;
    } cases[] = {
        {[&] { ZR_readDoubleFromINI(path, "trailing", "v", 1); },
         printToString("Cannot read double value \"12abc\" of section \"v\" from file \"%s\"\n",
                       path)},
        {[&] { ZR_readIntFromINI(path, "top", "", 1); },
         printToString("Cannot read int value \"2.5\" of default section from file \"%s\"\n",
                       path)},
        {[&] { ZR_readDoubleFromINI(path, "longest", "v", 1); },
         printToString("Cannot read double value \"%s\" of section \"v\" from file \"%s\"\n",
                       longestValue.c_str(), path)},
        {[&] { ZR_readStringFromINI(path, "k", "nowhere"); },
         printToString("Cannot read section \"nowhere\" from file \"%s\"\n", path)},
        {[&] { ZR_readDoubleFromINI(path, "nokey", "", 0); },
         printToString("Cannot read key \"nokey\" of default section from file \"%s\"\n", path)},
        {[&] { ZR_readIntFromINI(path, "flag", "v", 0); },
         printToString("Cannot read value for key \"flag\" of section \"v\" from file \"%s\"\n",
                       path)},
        {[&] { ZR_readBooleanFromINI(path, "longest", "v"); },
         printToString("The value \"%s\" of key \"longest\" of section \"v\" from file \"%s\" is "
                       "not a Boolean: write true or false, 1 or 0, yes or no, on or off\n",
                       longestValue.c_str(), path)},
        {[&] { ZR_readBooleanFromINI(path, "top", ""); },
         printToString("The value \"2.5\" of key \"top\" of default section from file \"%s\" is "
                       "not a Boolean: write true or false, 1 or 0, yes or no, on or off\n",
                       path)},
        {[&] { ZR_readBooleanFromINI(path, "flag", "v"); },
         printToString("Cannot read value for key \"flag\" of section \"v\" from file \"%s\"\n",
                       path)},
        {[&] { ZR_readStringFromINI(folder_.path("none.ini").c_str(), "k", ""); },
         printToString("Error in line -1: Cannot read from file \"%s\"\n",
                       folder_.path("none.ini").c_str())},
    };
    for (const auto &c : cases) {
        // Without this, the texts of the case before would still be in the list compared below.
        host_.clear();
        EXPECT_EQ(c.error, host_.errorOf(c.read));
        // The error must be the only thing the host hears, so a notice or a warning ahead of it
        // fails the case.
        EXPECT_EQ((std::vector<HostText>{{ZR_HOST_ERROR, c.error}}), host_.texts());
    }
}

TEST_F(IniOneCall, ReadsValuesWithoutANotice)
{
    const std::string file = folder_.write("values.ini", kValues);
    EXPECT_EQ(1.5, ZR_readDoubleFromINI(file.c_str(), "plain", "v", 1));
    // Without strict, 12.7 is cut to 12 and nothing is reported.
    EXPECT_EQ(12, ZR_readIntFromINI(file.c_str(), "fraction", "v", 0));
    // 99999999999 does not fit an int and gives the largest one, 2147483647. Strict does not turn
    // this into an error.
    EXPECT_EQ(2147483647, ZR_readIntFromINI(file.c_str(), "big", "v", 1));
    EXPECT_STREQ("some words", ZR_readStringFromINI(file.c_str(), "text", "v"));
    EXPECT_EQ(1, ZR_readBooleanFromINI(file.c_str(), "on", "v"));
    EXPECT_EQ(0, ZR_readBooleanFromINI(file.c_str(), "off", "v"));
    // A key followed by an equals sign and nothing else has an empty value, which is a valid
    // answer. The bare key flag has none, and reading it raises.
    EXPECT_STREQ("", ZR_readStringFromINI(file.c_str(), "empty", "v"));
    // Both results are held at once, so a buffer shared between calls would show up in the checks
    // that follow.
    const char *first = ZR_readStringFromINI(file.c_str(), "Key", "Case");
    const char *second = ZR_readStringFromINI(file.c_str(), "Key", "Case");
    // Compares the two addresses, since EXPECT_NE does not look at the characters behind a const
    // char pointer.
    EXPECT_NE(first, second) << "each read has a buffer of its own";
    // Read after the second call, which must have left the first result as it was.
    EXPECT_STREQ("upper", first);
    // Covers all the reads above: neither a loading notice nor a warning about the cut or limited
    // numbers may appear.
    EXPECT_EQ("", host_.allTexts());
}

}  // namespace
