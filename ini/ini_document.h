// SPDX-License-Identifier: BSD-3-Clause
// Private header: the in-memory INI document behind a handle, and how it is built and released.
#ifndef ZR_INI_DOCUMENT_H
#define ZR_INI_DOCUMENT_H

#include "ini_file.h"
#include "ini_parser.h"
#include "keyed_hash.h"

namespace zr {

// One pair as a query sees it. Its record text holds the section's name, the key and the value,
// each with its NUL, in one piece, which the pair table keeps in the pair's bucket: a query that
// finds its bucket reads nothing more.
struct IniPair {
    const char *key;
    const char *value;  // none for a key without separator
};

// A document without sections or pairs, its tables keyed by key; none when memory ran out.
// fileName, the locale and the report are for the caller to fill.
IniFile *iniDocumentCreate(HashKey key);

// Stores (section, key, value) in file, making the section when it is new; value is none for a
// key without separator. Returns 1 after storing the pair, 0 when memory ran out.
int iniDocumentAddValue(IniFile *file, const char *section, const char *key, const char *value);

// The receiver that loading hands the parser: stores each record's section, key and value in the
// IniFile target with iniDocumentAddValue; the document keeps no line numbers or kinds.
int iniDocumentReceiveRecord(void *target, const IniRecord &record);

// The section of that name, or none. Constant expected time, whatever the number of sections.
IniSection *iniDocumentFindSection(const IniFile *file, const char *name);

// Ends loading: makes the pair table, so that each query finds its pair in constant expected time
// and none pays for building anything. False when memory ran out.
bool iniDocumentSeal(IniFile *file);

// Whether section holds key, once loading has ended; *pair is then its first pair in file order.
bool iniDocumentFindPair(const IniFile *file, const char *section, const char *key, IniPair *pair);

// The pair whose record text is at record (an element of file->pairs).
IniPair iniDocumentPairOf(const char *record);

// Frees everything file owns, and file itself. Accepts a partly built document.
void iniDocumentRelease(IniFile *file);

}  // namespace zr

#endif
