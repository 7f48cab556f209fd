// SPDX-License-Identifier: BSD-3-Clause
// Copies of a loaded CSV table's stored lines and of their fields, and the number rule of its
// fields, for the zrfile tool and the tests.
#include "csv_inspection.h"

#include "csv_field_splitter.h"
#include "csv_file.h"
#include "csv_mending.h"
#include "csv_number.h"

namespace zr {

std::optional<std::string> csvInspectStoredLine(void *handle, uint64_t row)
{
    const auto *file = csvFileFind(handle);
    if (file == nullptr || row >= file->lines.lineCount) return std::nullopt;
    return std::string(csvLineStoreAt(&file->lines, row));
}

std::vector<std::string> csvInspectFields(const std::string &line, char delimiter, char quotation)
{
    std::vector<std::string> fields;
    for (const char *field = line.c_str();;) {
        const char *end = csvSplitterFieldEnd(field, delimiter, quotation);
        fields.emplace_back(field, end);
        if (*end == '\0') return fields;
        field = end + 1;
    }
}

bool csvInspectReadsAsNumber(const std::string &field, char quotation)
{
    double value = 0;
    return csvNumberConvertField(field.data(), field.data() + field.size(), quotation, &value) ==
           CsvNumberStatus::converted;
}

std::optional<double> csvInspectNumber(const std::string &field, char quotation)
{
    std::string copy = field;  // the conversion may write into the field
    double value = 0;
    if (csvNumberConvertField(copy.data(), copy.data() + copy.size(), quotation, &value) !=
        CsvNumberStatus::converted) {
        return std::nullopt;
    }
    return value;
}

std::string csvInspectMendingHint(const char *path, char delimiter, char quotation, int headerLines,
                                  uint64_t line, uint64_t field, bool nulByte)
{
    char hint[512];
    const CsvRowFault fault{path, delimiter, quotation, headerLines, line, field, nulByte};
    csvMendingHint(fault, CsvHintAudience::tool, hint, sizeof hint);
    return hint;
}

}  // namespace zr
