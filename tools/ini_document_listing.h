// SPDX-License-Identifier: BSD-3-Clause
// What the INI parser finds in a file, record by record, for zrfile's listing and hints.
#ifndef ZRFILE_INI_DOCUMENT_LISTING_H
#define ZRFILE_INI_DOCUMENT_LISTING_H

#include <optional>
#include <string>
#include <vector>

#include "ini_inspection.h"
#include "tool_support.h"

namespace zrfile {

struct ListedPair {
    int line;  // in the file, from 1
    zr::IniRecordKind kind;
    std::string key;
    std::optional<std::string> value;  // none for a key without separator
    bool repeated;                     // another pair of the section has the same key
    bool readByQueries;                // the pair a query for its key gets: the first in file order
};

struct ListedSection {
    std::string name;               // empty for the default section
    std::vector<ListedPair> pairs;  // in file order
};

// Sections in the order their first key appears, as the library keeps them.
struct IniListing {
    std::vector<ListedSection> sections;

    const ListedSection *find(const std::string &name) const;
    std::vector<std::string> sectionNames() const;
};

// Reads the file as the library reads it. Throws ToolFailure when reading fails, which
// after the library loaded the same file means the file changed in between.
IniListing listIniFile(const InputFile &file);

}  // namespace zrfile

#endif
