// SPDX-License-Identifier: BSD-3-Clause
// The pair table where its buckets fill and where entries keep the same bits: keys chosen to
// collide in the bucket bits of the pair hash, or in them and the kept bits (under a key the test
// sets), repeated, without value, long or missing, against a search in file order. The same tests
// run in ini_same_hash_tests, where every pair hashes alike and so shares one bucket, and in
// ini_low_bits_tests, where every entry keeps the same bits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ZR_INIFile.h"
#include "failing_allocator.h"
#include "ini_document.h"
#include "ini_lookup_check.h"
#include "ini_test_support.h"
#include "record_array.h"
#include "test_random.h"

namespace {

using zrtest::HostText;
using zrtest::printToString;

using StoredPair = zrtest::StoredIniPair;

// Keys of section whose pair hashes choose the same bucket in a table of bucketCount buckets (or
// fewer), and with keepBits also keep the same bits in their entries.
std::vector<std::string> collidingKeys(const zr::IniFile *file, const char *section, size_t count,
                                       uint64_t bucketCount = 4096, bool keepBits = false)
{
    std::vector<std::string> keys;
    const auto place = [&](const std::string &key) {
        const uint64_t hash = zr::iniPairTableHash(&file->pairTable, section, key.c_str());
        return std::make_pair(zr::iniPairTableBucketOf(hash, bucketCount),
                              keepBits ? zr::iniPairTableKeptBitsOf(hash) : 0);
    };
    const auto wanted = place("c");
    for (uint64_t candidate = 0; keys.size() < count; ++candidate) {
        std::string key = "c" + std::to_string(candidate);
        if (place(key) == wanted) keys.push_back(key);
    }
    return keys;
}

// A document built through the parser's receiver, with a pair hash key of its own choosing.
struct Document {
    // Owned by this object. A test that releases it early must set it to null.
    zr::IniFile *file;
    // The accepted pairs in the order they were added, which is the order the reference search
    // goes by.
    std::vector<StoredPair> stored;

    Document()
    {
        file = zr::iniDocumentCreate(zr::HashKey{0x0123456789ABCDEFu, 0xFEDCBA9876543210u});
    }
    ~Document()
    {
        if (file != nullptr) zr::iniDocumentRelease(file);
    }
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    void add(const StoredPair &pair)
    {
        ASSERT_EQ(1, zr::iniDocumentAddValue(file, pair.section.c_str(), pair.key.c_str(),
                                             pair.hasValue ? pair.value.c_str() : nullptr));
        stored.push_back(pair);
    }

    void expectLookupsAsInFileOrder(const std::vector<std::string> &sections,
                                    const std::vector<std::string> &keys) const
    {
        zrtest::expectLookupsAsInFileOrder(file, stored, sections, keys);
    }
};

// Colliding keys of section "a" (the last ones never stored), a few plain names in every section,
// each picked many times, some without value.
struct GeneratedNames {
    // One name is empty and "ab" begins with "a", so a lookup that mixed up section and key or
    // compared only a prefix would show.
    std::vector<std::string> sections{"", "a", "b", "ab"};
    std::vector<std::string> keys;
    // Keys below this index may be stored. Those from here up to the plain names collide as well
    // but stay absent, so looking them up tests a miss in the crowded slots.
    size_t storedKeys;
};

// Fills the document with pairs drawn from the seed, so a failing run can be repeated, and returns
// the names to look up afterwards.
GeneratedNames fill(Document &document, uint64_t seed, uint64_t pairs)
{
    GeneratedNames names;
    names.keys = collidingKeys(document.file, "a", 240);
    // Of the 240 colliding keys, indices 0 to 199 can be stored and 200 to 239 are left out.
    names.storedKeys = 200;
    // Must come last, because the loop below picks the plain names by counting back from the end.
    for (const char *plain : {"", "k", "kk", "a", "c"}) names.keys.push_back(plain);
    zrtest::TestRandom random(seed);
    for (uint64_t position = 0; position < pairs; ++position) {
        // The section is drawn independently of the key, so the keys chosen to collide in "a" also
        // turn up in the other sections.
        const std::string &section = names.sections[random.below(names.sections.size())];
        const bool plain = random.below(4) == 0;
        // There are 245 names, so a plain pick lands on index 244 down to 240, and any other pick
        // on 0 to 199.
        const std::string &key = plain ? names.keys[names.keys.size() - 1 - random.below(5)]
                                       : names.keys[random.below(names.storedKeys)];
        // The position serves as the value, so repeated pairs differ and an answer taken from a
        // later one is noticed. About one pair in six has no value.
        document.add({section, key, random.below(6) != 0, std::to_string(position)});
    }
    return names;
}

TEST(IniPairTable, PairsPastTheBucketLimitAnswerAsASearchInFileOrder)
{
    for (uint64_t seed : {5u, 6u, 7u}) {
        Document document;
        const GeneratedNames names = fill(document, seed, 1200);
        ASSERT_TRUE(zr::iniDocumentSeal(document.file));
        ASSERT_NE(nullptr, document.file->pairTable.overflowPairs)
            << "the keys went past the bucket limit";
        EXPECT_GT(document.file->pairTable.overflowCount, 30u);
        std::vector<std::string> sections = names.sections;
        sections.insert(sections.end(), {"missing", "a\x01", "aa"});
        document.expectLookupsAsInFileOrder(sections, names.keys);
    }
}

TEST(IniPairTable, AFailedAllocationOfTheOverflowPairsFailsTheSealWithNothingLeft)
{
    if (!zrtest::allocationTrackingWorks()) GTEST_SKIP() << "the allocator is replaced by a tool";
    for (long failAt = 1;; ++failAt) {
        Document document;
        const GeneratedNames names = fill(document, 11, 1000);
        zrtest::armAllocations(failAt);
        const bool sealed = zr::iniDocumentSeal(document.file);
        if (!sealed) {
            zr::iniDocumentRelease(document.file);
            document.file = nullptr;
        }
        const zrtest::AllocationReport report = zrtest::disarmAllocations();
        ASSERT_EQ(report.failed, !sealed) << "allocation " << failAt;
        if (!sealed) {
            EXPECT_EQ(0, report.live) << "allocation " << failAt;
            continue;
        }
        EXPECT_GT(failAt, 5) << "the offsets, hashes, counts, entries and overflow were walked";
        document.expectLookupsAsInFileOrder(names.sections, names.keys);
        break;
    }
}

// Keys of one bucket whose entries keep the same bits, in a table small enough that they all stay
// in the bucket: every query that passes one compares its text. Some values are long enough for the
// entries' long form, some pairs have none, some keys repeat.
TEST(IniPairTable, EntriesKeepingTheSameBitsAreToldApartByTheirText)
{
    constexpr uint64_t kPairs = 16;
    for (uint64_t seed : {3u, 4u}) {
        Document document;
        const uint64_t buckets = zr::iniPairTableBucketCountFor(kPairs);
        std::vector<std::string> keys = collidingKeys(document.file, "a", 5, buckets, true);
        keys.insert(keys.end(), {"", "c", "k"});
        const std::vector<std::string> sections{"", "a", "b"};
        zrtest::TestRandom random(seed);
        for (uint64_t position = 0; position < kPairs; ++position) {
            const std::string &section = position < 10 ? sections[1] : sections[random.below(3)];
            const std::string &key = keys[random.below(keys.size())];
            const size_t length = random.below(4) == 0 ? 70000 + random.below(3) : 1 + position;
            document.add({section, key, random.below(5) != 0,
                          std::string(length, static_cast<char>('a' + position))});
        }
        ASSERT_TRUE(zr::iniDocumentSeal(document.file));
        ASSERT_EQ(buckets, document.file->pairTable.bucketCount);
        EXPECT_EQ(0u, document.file->pairTable.overflowCount);
        document.expectLookupsAsInFileOrder({"", "a", "b", "missing", "a\x01"}, keys);
    }
}

// Through the library: repeated keys, continuation lines, keys without separator in a file,
// and the reports for a missing section, key and value.
class IniPairTableQueries : public zrtest::IniTest {};

TEST_F(IniPairTableQueries, AnswersAndReportsAreThoseOfTheFileInOrder)
{
    // What one line of the file should store; the list of them is the reference for every answer.
    struct Line {
        std::string section, key;
        bool hasValue;
        std::string value;
    };
    std::vector<Line> lines;
    std::string text = "top = first\n";
    lines.push_back({"", "top", true, "first"});
    zrtest::TestRandom random(31);
    const char *const sections[] = {"s0", "s1", "s2"};
    // Sixty blocks share three section names, so sections are reopened again and again and their
    // pairs lie scattered through the file.
    for (int block = 0; block < 60; ++block) {
        const std::string section = sections[random.below(3)];
        text += "[" + section + "]\n";
        for (int line = 0; line < 30; ++line) {
            // 1800 key lines fall on at most 1200 combinations of section and key, so repeats are
            // certain.
            const std::string key = "key" + std::to_string(random.below(400));
            // Block and line number, such as 3.17, make each value unique and show which line an
            // answer came from.
            const std::string value = std::to_string(block) + "." + std::to_string(line);
            if (random.below(10) == 0) {
                text += key + "\n";
                lines.push_back({section, key, false, ""});
            } else {
                text += key + " = " + value + "\n";
                lines.push_back({section, key, true, value});
                // Only follows a line with a separator, since a continuation belongs to the last
                // key that had one. It adds a further pair with the same key, which must not
                // replace the first.
                if (random.below(8) == 0) {  // a continuation: the same key once more
                    text += "  more" + value + "\n";
                    lines.push_back({section, key, true, "more" + value});
                }
            }
        }
    }
    void *handle = load(text, 2);
    const std::string file = path();
    // "s3" is written nowhere, so all its lookups must report a missing section.
    for (const char *section : {"", "s0", "s1", "s2", "s3"}) {
        // Asks for every third key up to key399; the numbers 402 to 417 ask for "top", which
        // exists in the default section alone.
        for (int number = 0; number < 420; number += 3) {
            const std::string key = number < 400 ? "key" + std::to_string(number) : "top";
            const Line *first = nullptr;
            bool sectionExists = false;
            for (const Line &line : lines) {
                sectionExists = sectionExists || line.section == section;
                if (first == nullptr && line.section == section && line.key == key) first = &line;
            }
            host_.clear();
            // Neither of the two valid answers, so a query that forgets to set it is caught.
            int exist = -1;
            const std::string answer = ZR_getStringFromINI(handle, key.c_str(), section, &exist);
            const std::string where = std::string("[") + section + "] " + key;
            // The first match decides. If it has no value the query fails, even when a later line
            // gives the same key one.
            if (first != nullptr && first->hasValue) {
                EXPECT_EQ(first->value, answer) << where;
                EXPECT_EQ(1, exist) << where;
                EXPECT_EQ("", host_.allTexts()) << where;
                continue;
            }
            EXPECT_EQ(0, exist) << where;
            const bool inDefault = section[0] == '\0';
            std::string report;
            // The order matters: a key found without value comes first, then a missing section,
            // and only then a missing key. The default section holds "top", so its misses are
            // reported as missing keys.
            if (first != nullptr) {
                report = inDefault ? printToString("Cannot read value for key \"%s\" of default "
                                                   "section from file \"%s\"\n",
                                                   key.c_str(), file.c_str())
                                   : printToString("Cannot read value for key \"%s\" of section "
                                                   "\"%s\" from file \"%s\"\n",
                                                   key.c_str(), section, file.c_str());
            } else if (!sectionExists) {
                report = printToString("Cannot read section \"%s\" from file \"%s\"\n", section,
                                       file.c_str());
            } else if (inDefault) {
                report = printToString("Cannot read key \"%s\" of default section from file "
                                       "\"%s\"\n",
                                       key.c_str(), file.c_str());
            } else {
                report = printToString("Cannot read key \"%s\" of section \"%s\" from file "
                                       "\"%s\"\n",
                                       key.c_str(), section, file.c_str());
            }
            // Exactly one text, and a message instead of an error: the query returns after
            // reporting.
            EXPECT_EQ((std::vector<HostText>{{ZR_HOST_MESSAGE, report}}), host_.texts()) << where;
        }
    }
}

}  // namespace
