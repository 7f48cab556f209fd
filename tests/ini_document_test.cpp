// SPDX-License-Identifier: BSD-3-Clause
// Loading an INI file into a handle: load errors, what the document holds, destroy.
#include <gtest/gtest.h>

#include "ZR_INIFile.h"
#include "ini_document.h"
#include "ini_lookup_check.h"
#include "ini_test_support.h"
#include "test_random.h"

namespace {

using zrtest::HostText;
using zrtest::printToString;

// Loads INI texts through ZR_createINI and checks the errors the host hears, the queries' answers
// and the document behind the handle. A handle is cast straight to zr::IniFile, which opens its
// arrays of sections and pairs to the tests. The fixture's host collects each report with its
// kind, so tests clear it after a load when only the query's report matters. The last test goes
// without a handle: it creates a document, adds pairs, seals it, looks names up and releases it,
// in that order.
class IniDocument : public zrtest::IniTest {
  protected:
    // The text is copied into a std::string, so it outlives the handle. This needs a non-null
    // pointer from the query even where the key is missing.
    std::string value(void *handle, const char *key, const char *section, int *exist)
    {
        return ZR_getStringFromINI(handle, key, section, exist);
    }

    // Names of the document's sections in array order.
    static std::vector<std::string> sectionNames(void *handle)
    {
        const auto *file = static_cast<const zr::IniFile *>(handle);
        // Names are copied out, so the list stays usable after the handle is destroyed. Callers
        // that compare it with a fixed list sort it first.
        std::vector<std::string> names;
        for (uint64_t i = 0; i < file->sections->count; ++i) {
            names.push_back(
                static_cast<zr::IniSection *>(zr::recordArrayAt(file->sections, i))->name);
        }
        return names;
    }
};

TEST_F(IniDocument, MissingFileReportsLineMinusOneAfterTheNoticeOfVerboseOne)
{
    const std::string missing = folder_.path("missing.ini");
    const std::string expected =
        printToString("Error in line -1: Cannot read from file \"%s\"\n", missing.c_str());
    // Only the value 1 asks for the notice: 2 stays as silent as 0, so the flag is not read as
    // "anything but zero".
    for (int verbose : {1, 0, 2}) {
        host_.clear();
        EXPECT_EQ(expected, host_.errorOf([&] { ZR_createINI(missing.c_str(), verbose, 3); }));
        std::vector<HostText> texts{{ZR_HOST_ERROR, expected}};
        if (verbose == 1) {
            // The notice goes in front of the error, because it is printed before the attempt to
            // open the file is reported as failed.
            texts.insert(texts.begin(),
                         {ZR_HOST_MESSAGE, printToString("... loading \"%s\"\n", missing.c_str())});
        }
        EXPECT_EQ(texts, host_.texts()) << "verbose " << verbose;
    }
}

TEST_F(IniDocument, BadLineIsReportedWithItsNumberAndNothingIsKept)
{
    // The header without its closing bracket is the third line, after [a] and k = 1. The good pair
    // before it does not save the load.
    const std::string file = folder_.write("broken.ini", "[a]\nk = 1\n[broken\nj = 2\n");
    EXPECT_EQ(printToString("Error in line 3: Cannot read from file \"%s\"\n", file.c_str()),
              host_.errorOf([&] { ZR_createINI(file.c_str(), 0, 3); }));
}

TEST_F(IniDocument, FileThatCannotBeReadIsAnErrorNotAnEmptyDocument)
{
    // An empty name makes the path that of the folder itself.
    const std::string folder = folder_.path("");
#if defined(_WIN32)
    const int line = -1;  // Windows does not open a folder as a file at all
#else
    const int line = 1;  // a folder opens, and its first read fails
#endif
    EXPECT_EQ(
        printToString("Error in line %d: Cannot read from file \"%s\"\n", line, folder.c_str()),
        host_.errorOf([&] { ZR_createINI(folder.c_str(), 0, 3); }));
}

TEST_F(IniDocument, EmptyAndCommentOnlyFilesGiveHandlesWithoutSections)
{
    for (const char *content : {"", "; nothing\n\n# here\n"}) {
        host_.clear();
        void *handle = load(content);
        ASSERT_NE(nullptr, handle);
        EXPECT_TRUE(sectionNames(handle).empty());
        // Starts at 1, so that the 0 checked below can only come from the query.
        int exist = 1;
        value(handle, "k", "", &exist);
        EXPECT_EQ(0, exist);
        // With no pair outside a section, the report names the default section as missing and not
        // the key. The list is compared whole, so loading these contents said nothing.
        EXPECT_EQ(
            (std::vector<HostText>{
                {ZR_HOST_WARNING,
                 printToString("Cannot read default section from file \"%s\"\n", path().c_str())}}),
            host_.texts());
    }
}

TEST_F(IniDocument, SectionsExistOnlyWithKeysAndAreUnique)
{
    // The header [] leads back to the default section, so top and bottom are both found under the
    // empty name. The second [b] adds to the first one, and [empty] holds no key and so never
    // becomes a section.
    void *handle = load("top = 0\n[empty]\n[b]\nk = 1\n[a]\nx = 1\n[b]\nk = 2\n[]\nbottom = 9\n");
    std::vector<std::string> names = sectionNames(handle);
    // Sorted because the test is about which sections exist, not about their order in the array.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"", "a", "b"}), names);
    int exist = 0;
    EXPECT_EQ("0", value(handle, "top", "", &exist));
    EXPECT_EQ("9", value(handle, "bottom", "", &exist));
    const std::string k = value(handle, "k", "b", &exist);
    EXPECT_EQ("1", k);  // a repeated key answers with its first line
    value(handle, "nothing", "empty", &exist);
    EXPECT_EQ(0, exist);
}

TEST_F(IniDocument, RepeatedKeysAndContinuationsAddPairs)
{
    void *handle = load("[a]\nk = 1\nk = 2\n  3\nj\n");
    const auto *file = static_cast<const zr::IniFile *>(handle);
    // Four pairs come from five lines: the header gives none, and the indented 3 becomes a further
    // pair under the key k of the line before it.
    ASSERT_EQ(4u, file->pairs->count);
    const char *const values[] = {"1", "2", "3", nullptr};
    for (uint64_t i = 0; i < 4; ++i) {
        // The array's record is a pointer to the stored text, from which iniDocumentPairOf makes
        // key and value. The bare key j has a null value, which differs from an empty one.
        const zr::IniPair pair =
            zr::iniDocumentPairOf(*static_cast<const char **>(zr::recordArrayAt(file->pairs, i)));
        EXPECT_STREQ(i < 3 ? "k" : "j", pair.key);
        EXPECT_STREQ(values[i], pair.value) << "pairs stay in file order";
    }
}

TEST_F(IniDocument, ManySectionsLoadAndAreAllFound)
{
    std::string content;
    for (int i = 0; i < 3000; ++i)
        content += "[s" + std::to_string(i) + "]\nk = " + std::to_string(i) + "\n";
    // Opens every seventh section again, 0 to 2996, with a second key. The count must stay at
    // 3000, and j must be found in just these sections.
    for (int i = 0; i < 3000; i += 7)
        content += "[s" + std::to_string(i) + "]\nj = " + std::to_string(i) + "\n";
    void *handle = load(content);
    EXPECT_EQ(3000u, sectionNames(handle).size());
    for (int i = 0; i < 3000; ++i) {
        int exist = 0;
        const std::string section = "s" + std::to_string(i);
        ASSERT_EQ(i, ZR_getIntFromINI(handle, "k", section.c_str(), 1, &exist));
        ASSERT_EQ(1, exist);
        // The result is dropped, since only exist tells a missing key from a value.
        ZR_getIntFromINI(handle, "j", section.c_str(), 1, &exist);
        ASSERT_EQ(i % 7 == 0 ? 1 : 0, exist) << section;
    }
}

TEST_F(IniDocument, DestroyIsSilentForUnregisteredHandles)
{
    void *handle = ZR_createINI(folder_.write("d.ini", "k=1\n").c_str(), 0, 3);
    ZR_destroyINI(handle);
    // The document is already gone here, so destroy has to recognise a handle by its address
    // without reading what it points to. The address of a local variable below asks for the same.
    ZR_destroyINI(handle);
    ZR_destroyINI(nullptr);
    int local = 0;
    ZR_destroyINI(&local);
    EXPECT_EQ("", host_.allTexts());
}

TEST_F(IniDocument, SeverityChoosesTheReport)
{
    struct Case {
        int severity;
        std::vector<ZRHostKind> kinds;
    };
    // Severities 1 to 4 stand for silence, message, warning and error. Values outside that range,
    // here 0, -1 and 99, report as 3 does.
    for (const Case &c : {Case{1, {}}, Case{2, {ZR_HOST_MESSAGE}}, Case{3, {ZR_HOST_WARNING}},
                          Case{0, {ZR_HOST_WARNING}}, Case{-1, {ZR_HOST_WARNING}},
                          Case{99, {ZR_HOST_WARNING}}, Case{4, {ZR_HOST_ERROR}}}) {
        void *handle = load("[a]\nk = 1\n", c.severity);
        host_.clear();
        int exist = 1;
        const std::string error =
            host_.errorOf([&] { ZR_getDoubleFromINI(handle, "missing", "a", 0, &exist); });
        EXPECT_EQ(0, exist) << "exist is 0 even when the report raises";
        std::vector<ZRHostKind> kinds;
        for (const HostText &text : host_.texts()) kinds.push_back(text.kind);
        EXPECT_EQ(c.kinds, kinds) << "severity " << c.severity;
        EXPECT_EQ(c.severity == 4 ? host_.texts()[0].text : "", error);
    }
}

// The document's pair table against a search through the pairs in file order, on generated
// documents whose names are prefixes of one another and whose pairs repeat, some without a value.
TEST(IniDocumentLookup, FindsWhatASearchInFileOrderFinds)
{
    // Names that run together alike are the point: section "a" with key "ba" and section "ab" with
    // key "a" both join to "aba", and must still be told apart.
    const std::vector<std::string> names = {"", "a", "b", "ab", "ba", "a b", "aa", "abc", "b\x01"};
    // A fixed seed, like the fixed hash key below, makes a failing document come back on the next
    // run.
    zrtest::TestRandom random(2026);
    for (int document = 0; document < 300; ++document) {
        zr::IniFile *file = zr::iniDocumentCreate(zr::HashKey{2026, 1});
        ASSERT_NE(nullptr, file);
        std::vector<zrtest::StoredIniPair> stored;
        const uint64_t pairs = random.below(60);
        for (uint64_t i = 0; i < pairs; ++i) {
            // The value is the pair's index, so an answer from a later pair of the same names
            // shows up as a wrong value. About one pair in five is stored without a value.
            zrtest::StoredIniPair pair{names[random.below(names.size())],
                                       names[random.below(names.size())], random.below(5) != 0,
                                       std::to_string(i)};
            ASSERT_EQ(1, zr::iniDocumentAddValue(file, pair.section.c_str(), pair.key.c_str(),
                                                 pair.hasValue ? pair.value.c_str() : nullptr));
            stored.push_back(pair);
        }
        // Sealing comes after the last pair and before the first lookup.
        ASSERT_TRUE(zr::iniDocumentSeal(file));
        zrtest::expectLookupsAsInFileOrder(file, stored, names, names);
        zr::iniDocumentRelease(file);
    }
}

}  // namespace
