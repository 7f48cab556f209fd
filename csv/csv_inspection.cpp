// SPDX-License-Identifier: BSD-3-Clause
// Copies of a loaded CSV table's stored lines and of their fields, for the zrfile tool and the
// tests.
#include "csv_inspection.h"

#include "csv_file.h"
#include "handle_kinds.h"
#include "handle_registry.h"

namespace zr {

std::optional<std::string> csvInspectStoredLine(void *handle, uint64_t row)
{
    const auto *file = csvFileFind(handle);
    if (file == nullptr || row >= file->lines.lineCount) return std::nullopt;
    return std::string(csvLineStoreAt(&file->lines, row));
}

std::vector<std::string> csvInspectFields(const std::string &line, char delimiter, char quotation)
{
    std::string copy = line;  // the splitter writes a NUL after each field it returns
    const char delimiterText[2] = {delimiter, '\0'};
    std::vector<std::string> fields;
    FieldCursor cursor{nullptr};
    for (char *field = nextCsvField(copy.data(), delimiterText, quotation, &cursor);
         field != nullptr; field = nextCsvField(nullptr, delimiterText, quotation, &cursor)) {
        fields.emplace_back(field == delimiterText ? "" : field);
    }
    return fields;
}

}  // namespace zr
