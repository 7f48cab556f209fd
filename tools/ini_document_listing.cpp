// SPDX-License-Identifier: BSD-3-Clause
// What the INI parser finds in a file, record by record, read by the library's own reader: with
// line numbers and kinds that the loaded document does not keep.
#include "ini_document_listing.h"

#include <map>

#include "text_forms.h"

namespace zrfile {
namespace {

// Marks the first pair of each key as the one queries read, and every key with more than one pair.
void markRepeatedKeys(ListedSection *section)
{
    std::map<std::string, ListedPair *> first;
    for (ListedPair &pair : section->pairs) {
        auto found = first.try_emplace(pair.key, &pair);
        if (found.second) {
            pair.readByQueries = true;
            continue;
        }
        found.first->second->repeated = true;
        pair.repeated = true;
    }
}

}  // namespace

const ListedSection *IniListing::find(const std::string &name) const
{
    for (const ListedSection &section : sections) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

std::vector<std::string> IniListing::sectionNames() const
{
    std::vector<std::string> names;
    for (const ListedSection &section : sections) names.push_back(section.name);
    return names;
}

IniListing listIniFile(const InputFile &file)
{
    const zr::IniInspection inspection = zr::iniInspectFile(file.path());
    if (inspection.error == -1) throw ToolFailure{"cannot open " + quoted(file.name()) + " again"};
    if (inspection.error != 0)
        throw ToolFailure{quoted(file.name()) + " changed while it was read"};
    IniListing listing;
    std::map<std::string, size_t> sectionIndex;
    for (const zr::IniInspectedRecord &record : inspection.records) {
        const auto found = sectionIndex.try_emplace(record.section, listing.sections.size());
        if (found.second) listing.sections.push_back({record.section, {}});
        listing.sections[found.first->second].pairs.push_back(
            {record.line, record.kind, record.key, record.value, false, false});
    }
    for (ListedSection &section : listing.sections) markRepeatedKeys(&section);
    return listing;
}

}  // namespace zrfile
