// SPDX-License-Identifier: BSD-3-Clause
// The INI document: sections by name, and each pair's record text, from which the pair table is
// made when loading ends.
#include "ini_document.h"

#include <cstdlib>
#include <cstring>

namespace zr {
namespace {

// A record text: the section's name, NUL, the key, NUL (what the pair table reads), then 1 and the
// value with its NUL, or 0 for a key without separator.
constexpr char kHasValue = 1;
constexpr char kNoValue = 0;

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
    if (!iniSectionIndexAdd(&file->sectionIndex, section->name,
                            recordArrayCount(file->sections) - 1))
        return nullptr;
    return section;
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

// Writes the pair's record text into the document's strings and lists it.
bool addPair(IniFile *file, const char *section, const char *key, const char *value)
{
    if (file->pairs == nullptr) {
        file->pairs = recordArrayCreate(64, sizeof(const char *));
        if (file->pairs == nullptr) return false;
    }
    const size_t sectionSize = strlen(section) + 1;
    const size_t keySize = strlen(key) + 1;
    const size_t valueSize = value != nullptr ? strlen(value) + 1 : 0;
    char *record = stringArenaTake(&file->strings, sectionSize + keySize + 1 + valueSize);
    if (record == nullptr) return false;
    auto *entry = static_cast<const char **>(recordArrayAppend(file->pairs));
    if (entry == nullptr) return false;  // the record stays in the strings, freed with them
    memcpy(record, section, sectionSize);
    memcpy(record + sectionSize, key, keySize);
    record[sectionSize + keySize] = value != nullptr ? kHasValue : kNoValue;
    if (value != nullptr) memcpy(record + sectionSize + keySize + 1, value, valueSize);
    *entry = record;
    return true;
}

}  // namespace

IniFile *iniDocumentCreate(HashKey key)
{
    auto *file = static_cast<IniFile *>(calloc(1, sizeof(IniFile)));
    if (file == nullptr) return nullptr;
    file->sectionIndex = iniSectionIndexMake(key);
    file->pairTable = iniPairTableMake(key);
    file->sections = recordArrayCreate(1, sizeof(IniSection));
    if (file->sections != nullptr) return file;
    free(file);
    return nullptr;
}

int iniDocumentAddValue(IniFile *file, const char *section, const char *key, const char *value)
{
    if (sectionForKey(file, section) == nullptr) return 0;
    return addPair(file, section, key, value) ? 1 : 0;
}

int iniDocumentReceiveRecord(void *target, const IniRecord &record)
{
    return iniDocumentAddValue(static_cast<IniFile *>(target), record.section, record.key,
                               record.value);
}

IniSection *iniDocumentFindSection(const IniFile *file, const char *name)
{
    uint64_t position = 0;
    return iniSectionIndexFind(&file->sectionIndex, name, &position) ? sectionAt(file, position)
                                                                     : nullptr;
}

IniPair iniDocumentPairOf(const char *record)
{
    const char *key = record + strlen(record) + 1;
    const char *mark = key + strlen(key) + 1;
    return {key, *mark == kHasValue ? mark + 1 : nullptr};
}

// The table copies every record and points the pairs at the copies, so the strings go.
bool iniDocumentSeal(IniFile *file)
{
    if (!iniPairTableBuild(&file->pairTable, file->pairs)) return false;
    stringArenaRelease(&file->strings);
    return true;
}

bool iniDocumentFindPair(const IniFile *file, const char *section, const char *key, IniPair *pair)
{
    const char *record = iniPairTableFind(&file->pairTable, section, key);
    if (record == nullptr) return false;
    *pair = iniDocumentPairOf(record);
    return true;
}

void iniDocumentRelease(IniFile *file)
{
    iniSectionIndexRelease(&file->sectionIndex);
    iniPairTableRelease(&file->pairTable);
    free(file->fileName);
    numericLocaleFree(file->numericLocale);
    stringArenaRelease(&file->strings);
    recordArrayDestroy(file->pairs);
    if (file->sections != nullptr) {
        for (uint64_t position = 0; position < recordArrayCount(file->sections); ++position)
            free(sectionAt(file, position)->name);
        recordArrayDestroy(file->sections);
    }
    free(file);
}

}  // namespace zr
