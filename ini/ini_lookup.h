// SPDX-License-Identifier: BSD-3-Clause
// Private header: the one lookup every query makes in a loaded document, and the report of why it
// found no value. Neither raises by itself; a report of severity 4 does not return.
#ifndef ZR_INI_LOOKUP_H
#define ZR_INI_LOOKUP_H

#include "ini_file.h"

namespace zr {

enum class IniLookupStatus { found, noSection, noKey, noValue };

struct IniLookup {
    IniLookupStatus status;
    const char *value;  // the value text when found, else none
};

// Where key's value in section stands in a loaded document, or why there is none. Reports nothing.
IniLookup iniLookupFind(const IniFile *file, const char *key, const char *section);

// Says through report why a lookup found no value (nothing when status is found). Every argument
// is the caller's, so the texts stay valid when the document is gone.
void iniLookupReportMissing(ReportFunction report, IniLookupStatus status, const char *key,
                            const char *section, const char *fileName);

}  // namespace zr

#endif
