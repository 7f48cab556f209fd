// SPDX-License-Identifier: BSD-3-Clause
// Checks an INI document's lookups against the pairs a test stored, searched in file order.
#ifndef ZR_INI_LOOKUP_CHECK_H
#define ZR_INI_LOOKUP_CHECK_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini_document.h"

namespace zrtest {

// A pair as a test handed it to iniDocumentAddValue.
struct StoredIniPair {
    std::string section, key;
    bool hasValue;
    std::string value;
};

// Asks file for every (section, key) of the lists and compares its answer with a search through
// stored in file order: a pair is found exactly when one was stored under both names, and then it
// is the first of them, key and value; a section is found exactly when a pair was stored in it.
inline void expectLookupsAsInFileOrder(const zr::IniFile *file,
                                       const std::vector<StoredIniPair> &stored,
                                       const std::vector<std::string> &sections,
                                       const std::vector<std::string> &keys)
{
    for (const std::string &section : sections) {
        for (const std::string &key : keys) {
            const StoredIniPair *expected = nullptr;
            bool sectionExists = false;
            for (const StoredIniPair &pair : stored) {
                sectionExists = sectionExists || pair.section == section;
                if (expected == nullptr && pair.section == section && pair.key == key)
                    expected = &pair;
            }
            const std::string where = "section '" + section + "' key '" + key + "'";
            zr::IniPair found{};
            const bool present =
                zr::iniDocumentFindPair(file, section.c_str(), key.c_str(), &found);
            ASSERT_EQ(expected != nullptr, present) << where;
            EXPECT_EQ(sectionExists, zr::iniDocumentFindSection(file, section.c_str()) != nullptr)
                << where;
            if (!present) continue;
            EXPECT_EQ(key, found.key) << where;
            ASSERT_EQ(expected->hasValue, found.value != nullptr) << where;
            if (expected->hasValue) {
                EXPECT_EQ(expected->value, found.value) << where;
            }
        }
    }
}

}  // namespace zrtest

#endif
