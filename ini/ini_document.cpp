// SPDX-License-Identifier: BSD-3-Clause
// The INI document: sections and pairs in record arrays, built by the parser's receiver.
#include "ini_document.h"

#include <cstdlib>
#include <cstring>

#include "record_search.h"
#include "uthash_nonfatal.h"

namespace zr {

// Finding a section by name in constant expected time keeps loading linear in the number of
// sections, and spares each query a search through them.
struct IniSectionIndexEntry {
    uint64_t position;  // index of the section in the sections array
    UT_hash_handle hh;  // keyed by the section's own name string
};

namespace {

IniSection *sectionAt(const IniFile *file, uint64_t position)
{
    return static_cast<IniSection *>(recordArrayAt(file->sections, position));
}

// Appends a section and indexes it. A failure may leave a zeroed or half-filled record behind,
// which iniDocumentRelease frees like any other.
IniSection *addSection(IniFile *file, const char *name)
{
    auto *section = static_cast<IniSection *>(recordArrayAppend(file->sections));
    if (section == nullptr) return nullptr;
    section->name = strdup(name);
    if (section->name == nullptr) return nullptr;
    section->pairs = recordArrayCreate(4, sizeof(IniPair));
    if (section->pairs == nullptr) return nullptr;
    auto *entry = static_cast<IniSectionIndexEntry *>(calloc(1, sizeof(IniSectionIndexEntry)));
    if (entry == nullptr) return nullptr;
    entry->position = file->sections->count - 1;
    HASH_ADD_KEYPTR(hh, file->sectionIndex, section->name, strlen(section->name), entry);
    if (!hashAddKept(entry)) {
        free(entry);
        return nullptr;
    }
    return section;
}

// The key and its value lie in the document's strings, the value right after the key's NUL.
bool addPair(IniFile *file, IniSection *section, const char *key, const char *value)
{
    auto *pair = static_cast<IniPair *>(recordArrayAppend(section->pairs));
    if (pair == nullptr) return false;
    pair->order = section->pairs->count - 1;
    const size_t keySize = strlen(key) + 1;
    const size_t valueSize = value != nullptr ? strlen(value) + 1 : 0;
    pair->key = stringArenaTake(&file->strings, keySize + valueSize);
    if (pair->key == nullptr) return false;
    memcpy(pair->key, key, keySize);
    if (value == nullptr) return true;
    pair->value = pair->key + keySize;
    memcpy(pair->value, value, valueSize);
    return true;
}

// The section a key line belongs to: most lines follow the one before in the same section, so
// the last section is tried before the index.
IniSection *sectionForKey(IniFile *file, const char *name)
{
    if (file->lastSection != 0) {
        IniSection *last = sectionAt(file, file->lastSection - 1);
        if (strcmp(last->name, name) == 0) return last;
    }
    IniSection *record = iniDocumentFindSection(file, name);
    if (record == nullptr) record = addSection(file, name);
    if (record != nullptr)
        file->lastSection = static_cast<uint64_t>(record - sectionAt(file, 0)) + 1;
    return record;
}

// By key, and pairs of one key in file order, so that the first of equal keys is the first written.
int compareKeysInFileOrder(const void *left, const void *right)
{
    const int byKey = compareFirstString(left, right);
    if (byKey != 0) return byKey;
    const uint64_t a = static_cast<const IniPair *>(left)->order;
    const uint64_t b = static_cast<const IniPair *>(right)->order;
    return (a > b) - (a < b);
}

// The pairs' strings go with the document's arena.
void releaseSection(IniSection *section)
{
    free(section->name);
    recordArrayDestroy(section->pairs);
}

}  // namespace

int addIniValue(void *target, const char *section, const char *key, const char *value)
{
    auto *file = static_cast<IniFile *>(target);
    if (file == nullptr) return 0;
    IniSection *record = sectionForKey(file, section);
    if (record == nullptr) return 0;
    return addPair(file, record, key, value) ? 1 : 0;
}

int iniDocumentReceiveRecord(void *target, const IniRecord &record)
{
    return addIniValue(target, record.section, record.key, record.value);
}

IniSection *iniDocumentFindSection(const IniFile *file, const char *name)
{
    IniSectionIndexEntry *entry = nullptr;
    HASH_FIND(hh, file->sectionIndex, name, strlen(name), entry);
    return entry != nullptr ? sectionAt(file, entry->position) : nullptr;
}

void iniDocumentSeal(IniFile *file)
{
    for (uint64_t position = 0; position < file->sections->count; ++position) {
        recordArraySort(sectionAt(file, position)->pairs, compareKeysInFileOrder);
    }
}

const IniPair *iniDocumentFindPair(IniSection *section, const char *key)
{
    recordArraySort(section->pairs, compareKeysInFileOrder);
    const IniPair probe{const_cast<char *>(key), nullptr, 0};
    return static_cast<const IniPair *>(
        recordArrayFindFirst(section->pairs, &probe, compareFirstString));
}

static void dropSectionIndex(IniFile *file)
{
    IniSectionIndexEntry *entry;
    IniSectionIndexEntry *next;
    HASH_ITER(hh, file->sectionIndex, entry, next)
    {
        HASH_DEL(file->sectionIndex, entry);
        free(entry);
    }
}

void iniDocumentRelease(IniFile *file)
{
    dropSectionIndex(file);
    free(file->fileName);
    numericLocaleFree(file->numericLocale);
    stringArenaRelease(&file->strings);
    if (file->sections != nullptr) {
        for (uint64_t position = 0; position < file->sections->count; ++position) {
            releaseSection(sectionAt(file, position));
        }
        recordArrayDestroy(file->sections);
    }
    free(file);
}

}  // namespace zr
