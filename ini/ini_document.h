// SPDX-License-Identifier: BSD-3-Clause
// Private header: the in-memory INI document behind a handle, and how it is built and released.
#ifndef ZR_INI_DOCUMENT_H
#define ZR_INI_DOCUMENT_H

#include "ini_parser.h"
#include "platform.h"
#include "record_array.h"
#include "string_arena.h"

namespace zr {

// Reports a lookup failure with the severity chosen at create: nothing, a message, a warning, or
// an error that does not return.
using ReportFunction = void (*)(const char *format, ...);

struct IniSectionIndexEntry;

// The handle. Its address is what create returns and what the registry records.
struct IniFile {
    char *fileName;                      // owned copy of the path given to create
    NumericLocale numericLocale;         // "C" numeric locale used by every conversion
    ReportFunction report;               // chosen from the severity
    RecordArray *sections;               // IniSection records, found by name
    IniSectionIndexEntry *sectionIndex;  // the sections by name, for loading and for the queries
    StringArena strings;                 // every key and value
    uint64_t lastSection;  // 1 + position of the section of the last key loaded, 0 for none
};

struct IniSection {
    char *name;          // owned; empty for the default section
    RecordArray *pairs;  // IniPair records in file order
    uint32_t *keySlots;  // owned open-addressing table of 1 + pair position (0 empty), made at the
                         // end of loading; each key once, at its first pair
    uint64_t slotCount;  // a power of two, at least twice the pairs; 0 before the table is made
};

struct IniPair {
    char *key;    // in the document's strings
    char *value;  // right after the key's NUL, or none for a key without separator
};

// The parser's receiver: stores (section, key, value) in the IniFile target, making the section
// when it is new. Returns 1 after storing the pair, 0 when target is none or memory ran out.
int addIniValue(void *target, const char *section, const char *key, const char *value);

// The receiver that loading hands the parser: stores each record's section, key and value with
// addIniValue; the document keeps no line numbers or kinds.
int iniDocumentReceiveRecord(void *target, const IniRecord &record);

// The section of that name, or none. Constant expected time, whatever the number of sections.
IniSection *iniDocumentFindSection(const IniFile *file, const char *name);

// Ends loading: makes every section's key table, so that each query finds its key in constant
// expected time and none pays for building anything. False when memory ran out.
bool iniDocumentSeal(IniFile *file);

// The pair of key in section, or none. A key written more than once answers with its first pair in
// file order. Through the key table once loading has ended, else by looking at every pair.
const IniPair *iniDocumentFindPair(IniSection *section, const char *key);

// Frees everything file owns, and file itself. Accepts a partly built document.
void iniDocumentRelease(IniFile *file);

}  // namespace zr

#endif
