// SPDX-License-Identifier: BSD-3-Clause
// Compares how the CSV library reads generated fields with what glibc's strtod in the "C" locale
// makes of them, bit for bit, conversion errors included. (Without glibc the exact reader stands in
// for it, and the comparison checks the CSV library's shortcuts against that reader.)
#ifndef ZR_NUMBER_DIFFERENCES_H
#define ZR_NUMBER_DIFFERENCES_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "csv_field_reader.h"
#include "number_fields.h"
#include "real_reader_differences.h"

namespace zrtest {

struct NumberComparison {
    uint64_t fields = 0;
    uint64_t differences = 0;
    uint64_t converted = 0;          // fields that are numbers
    uint64_t glibcMisroundings = 0;  // where the library is right and strtod is not
    std::string firstDifference;
};

// The text strtod reads of a field: the field with the quotation rule applied.
inline std::string fieldText(const std::string &field)
{
    std::string text = field;
    if (!text.empty() && text.front() == '|' && text.back() == '|') {
        text[0] = ' ';
        text.pop_back();
    }
    return text;
}

// What strtod says of a field: strtod in the "C" locale over the whole field text; false when it
// stops early (the value is then 0).
inline bool referenceValue(const std::string &field, double *value)
{
    if (*referenceReal(fieldText(field).c_str(), value) == '\0') return true;
    *value = 0;
    return false;
}

// Reads field with the library's field reader as the one field of a stored line of a table with
// delimiter ',' and quotation '|', as the block query reads it: the fast run first, the general
// way where it stops. text is scratch room. False when the field is no number.
inline bool libraryValue(const std::string &field, std::vector<char> *text, double *value)
{
    zr::CsvFile file{};
    char delimiter[] = ",";
    file.delimiter = delimiter;
    file.quotation = '|';
    text->assign(field.begin(), field.end());
    text->resize(field.size() + 1 + zr::kCsvTextPadding, '\0');
    file.lines.text = text->data();
    file.lines.size = field.size() + 1;
    file.lines.capacity = text->size();
    zr::CsvFieldReader reader = zr::csvFieldReaderFor(&file);
    zr::csvFieldReaderStartLine(&reader, file.lines.text);
    return zr::csvFieldReaderReadPlain(&reader, value, 1) == 1 ||
           zr::csvFieldReaderRead(&reader, value) == zr::CsvNumberStatus::converted;
}

// Reads count generated fields (from seed) with libraryValue and compares each with the reference.
inline NumberComparison compareNumbers(uint64_t count, uint64_t seed)
{
    NumberComparison result;
    NumberFields fields(seed);
    std::vector<char> text;
    for (uint64_t n = 0; n < count; ++n) {
        const std::string field = fields.next();
        double ours = -1;
        const bool ourConversion = libraryValue(field, &text, &ours);
        double expected = -1;
        const bool expectedConversion = referenceValue(field, &expected);
        ++result.fields;
        if (expectedConversion) ++result.converted;
        const bool same = ourConversion == expectedConversion &&
                          (!ourConversion || memcmp(&ours, &expected, sizeof ours) == 0);
        if (same) continue;
        const bool misrounding = ourConversion && expectedConversion &&
                                 isCorrectlyRoundedHexadecimal(fieldText(field), ours);
        if (misrounding)
            ++result.glibcMisroundings;
        else if (result.differences++ == 0)
            result.firstDifference = "'" + field + "'";
    }
    return result;
}

}  // namespace zrtest

#endif
