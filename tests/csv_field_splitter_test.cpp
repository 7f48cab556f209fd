// SPDX-License-Identifier: BSD-3-Clause
// The field splitter: empty fields, quotation, and the marker for an empty field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "csv_field_splitter.h"
#include "csv_inspection.h"

namespace {

constexpr const char *kDelimiter = ",";
constexpr const char *kMarker = "<marker>";

// Every field of line, the empty-field marker shown as kMarker.
std::vector<std::string> fieldsOf(std::string line, char quotation = '|',
                                  const char *delimiter = kDelimiter)
{
    std::vector<std::string> fields;
    zr::FieldCursor cursor{nullptr};
    for (char *field = zr::nextCsvField(line.data(), delimiter, quotation, &cursor);
         field != nullptr; field = zr::nextCsvField(nullptr, delimiter, quotation, &cursor)) {
        fields.emplace_back(field == delimiter ? kMarker : field);
        if (fields.size() > 100) break;  // a splitter that never ends
    }
    return fields;
}

using Fields = std::vector<std::string>;

TEST(CsvFieldSplitter, CutsLinesIntoFields)
{
    const struct {
        const char *line;
        Fields fields;
    } cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {"1,,3", {"1", kMarker, "3"}},
        {",5", {kMarker, "5"}},
        {",", {kMarker, ""}},
        {",,", {kMarker, kMarker, ""}},
        {"1,2,", {"1", "2", ""}},
        {"", {""}},
        {" 1 , 2 ", {" 1 ", " 2 "}},  // nothing is trimmed
        {"|a,b|,c", {"|a,b|", "c"}},
        {"a|b,c|d,e", {"a|b,c|d", "e"}},
        {"||,x", {"||", "x"}},
        {"|a,b", {"|a,b"}},
        {"|a|,|b,|c", {"|a|", "|b,|c"}},  // quoting starts afresh in each field
        {"1;2", {"1;2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("line '") + c.line + "'");
        EXPECT_EQ(c.fields, fieldsOf(c.line));
    }
}

TEST(CsvFieldSplitter, QuotationEqualToTheDelimiterOrNulChangesQuoting)
{
    EXPECT_EQ((Fields{"1,2"}), fieldsOf("1,2", ','));
    EXPECT_EQ((Fields{",1"}), fieldsOf(",1", ','));  // not even a leading delimiter ends a field
    EXPECT_EQ((Fields{"|a", "b|"}), fieldsOf("|a,b|", '\0'));
}

TEST(CsvFieldSplitter, WritesOnlyTheDelimitersItEndsFieldsAt)
{
    char line[] = "a,,|b,c|,d";
    zr::FieldCursor cursor{nullptr};
    EXPECT_EQ(line, zr::nextCsvField(line, kDelimiter, '|', &cursor));
    EXPECT_EQ(kDelimiter,
              zr::nextCsvField(nullptr, kDelimiter, '|', &cursor));  // the marker itself
    EXPECT_EQ(line + 3, zr::nextCsvField(nullptr, kDelimiter, '|', &cursor));
    EXPECT_EQ(line + 9, zr::nextCsvField(nullptr, kDelimiter, '|', &cursor));
    EXPECT_EQ(nullptr, cursor.next);
    EXPECT_EQ(0, memcmp("a\0,|b,c|\0d", line, sizeof line));  // the empty field's delimiter stays
    // A used-up cursor stays used up.
    EXPECT_EQ(nullptr, zr::nextCsvField(nullptr, kDelimiter, '|', &cursor));
    EXPECT_EQ(nullptr, zr::nextCsvField(nullptr, kDelimiter, '|', &cursor));
}

TEST(CsvFieldSplitter, SplitsAtATabAndReturnsItsStringAsTheMarker)
{
    char line[] = "x\t\ty";
    const char *tab = "\t";
    zr::FieldCursor cursor{nullptr};
    EXPECT_STREQ("x", zr::nextCsvField(line, tab, '"', &cursor));
    EXPECT_EQ(tab, zr::nextCsvField(nullptr, tab, '"', &cursor));
    EXPECT_STREQ("y", zr::nextCsvField(nullptr, tab, '"', &cursor));
}

}  // namespace

namespace {

// The shortcut's answer must be the splitter's for every pair of bytes: a field of unquoted text
// followed by the delimiter ends there exactly when the predicate says delimiters end fields.
TEST(CsvFieldSplitter, DelimiterPredicateAgreesWithTheSplitterForEveryByte)
{
    for (int d = 0; d < 256; ++d) {
        for (int q = 0; q < 256; ++q) {
            const char delimiter = static_cast<char>(d);
            const char quotation = static_cast<char>(q);
            // Unquoted text: a character that is neither the delimiter nor the quotation.
            char text = 'a';
            while (text == delimiter || text == quotation) ++text;
            const char line[] = {text, delimiter, text, '\0'};
            const bool ended = zr::csvSplitterFieldEnd(line, delimiter, quotation) == line + 1;
            ASSERT_EQ(ended, zr::csvSplitterDelimiterEndsField(delimiter, quotation))
                << "delimiter " << d << " quotation " << q;
        }
    }
}

}  // namespace
