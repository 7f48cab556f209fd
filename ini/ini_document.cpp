// SPDX-License-Identifier: BSD-3-Clause
// The INI document: sections and pairs in record arrays, built by the parser's receiver.
#include "ini_document.h"

#include <cstdlib>
#include <cstring>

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

// FNV-1a over the key's bytes.
uint64_t keyHash(const char *key)
{
    uint64_t hash = 14695981039346656037u;
    for (; *key != '\0'; ++key) hash = (hash ^ static_cast<unsigned char>(*key)) * 1099511628211u;
    return hash;
}

IniPair *pairAt(const IniSection *section, uint64_t position)
{
    return static_cast<IniPair *>(recordArrayAt(section->pairs, position));
}

// The slot that holds key, or the empty slot where it would go.
uint32_t *slotFor(const IniSection *section, const char *key)
{
    const uint64_t mask = section->slotCount - 1;
    for (uint64_t at = keyHash(key) & mask;; at = (at + 1) & mask) {
        uint32_t *slot = &section->keySlots[at];
        if (*slot == 0 || strcmp(pairAt(section, *slot - 1)->key, key) == 0) return slot;
    }
}

// Fills the key table of one section, each key at its first pair. False when memory ran out.
bool makeKeyTable(IniSection *section)
{
    const uint64_t pairs = section->pairs->count;
    uint64_t slots = 8;
    while (slots < 2 * pairs) slots *= 2;
    section->keySlots = static_cast<uint32_t *>(calloc(slots, sizeof(uint32_t)));
    if (section->keySlots == nullptr) return false;
    section->slotCount = slots;
    for (uint64_t position = 0; position < pairs; ++position) {
        uint32_t *slot = slotFor(section, pairAt(section, position)->key);
        if (*slot == 0) *slot = static_cast<uint32_t>(position + 1);
    }
    return true;
}

void releaseSection(IniSection *section)
{
    free(section->name);
    free(section->keySlots);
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

bool iniDocumentSeal(IniFile *file)
{
    for (uint64_t position = 0; position < file->sections->count; ++position) {
        if (!makeKeyTable(sectionAt(file, position))) return false;
    }
    return true;
}

const IniPair *iniDocumentFindPair(IniSection *section, const char *key)
{
    if (section->slotCount != 0) {
        const uint32_t slot = *slotFor(section, key);
        return slot != 0 ? pairAt(section, slot - 1) : nullptr;
    }
    for (uint64_t position = 0; position < section->pairs->count; ++position) {
        if (strcmp(pairAt(section, position)->key, key) == 0) return pairAt(section, position);
    }
    return nullptr;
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
