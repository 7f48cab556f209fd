// SPDX-License-Identifier: BSD-3-Clause
// The field splitter: empty fields, quotation, and the count of fields, through the tool's field
// listing and the count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_field_splitter.h"
#include "csv_inspection.h"

namespace {

// Every field of line as the tool lists it.
std::vector<std::string> fieldsOf(const std::string &line, char quotation = '|',
                                  char delimiter = ',')
{
    return zr::csvInspectFields(line, delimiter, quotation);
}

using Fields = std::vector<std::string>;

TEST(CsvFieldSplitter, CutsLinesIntoFields)
{
    const struct {
        const char *line;
        Fields fields;
    } cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {"1,,3", {"1", "", "3"}},
        {",5", {"", "5"}},
        {",", {"", ""}},
        {",,", {"", "", ""}},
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
        EXPECT_EQ(c.fields.size(), zr::csvSplitterCountFields(c.line, ',', '|'));
    }
}

TEST(CsvFieldSplitter, QuotationEqualToTheDelimiterOrNulChangesQuoting)
{
    EXPECT_EQ((Fields{"1,2"}), fieldsOf("1,2", ','));
    EXPECT_EQ((Fields{",1"}), fieldsOf(",1", ','));  // not even a leading delimiter ends a field
    EXPECT_EQ((Fields{"|a", "b|"}), fieldsOf("|a,b|", '\0'));
}

TEST(CsvFieldSplitter, SplitsAtATab)
{
    EXPECT_EQ((Fields{"x", "", "y"}), fieldsOf("x\t\ty", '"', '\t'));
    EXPECT_EQ(3u, zr::csvSplitterCountFields("x\t\ty", '\t', '"'));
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
