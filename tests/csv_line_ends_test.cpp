// SPDX-License-Identifier: BSD-3-Clause
// Ending lines 64 bytes at a time against the same a line at a time, and the byte classes the
// search is made of against the classes written out byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "csv_line_ends.h"
#include "csv_line_store.h"
#include "platform.h"
#include "test_random.h"

namespace {

// The classes of 64 bytes as they are defined, one byte at a time.
zr::ByteClasses64 classesByteByByte(const char *bytes)
{
    zr::ByteClasses64 classes{0, 0};
    for (unsigned i = 0; i < 64; ++i) {
        const char c = bytes[i];
        if (c == '\n') classes.newlines |= uint64_t{1} << i;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
            classes.spaces |= uint64_t{1} << i;
    }
    return classes;
}

void expectClassesOf(const char *bytes)
{
    const zr::ByteClasses64 expected = classesByteByByte(bytes);
    for (const auto &form : {zr::byteClasses64(bytes), zr::byteClasses64Words(bytes)}) {
        EXPECT_EQ(expected.newlines, form.newlines);
        EXPECT_EQ(expected.spaces, form.spaces);
    }
}

// Every byte value at every place of a block (its neighbours of every kind too, since the word
// form must not carry between bytes), and random blocks weighted towards the classes' edges.
TEST(ByteClasses, AgreeWithTheClassesByteByByte)
{
    char block[64 + 1];
    for (unsigned place = 0; place < 64; ++place) {
        for (unsigned value = 0; value < 256; ++value) {
            for (const char around : {'\0', '\n', ' ', '\x80', '\xff', 'a'}) {
                memset(block, around, sizeof block);
                block[place] = static_cast<char>(value);
                expectClassesOf(block);
            }
        }
    }
    static const char kEdges[] =
        "\x00\x08\x09\x0a\x0b\x0c\x0d\x0e\x1f\x20\x21\x7f\x80\x89\x8a\xa0\xff";
    zrtest::TestRandom random(31);
    for (int round = 0; round < 2000; ++round) {
        for (char &c : block) {
            c = random.below(2) == 0 ? kEdges[random.below(sizeof kEdges - 1)]
                                     : static_cast<char>(random.next());
        }
        // Not only at the start of a block: the loads need no alignment.
        expectClassesOf(block + round % 2);
    }
}

// All that a run leaves for its caller: the text up to where it ran, the entries written and the
// state, or only that it refused.
struct Outcome {
    std::vector<bool> results;
    std::string text;
    std::vector<uint64_t> entries;
    std::vector<size_t> states;

    bool operator==(const Outcome &other) const
    {
        return results == other.results && text == other.text && entries == other.entries &&
               states == other.states;
    }
};

std::ostream &operator<<(std::ostream &out, const Outcome &outcome)
{
    out << ::testing::PrintToString(outcome.text) << " entries";
    for (const uint64_t entry : outcome.entries) out << ' ' << entry;
    out << " states";
    for (const size_t value : outcome.states) out << ' ' << value;
    out << " results";
    for (const bool result : outcome.results) out << ' ' << result;
    return out;
}

using EndFunction = bool (*)(char *, size_t, size_t, zr::CsvLineIndexEntry *, size_t,
                             zr::CsvLineEnds *);

// Ends the lines of content from start in runs that stop at cuts (ascending, the last the end),
// as a slice does while its pieces arrive: the bytes after a cut are not in place until the run
// after it, and until then hold '\n's and blanks that a search looking past its run would meet.
Outcome endInRuns(EndFunction end, const std::string &content, size_t start,
                  const std::vector<size_t> &cuts, size_t maximumLength, size_t base)
{
    std::string text(content.size() + 64, '\n');
    for (size_t i = content.size(); i < text.size(); i += 2) text[i] = ' ';
    std::vector<zr::CsvLineIndexEntry> entries(content.size() / zr::kCsvLinesPerIndexEntry + 2,
                                               {UINT64_MAX, UINT64_MAX});
    zr::CsvLineEnds ends{start, start, start, 0, 0};
    Outcome outcome;
    size_t arrived = start;
    for (const size_t cut : cuts) {
        for (; arrived < cut; ++arrived) text[arrived] = content[arrived];
        for (size_t i = arrived; i < text.size(); ++i) text[i] = i % 3 == 0 ? ' ' : '\n';
        const bool result = end(&text[0], cut, maximumLength, entries.data(), base, &ends);
        outcome.results.push_back(result);
        if (!result) return outcome;  // the caller keeps nothing of a refused text
        outcome.states.insert(outcome.states.end(),
                              {ends.next, ends.write, ends.scanned, ends.lines, ends.entryCount});
    }
    outcome.text = text.substr(0, content.size());
    for (uint64_t e = 0; e < ends.entryCount; ++e)
        outcome.entries.insert(outcome.entries.end(), {entries[e].line, entries[e].offset});
    return outcome;
}

// A text of lines of every kind: empty, all blank, ended by LF, CR LF or blanks and LF, holding
// NULs, CRs that end nothing and bytes of every value, of lengths around the 64-byte block and its
// multiples, now and then a long one; the last maybe without its end.
std::string generatedText(zrtest::TestRandom &random, size_t lines)
{
    static const char kCharacters[] = "0123456789,.-e\"x\x80\xff";
    static const char kBlanks[] = " \t\v\f\r";
    static const size_t kLengths[] = {0,  1,  2,  7,  8,  15,  16,  31, 32,
                                      62, 63, 64, 65, 66, 127, 128, 129};
    std::string text;
    for (size_t line = 0; line < lines; ++line) {
        const uint64_t kind = random.below(10);
        size_t length = kind < 6 ? kLengths[random.below(sizeof kLengths / sizeof kLengths[0])]
                                 : random.below(kind < 9 ? 12 : 400);
        for (size_t i = 0; i < length; ++i) {
            const uint64_t pick = random.below(40);
            text += pick == 0   ? '\0'
                    : pick < 4  ? kBlanks[random.below(sizeof kBlanks - 1)]
                    : pick == 4 ? static_cast<char>(random.next())
                                : kCharacters[random.below(sizeof kCharacters - 1)];
        }
        const uint64_t trail = random.below(8);
        if (trail == 0) text += std::string(1 + random.below(3), kBlanks[random.below(5)]);
        if (trail == 1) text += std::string(1 + random.below(70), ' ');  // across a block
        if (line + 1 < lines || random.below(2) == 0) text += random.below(3) == 0 ? "\r\n" : "\n";
    }
    return text;
}

// Where the runs stop: at the end alone, at random places, or every few bytes.
std::vector<size_t> cutsOf(zrtest::TestRandom &random, size_t start, size_t size)
{
    std::vector<size_t> cuts;
    const uint64_t kind = random.below(3);
    const size_t step = kind == 2 ? 1 + random.below(70) : 0;
    for (size_t at = start; kind != 0 && at < size;) {
        at += step != 0 ? step : 1 + random.below(300);
        if (at < size) cuts.push_back(at);
    }
    cuts.push_back(size);
    return cuts;
}

// The longest line of content from start, its unended rest included.
size_t longestLine(const std::string &content, size_t start)
{
    size_t longest = 0;
    for (size_t begin = start; begin <= content.size();) {
        size_t end = content.find('\n', begin);
        if (end == std::string::npos) end = content.size();
        longest = std::max(longest, end - begin);
        begin = end + 1;
    }
    return longest;
}

// The lines ended 64 bytes at a time are the lines ended one by one: the same bytes, entries and
// state after every run, and the same refusals, for line limits about the block, about the text's
// longest line (so that one line alone is too long) and none, and every way of cutting the runs.
TEST(CsvLineEnds, EndLinesAsTheLineAtATimeTwinDoes)
{
    zrtest::TestRandom random(20270101);
    for (int round = 0; round < 600; ++round) {
        const std::string content = generatedText(random, random.below(round < 100 ? 6 : 200));
        const size_t start = content.empty() ? 0 : random.below(content.size() < 70 ? 2 : 70);
        const size_t longest = longestLine(content, start);
        const size_t limits[] = {
            0, 5, 63, 64, 65, SIZE_MAX, longest, longest + 1, longest > 0 ? longest - 1 : 0};
        const size_t limit =
            limits[static_cast<size_t>(round) % (sizeof limits / sizeof limits[0])];
        const size_t base = random.below(2) == 0 ? 0 : start;
        const std::vector<size_t> cuts = cutsOf(random, start, content.size());
        SCOPED_TRACE(::testing::PrintToString(content) + " from " + std::to_string(start) +
                     ", limit " + std::to_string(limit) + ", " + std::to_string(cuts.size()) +
                     " runs");
        const Outcome plain = endInRuns(zr::csvLineEndsEndPlain, content, start, cuts, limit, base);
        ASSERT_EQ(plain, endInRuns(zr::csvLineEndsEnd, content, start, cuts, limit, base));
    }
}

// A few texts whose stored lines are known, so that the two cannot agree on a wrong answer.
TEST(CsvLineEnds, StoreEachLineTrimmedAndIndexEveryLinesPerEntry)
{
    struct Case {
        std::string text;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"1\n2\n", std::string("1\0"
                               "2\0",
                               4)},
        {"a \r\nb\t\n\n  \n", std::string("a\0b\0\0 \0", 7)},
        {std::string(70, 'x') + " \n" + "y\r\n", std::string(70, 'x') + '\0' + "y" + '\0'},
        {std::string(63, ' ') + "z" + std::string(66, ' ') + "\n",
         std::string(63, ' ') + "z" + '\0'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        std::string text = c.text + std::string(64, 'x');
        zr::CsvLineIndexEntry entries[4] = {};
        zr::CsvLineEnds ends{0, 0, 0, 0, 0};
        ASSERT_TRUE(zr::csvLineEndsEnd(&text[0], c.text.size(), SIZE_MAX, entries, 0, &ends));
        EXPECT_EQ(c.stored, text.substr(0, ends.write));
        EXPECT_EQ(c.text.size(), ends.next);
        EXPECT_EQ(1u, ends.entryCount);
        EXPECT_EQ(0u, entries[0].line);
        EXPECT_EQ(0u, entries[0].offset);
    }
    // 200 lines of "7 ": entries for lines 0, 64, 128 and 192, lines of two bytes once ended.
    std::string text;
    for (int line = 0; line < 200; ++line) text += "7 \n";
    text += std::string(64, 'x');
    zr::CsvLineIndexEntry entries[4] = {};
    zr::CsvLineEnds ends{0, 0, 0, 0, 0};
    ASSERT_TRUE(zr::csvLineEndsEnd(&text[0], 600, SIZE_MAX, entries, 0, &ends));
    EXPECT_EQ(200u, ends.lines);
    ASSERT_EQ(4u, ends.entryCount);
    for (uint64_t e = 0; e < 4; ++e) {
        EXPECT_EQ(64 * e, entries[e].line);
        EXPECT_EQ(128 * e, entries[e].offset);
    }
}

}  // namespace
