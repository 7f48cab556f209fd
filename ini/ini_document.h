// SPDX-License-Identifier: BSD-3-Clause
// Private header: the in-memory INI document behind a handle, and how it is built and released.
#ifndef ZR_INI_DOCUMENT_H
#define ZR_INI_DOCUMENT_H

#include "ini_parser.h"
#include "ini_section_index.h"
#include "keyed_hash.h"
#include "platform.h"
#include "record_array.h"
#include "string_arena.h"

namespace zr {

// Reports a lookup failure with the severity chosen at create: nothing, a message, a warning, or
// an error that does not return.
using ReportFunction = void (*)(const char *format, ...);

struct IniPairSlot;
struct IniOverflowPair;

// The handle. Its address is what create returns and what the registry records.
struct IniFile {
    char *fileName;                // owned copy of the path given to create
    NumericLocale numericLocale;   // "C" numeric locale used by every conversion
    ReportFunction report;         // chosen from the severity
    RecordArray *sections;         // IniSection records, found by name
    IniSectionIndex sectionIndex;  // the sections by name, for loading and for the reports
    StringArena strings;           // every pair's record text (see IniPair)
    RecordArray *pairs;            // const char * to each pair's record text, in file order
    HashKey pairHashKey;           // keys the pair hash and the section index; drawn at
                                   // create
    IniPairSlot *pairSlots;        // owned open-addressing table of the pairs by section and
                                   // key, made at the end of loading; each pair once, the
                                   // first in file order
    uint64_t slotCount;            // a power of two; 0 before the table is made
    uint64_t slotsTaken;           // below slotCount, so that a probe meets a free slot
    RecordArray *overflowPairs;    // IniOverflowPair records of the pairs whose probe gave
                                   // up, sorted; none when no probe did
    uint64_t lastSection;          // 1 + position of the section of the last key loaded, 0 for none
};

struct IniSection {
    char *name;  // owned; empty for the default section
};

// One pair as a query sees it. Its record text holds the section's name, the key and the value,
// each with its NUL, in one piece, so that a query that finds its slot reads one place more.
struct IniPair {
    const char *key;
    const char *value;  // none for a key without separator
};

// The parser's receiver: stores (section, key, value) in the IniFile target, making the section
// when it is new. Returns 1 after storing the pair, 0 when target is none or memory ran out.
int addIniValue(void *target, const char *section, const char *key, const char *value);

// The receiver that loading hands the parser: stores each record's section, key and value with
// addIniValue; the document keeps no line numbers or kinds.
int iniDocumentReceiveRecord(void *target, const IniRecord &record);

// The section of that name, or none. Constant expected time, whatever the number of sections.
IniSection *iniDocumentFindSection(const IniFile *file, const char *name);

// Ends loading: makes the pair table, so that each query finds its pair in constant expected time
// and none pays for building anything. False when memory ran out.
bool iniDocumentSeal(IniFile *file);

// The hash that places the pair of section and key in the table, under file->pairHashKey.
uint64_t iniDocumentPairHash(const IniFile *file, const char *section, const char *key);

// How far a probe of the pair table goes: past kIniProbeLimit slots, or at a slot of another pair
// with the same whole hash, it gives up, and the pair is kept in the overflow pairs instead, sorted
// and found by binary search. Keys chosen to collide therefore cost O(log n) each, not O(n).
constexpr uint64_t kIniProbeLimit = 64;

// Whether section holds key, once loading has ended; *pair is then its first pair in file order.
bool iniDocumentFindPair(const IniFile *file, const char *section, const char *key, IniPair *pair);

// The pair whose record text is at record (an element of file->pairs).
IniPair iniDocumentPairOf(const char *record);

// Frees everything file owns, and file itself. Accepts a partly built document.
void iniDocumentRelease(IniFile *file);

}  // namespace zr

#endif
