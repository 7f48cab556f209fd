// SPDX-License-Identifier: BSD-3-Clause
// The INI line dialect: what each kind of line hands to the receiver, and where parsing stops.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ini_parser.h"

namespace {

// One key as handed to the receiver, in strings of its own, so it can be compared after the
// parser's buffers are gone.
struct Call {
    std::string section;
    std::string key;
    // No value ("a") and an empty value ("a=") are different results, which a plain string could
    // not tell apart.
    std::optional<std::string> value;
    bool operator==(const Call &other) const
    {
        return section == other.section && key == other.key && value == other.value;
    }
};

// Used by GoogleTest to print calls when a comparison fails.
std::ostream &operator<<(std::ostream &out, const Call &call)
{
    return out << "[" << call.section << "] '" << call.key
               << "' = " << (call.value ? "'" + *call.value + "'" : std::string("none"));
}

// Reads from a string with the contract of fgets, counting the bytes consumed.
struct StringStream {
    std::string text;
    // Index of the next byte to hand out; parse subtracts it from the length to find what was left
    // unread.
    size_t position = 0;
};

char *readFromString(char *buffer, int size, void *stream)
{
    auto *input = static_cast<StringStream *>(stream);
    // At the end of input the buffer is left untouched, as fgets leaves it.
    if (input->position >= input->text.size()) return nullptr;
    int stored = 0;
    // One byte is kept for the NUL, so a size of 128 yields at most 127 characters and a longer
    // line arrives in several reads.
    while (stored < size - 1 && input->position < input->text.size()) {
        const char c = input->text[input->position++];
        buffer[stored++] = c;
        // The newline is stored before the loop ends, which lets the caller tell a finished line
        // from a cut one.
        if (c == '\n') break;
    }
    buffer[stored] = '\0';
    return buffer;
}

// Where a record came from: its line and its kind.
struct Origin {
    int line;
    zr::IniRecordKind kind;
    bool operator==(const Origin &other) const { return line == other.line && kind == other.kind; }
};

// The kind is a scoped enum and has no output of its own, so it is printed as a number.
std::ostream &operator<<(std::ostream &out, const Origin &origin)
{
    return out << "line " << origin.line << " kind " << static_cast<int>(origin.kind);
}

// The target that iniParseStream passes back to receive with each record. Calls and origins grow
// together, so equal indices describe the same record.
struct Receiver {
    std::vector<Call> calls;
    std::vector<Origin> origins;
    size_t refuseCall = 0;  // 1-based call to refuse; 0 accepts all
};

// Returns 1 to accept a record and 0 to refuse it, which makes the parser stop at that line.
int receive(void *target, const zr::IniRecord &record)
{
    auto *receiver = static_cast<Receiver *>(target);
    const char *value = record.value;
    // A null value becomes nullopt, because a string must not be built from a null pointer.
    receiver->calls.push_back(
        {record.section, record.key, value ? std::optional<std::string>(value) : std::nullopt});
    receiver->origins.push_back({record.lineNumber, record.kind});
    // Tested after the record is stored, so the refused call is listed too: with refuseCall 2, the
    // second record makes the size 2 and returns 0. The size is at least 1 here, so 0 refuses
    // nothing.
    return receiver->calls.size() == receiver->refuseCall ? 0 : 1;
}

struct Parsed {
    // 0 when all the input was parsed, otherwise the number of the line that stopped it.
    int result;
    std::vector<Call> calls;
    std::vector<Origin> origins;
    size_t unread;  // bytes of input never consumed
};

// Runs the parser over text from memory and gathers all that the tests look at. Each call has its
// own stream and receiver, so cases do not affect each other.
Parsed parse(const std::string &text, size_t refuseCall = 0)
{
    StringStream stream{text};
    Receiver receiver;
    receiver.refuseCall = refuseCall;
    const int result = zr::iniParseStream(readFromString, &stream, receive, &receiver);
    return {result, receiver.calls, receiver.origins, text.size() - stream.position};
}

const std::nullopt_t none = std::nullopt;

// GoogleTest builds test names from this, so the name of a case may hold only letters and digits
// and must be unique within its suite.
template <typename Case> std::string nameOfCase(const ::testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

struct DialectCase {
    const char *name;
    std::string input;
    // The complete list in order; an extra or repeated call fails the case as well.
    std::vector<Call> calls;
};

// Test names print a case (instead of its bytes, padding included).
void PrintTo(const DialectCase &c, std::ostream *out) { *out << c.name; }

class IniDialect : public ::testing::TestWithParam<DialectCase> {};

TEST_P(IniDialect, HandsTheReceiverExactlyTheseKeys)
{
    const Parsed parsed = parse(GetParam().input);
    // Zero shows that parsing reached the end, so matching calls cannot come from a parse that
    // stopped early.
    EXPECT_EQ(0, parsed.result);
    EXPECT_EQ(GetParam().calls, parsed.calls);
}

// The long cases sit on size limits. "k=" and 508 x make 510 characters, which with newline and
// NUL fill 512 bytes; a last line without newline may have 511. LinesAroundBufferSizes uses lines
// of 127, 128, 255 and 256 characters, just around 128 and 256. Names kept for later lines are cut
// to 49 characters: a key of 60 is handed over whole on its own line, but its continuation gets
// the cut name.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniDialect,
    ::testing::Values(
        DialectCase{"Empty", "", {}},
        DialectCase{"OnlyCommentsAndBlanks", "; a\n# b\n! c\n$ d\n   \n\t\n\n", {}},
        DialectCase{"KeysBeforeAHeaderAreDefault",
                    "a = 1\n[s]\nb = 2\n[]\nc = 3\n",
                    {{"", "a", "1"}, {"s", "b", "2"}, {"", "c", "3"}}},
        DialectCase{"NamesKeepCaseAndInnerSpaces",
                    "[ a b ]\nMy Key = x\n[a] tail\nk = y\n",
                    {{" a b ", "My Key", "x"}, {"a", "k", "y"}}},
        DialectCase{
            "SeparatorsInValues", "url = a:b=c\na:b=c\n", {{"", "url", "a:b=c"}, {"", "a", "b=c"}}},
        DialectCase{
            "InlineComments",
            "a=b;c\na=b ;c\na=;c\na= ;c\na=b\t;c\n",
            {{"", "a", "b;c"}, {"", "a", "b"}, {"", "a", ";c"}, {"", "a", ""}, {"", "a", "b"}}},
        DialectCase{"EmptyKeysAndValues",
                    "=5\na=\na\na ;b=c\n",
                    {{"", "", "5"}, {"", "a", ""}, {"", "a", none}, {"", "a", none}}},
        DialectCase{"ValueWhiteSpaceStripped", "  k  =   v w  \r\n", {{"", "k", "v w"}}},
        DialectCase{"ContinuationLines",
                    "key = a\n  b\n\tc ;note\n",
                    {{"", "key", "a"}, {"", "key", "b"}, {"", "key", "c"}}},
        DialectCase{
            "IndentedKeyLineContinues", "a = 1\n  b = 2\n", {{"", "a", "1"}, {"", "a", "b = 2"}}},
        DialectCase{"BlankAndCommentKeepContinuation",
                    "a = 1\n\n; c\n  x\n",
                    {{"", "a", "1"}, {"", "a", "x"}}},
        DialectCase{"KeyWithoutValueKeepsPreviousKey",
                    "a = 1\nflag\n  x\n",
                    {{"", "a", "1"}, {"", "flag", none}, {"", "a", "x"}}},
        DialectCase{"EmptyKeyEndsContinuation", "=5\n  x\n", {{"", "", "5"}, {"", "x", none}}},
        DialectCase{"IndentedCommentAndHeader",
                    "a = 1\n  ; note\n  [x]\n",
                    {{"", "a", "1"}, {"", "a", "[x]"}}},
        DialectCase{
            "HeaderClearsPreviousKey", "a = 1\n[s]\n  k = v\n", {{"", "a", "1"}, {"s", "k", "v"}}},
        DialectCase{"SemicolonInsideHeader",
                    "[a;b]\nk=v\n[;c]\nk=w\n",
                    {{"a;b", "k", "v"}, {";c", "k", "w"}}},
        DialectCase{"LongHeaderCutTo49",
                    "[" + std::string(60, 'h') + "]\nk=v\n",
                    {{std::string(49, 'h'), "k", "v"}}},
        DialectCase{"ContinuationOfLongKeyUsesCutName",
                    std::string(60, 'k') + "=1\n  2\n",
                    {{"", std::string(60, 'k'), "1"}, {"", std::string(49, 'k'), "2"}}},
        DialectCase{"ByteOrderMarkOnLineOne",
                    "\xEF\xBB\xBFk=v\n\xEF\xBB\xBFj=w\n",
                    {{"", "k", "v"}, {"", "\xEF\xBB\xBFj", "w"}}},
        DialectCase{"NoFinalNewline", "k=v", {{"", "k", "v"}}},
        DialectCase{"Line510Characters",
                    "k=" + std::string(508, 'x') + "\nj=1\n",
                    {{"", "k", std::string(508, 'x')}, {"", "j", "1"}}},
        DialectCase{"LastLine511CharactersWithoutNewline",
                    "j=1\nk=" + std::string(509, 'x'),
                    {{"", "j", "1"}, {"", "k", std::string(509, 'x')}}},
        DialectCase{"LongLineLeavesBufferLargeForLaterLines",
                    "k=" + std::string(300, 'x') + "\na=1\nb=2\n",
                    {{"", "k", std::string(300, 'x')}, {"", "a", "1"}, {"", "b", "2"}}},
        DialectCase{"LinesAroundBufferSizes",
                    "a=" + std::string(125, 'x') + "\nb=" + std::string(126, 'x') +
                        "\nc=" + std::string(253, 'x') + "\nd=" + std::string(254, 'x') + "\n",
                    {{"", "a", std::string(125, 'x')},
                     {"", "b", std::string(126, 'x')},
                     {"", "c", std::string(253, 'x')},
                     {"", "d", std::string(254, 'x')}}}),
    nameOfCase<DialectCase>);

struct ErrorCase {
    const char *name;
    std::string input;
    // The line number that the parse must return.
    int line;
    // Includes what the bad line itself handed over before the parse stopped.
    std::vector<Call> calls;
};

void PrintTo(const ErrorCase &c, std::ostream *out) { *out << c.name; }

class IniErrorLine : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(IniErrorLine, StopsAtTheFirstBadLine)
{
    // A good line is added after each input; it would show up in the calls if the parser went on.
    const Parsed parsed = parse(GetParam().input + "after=1\n");
    EXPECT_EQ(GetParam().line, parsed.result);
    EXPECT_EQ(GetParam().calls, parsed.calls);
    // The 8 bytes left are exactly the added line, so an overlong line must also be read to its
    // end before the parser returns.
    EXPECT_EQ(strlen("after=1\n"), parsed.unread) << "nothing is read after the bad line";
}

// An overlong line still hands over what its first 511 characters give: after "k=" that is 509 of
// the 598 y. Without a separator it hands over nothing, and an overlong comment hands over nothing
// either but still counts as the bad line. In "[a ;b]" the space makes the semicolon start a
// comment, which takes the bracket with it, unlike in "[a;b]".
INSTANTIATE_TEST_SUITE_P(
    Lines, IniErrorLine,
    ::testing::Values(
        ErrorCase{"HeaderWithoutBracket", "x\n[a\n", 2, {{"", "x", none}}},
        ErrorCase{"LoneBracket", "[\n", 1, {}}, ErrorCase{"CommentHidesBracket", "[a ;b]\n", 1, {}},
        ErrorCase{"Line511Characters",
                  "k=" + std::string(509, 'x') + "\n",
                  1,
                  {{"", "k", std::string(509, 'x')}}},
        ErrorCase{"Line600CharactersOnLine3",
                  "a=1\n\nk=" + std::string(598, 'y') + "\n",
                  3,
                  {{"", "a", "1"}, {"", "k", std::string(509, 'y')}}},
        ErrorCase{"OverlongKeyWithoutSeparatorIsNotPassed", std::string(600, 'z') + "\n", 1, {}},
        ErrorCase{"OverlongCommentIsIgnored", ";" + std::string(600, 'c') + "\n", 1, {}},
        ErrorCase{"OverlongContinuationIsPassed",
                  "a=1\n  " + std::string(600, 'c') + "\n",
                  2,
                  {{"", "a", "1"}, {"", "a", std::string(509, 'c')}}}),
    nameOfCase<ErrorCase>);

struct OriginCase {
    const char *name;
    std::string input;
    // One entry for each record in order; lines that hand over nothing have none, but they still
    // move the numbers on.
    std::vector<Origin> origins;
};

void PrintTo(const OriginCase &c, std::ostream *out) { *out << c.name; }

class IniRecordOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(IniRecordOrigin, TellsEachRecordsLineAndKind)
{
    // The parse result is left out on purpose of this check: one case ends in an error, and its
    // records must have the right origin all the same.
    EXPECT_EQ(GetParam().origins, parse(GetParam().input).origins);
}

// Short names that keep the table below readable.
constexpr auto keyLine = zr::IniRecordKind::keyLine;
constexpr auto continuation = zr::IniRecordKind::continuation;
constexpr auto withoutSeparator = zr::IniRecordKind::keyWithoutSeparator;

INSTANTIATE_TEST_SUITE_P(
    Lines, IniRecordOrigin,
    ::testing::Values(OriginCase{"CommentsAndHeadersCountAsLines",
                                 "; c\n\n[s]\na=1\nflag\n",
                                 {{4, keyLine}, {5, withoutSeparator}}},
                      OriginCase{"ContinuationsAfterBlankLines",
                                 "a = 1\n  b\n\n  c\n",
                                 {{1, keyLine}, {2, continuation}, {4, continuation}}},
                      OriginCase{"IndentedKeyLineIsAContinuation",
                                 "a = 1\n  b = 2\n",
                                 {{1, keyLine}, {2, continuation}}},
                      OriginCase{"LongLinesCountOnce",
                                 "k=" + std::string(300, 'x') + "\nj=1\n",
                                 {{1, keyLine}, {2, keyLine}}},
                      OriginCase{
                          "CrLfLineEnds", "a=1\r\n\r\nb=2\r\n", {{1, keyLine}, {3, keyLine}}},
                      OriginCase{"OverlongContinuation",
                                 "a=1\n  " + std::string(600, 'c') + "\n",
                                 {{1, keyLine}, {2, continuation}}}),
    nameOfCase<OriginCase>);

TEST(IniParser, ReceiverRefusalStopsAtThatLine)
{
    const Parsed parsed = parse("a=1\n\nb=2\nc=3\n", 2);
    EXPECT_EQ(3, parsed.result);
    EXPECT_EQ(2u, parsed.calls.size());
    // The 4 bytes of the last line are still there, so the parser did not read ahead.
    EXPECT_EQ(strlen("c=3\n"), parsed.unread);
}

TEST(IniParser, LastLineOf512CharactersWithoutNewlineIsAnError)
{
    // "k=" and 510 x make 512 characters, one more than the longest last line that is accepted.
    const Parsed parsed = parse("k=" + std::string(510, 'x'));
    EXPECT_EQ(1, parsed.result);
    // The value is handed over cut to 509 characters before the error, as for an overlong line
    // that ends in a newline.
    EXPECT_EQ((std::vector<Call>{{"", "k", std::string(509, 'x')}}), parsed.calls);
}

}  // namespace
