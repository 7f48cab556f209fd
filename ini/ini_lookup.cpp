// SPDX-License-Identifier: BSD-3-Clause
// The lookup of a value by section and key, and the texts that say why there was none.
#include "ini_lookup.h"

#include "ini_document.h"

namespace zr {

IniLookup iniLookupFind(const IniFile *file, const char *key, const char *section)
{
    IniPair pair{};
    if (!iniDocumentFindPair(file, section, key, &pair)) {
        // The slow way only for the report: was it the section or the key that is missing?
        const bool noSection = iniDocumentFindSection(file, section) == nullptr;
        return {noSection ? IniLookupStatus::noSection : IniLookupStatus::noKey, nullptr};
    }
    if (pair.value == nullptr) return {IniLookupStatus::noValue, nullptr};
    return {IniLookupStatus::found, pair.value};
}

void iniLookupReportMissing(ReportFunction report, IniLookupStatus status, const char *key,
                            const char *section, const char *fileName)
{
    const bool inDefault = section[0] == '\0';
    switch (status) {
    case IniLookupStatus::noSection:
        if (inDefault)
            report("Cannot read default section from file \"%s\"\n", fileName);
        else
            report("Cannot read section \"%s\" from file \"%s\"\n", section, fileName);
        return;
    case IniLookupStatus::noKey:
        if (inDefault) {
            report("Cannot read key \"%s\" of default section from file \"%s\"\n", key, fileName);
        } else {
            report("Cannot read key \"%s\" of section \"%s\" from file \"%s\"\n", key, section,
                   fileName);
        }
        return;
    case IniLookupStatus::noValue:
        if (inDefault) {
            report("Cannot read value for key \"%s\" of default section from file \"%s\"\n", key,
                   fileName);
        } else {
            report("Cannot read value for key \"%s\" of section \"%s\" from file \"%s\"\n", key,
                   section, fileName);
        }
        return;
    case IniLookupStatus::found: return;
    }
}

}  // namespace zr
