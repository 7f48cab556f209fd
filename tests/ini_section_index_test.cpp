// SPDX-License-Identifier: BSD-3-Clause
// The section index against a list searched in order: every name added is found at its position
// through every growth of the table, and no other name is, whatever the key (in the same-hash
// build every name hashes alike, so each lookup walks the probes and compares names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini_section_index.h"
#include "test_random.h"

namespace {

TEST(IniSectionIndex, FindsExactlyTheNamesAddedAtTheirPositions)
{
    const std::vector<std::string> fixed = {"",
                                            "a",
                                            "b",
                                            "ab",
                                            "ba",
                                            "a b",
                                            "aa",
                                            "abc",
                                            "b\x01",
                                            std::string(300, 'x'),
                                            std::string(299, 'x')};
    zrtest::TestRandom random(2027);
    for (const zr::HashKey key : {zr::HashKey{0, 0}, zr::HashKey{0x0123456789ABCDEFu, 42}}) {
        std::vector<std::string> names = fixed;
        for (int i = 0; i < 700; ++i) names.push_back("s" + std::to_string(random.below(1000)));
        zr::IniSectionIndex index = zr::iniSectionIndexMake(key);
        std::vector<std::string> added;  // in position order, each once; never moved, since
        added.reserve(names.size());     // the index keeps pointers to the names
        for (const std::string &name : names) {
            uint64_t position = 0;
            bool known = false;
            for (const std::string &other : added) known = known || other == name;
            ASSERT_EQ(known, zr::iniSectionIndexFind(&index, name.c_str(), &position)) << name;
            if (known) {
                EXPECT_EQ(name, added[position]);
                continue;
            }
            added.push_back(name);
            ASSERT_TRUE(zr::iniSectionIndexAdd(&index, added.back().c_str(), added.size() - 1));
        }
        for (size_t position = 0; position < added.size(); ++position) {
            uint64_t found = 0;
            ASSERT_TRUE(zr::iniSectionIndexFind(&index, added[position].c_str(), &found));
            EXPECT_EQ(position, found);
        }
        for (const char *absent : {"c", "s1000", "ab ", "x"}) {
            uint64_t found = 0;
            EXPECT_FALSE(zr::iniSectionIndexFind(&index, absent, &found)) << absent;
        }
        EXPECT_LE(2 * index.taken, index.slotCount) << "a probe always meets a free slot";
        zr::iniSectionIndexRelease(&index);
    }
}

}  // namespace
