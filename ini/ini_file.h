// SPDX-License-Identifier: BSD-3-Clause
// Private header: the record behind an INI handle.
#ifndef ZR_INI_FILE_H
#define ZR_INI_FILE_H

#include <cstdint>

#include "ini_pair_table.h"
#include "ini_section_index.h"
#include "platform.h"
#include "record_array.h"
#include "string_arena.h"

namespace zr {

// Reports a lookup failure with the severity chosen at create: nothing, a message, a warning, or
// an error that does not return.
using ReportFunction = void (*)(const char *format, ...);

// The handle. Its address is what create returns and what the registry records; the document
// (ini_document.h) builds and releases it.
struct IniFile {
    char *fileName;                // owned copy of the path given to create
    NumericLocale numericLocale;   // "C" numeric locale used by every conversion
    ReportFunction report;         // chosen from the severity
    RecordArray *sections;         // IniSection records, in file order
    IniSectionIndex sectionIndex;  // the sections by name, for loading and for the reports
    StringArena strings;           // every pair's record text (see ini_document.cpp) while loading
    RecordArray *pairs;            // const char * to each pair's record text, in file order: in
                                   // the strings while loading, then in the pair table's copies
    IniPairTable pairTable;        // the pairs by section and key, made when loading ends
    uint64_t lastSection;          // 1 + position of the section of the last key loaded, 0 for none
};

struct IniSection {
    char *name;  // owned; empty for the default section
};

}  // namespace zr

#endif
