// SPDX-License-Identifier: BSD-3-Clause
// What the INI parser finds in a file, record by record: the library's own reading, with line
// numbers and kinds that the loaded document does not keep.
#include "ini_document_listing.h"

#include <cstdio>
#include <map>
#include <memory>
#include <new>

#include "tool_support.h"

namespace zrfile {
namespace {

struct ListingBuilder {
    IniListing listing;
    std::map<std::string, size_t> sectionIndex;
};

// Lines are read as the library reads them: fgets on the file opened in text mode.
char *readLine(char *buffer, int size, void *stream)
{
    return fgets(buffer, size, static_cast<FILE *>(stream));
}

// The parser is plain C-style code: nothing may be thrown through it.
int receiveRecord(void *target, const zr::IniRecord &record)
{
    auto *builder = static_cast<ListingBuilder *>(target);
    try {
        auto found =
            builder->sectionIndex.try_emplace(record.section, builder->listing.sections.size());
        if (found.second) builder->listing.sections.push_back({record.section, {}});
        std::optional<std::string> value;
        if (record.value != nullptr) value = record.value;
        builder->listing.sections[found.first->second].pairs.push_back(
            {record.lineNumber, record.kind, record.key, value, false, false});
        return 1;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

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

IniListing listIniFile(const char *path)
{
    std::unique_ptr<FILE, int (*)(FILE *)> stream(fopen(path, "r"), fclose);
    if (!stream) throw ToolFailure{std::string("cannot open \"") + path + "\" again"};
    ListingBuilder builder;
    if (zr::iniParseStream(readLine, stream.get(), receiveRecord, &builder) != 0 ||
        ferror(stream.get())) {
        throw ToolFailure{std::string("\"") + path + "\" changed while it was read"};
    }
    for (ListedSection &section : builder.listing.sections) markRepeatedKeys(&section);
    return builder.listing;
}

}  // namespace zrfile
