// SPDX-License-Identifier: BSD-3-Clause
// The value queries: one lookup with severity-chosen reports, three conversions.
#include <cstring>

#include "ZR_INIFile.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "ini_document.h"
#include "real_reader.h"

namespace {

// The fallback of the string query: shared by every call and freed by nobody.
constexpr const char *kEmptyString = "";

// C callers may pass a null key or section: it reads as the empty string.
const char *orEmpty(const char *text) { return text != nullptr ? text : ""; }

void setExist(int *exist, int value)
{
    if (exist != nullptr) *exist = value;
}

struct Lookup {
    const zr::IniFile *file;  // the registered handle, or none
    const char *value;        // the value text, or none when there is none to deliver
};

// The value text of key in section, or none with exist 0 after reporting why with the handle's
// severity (an unregistered handle is not reported). The report of severity 4 does not return.
Lookup lookUpValue(void *handle, const char *key, const char *section, int *exist)
{
    setExist(exist, 0);
    auto *file = static_cast<zr::IniFile *>(zr::registryFind(handle));
    if (file == nullptr) return {nullptr, nullptr};
    const bool inDefault = section[0] == '\0';
    zr::IniPair pair{};
    if (!zr::iniDocumentFindPair(file, section, key, &pair)) {
        // The slow way only for the report: was it the section or the key that is missing?
        if (zr::iniDocumentFindSection(file, section) == nullptr) {
            if (inDefault)
                file->report("Cannot read default section from file \"%s\"\n", file->fileName);
            else
                file->report("Cannot read section \"%s\" from file \"%s\"\n", section,
                             file->fileName);
        } else if (inDefault) {
            file->report("Cannot read key \"%s\" of default section from file \"%s\"\n", key,
                         file->fileName);
        } else {
            file->report("Cannot read key \"%s\" of section \"%s\" from file \"%s\"\n", key,
                         section, file->fileName);
        }
        return {file, nullptr};
    }
    if (pair.value == nullptr) {
        if (inDefault) {
            file->report("Cannot read value for key \"%s\" of default section from file \"%s\"\n",
                         key, file->fileName);
        } else {
            file->report("Cannot read value for key \"%s\" of section \"%s\" from file \"%s\"\n",
                         key, section, file->fileName);
        }
        return {file, nullptr};
    }
    setExist(exist, 1);
    return {file, pair.value};
}

// Raises the strict error when the conversion stopped before the end of the value.
void checkConvertedInFull(const Lookup &found, const char *end, const char *section,
                          const char *typeName)
{
    if (*end == '\0') return;
    if (section[0] == '\0') {
        ModelicaFormatError("Cannot read %s value \"%s\" of default section from file \"%s\"\n",
                            typeName, found.value, found.file->fileName);
    }
    ModelicaFormatError("Cannot read %s value \"%s\" of section \"%s\" from file \"%s\"\n",
                        typeName, found.value, section, found.file->fileName);
}

}  // namespace

extern "C" double ZR_getDoubleFromINI(void *handle, const char *key, const char *section,
                                      int strict, int *exist)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const Lookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return 0.0;
    double result = 0.0;
    const char *end = zr::realReaderRead(found.value, &result);
    if (strict == 1) checkConvertedInFull(found, end, section, "double");
    return result;
}

extern "C" int ZR_getIntFromINI(void *handle, const char *key, const char *section, int strict,
                                int *exist)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const Lookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return 0;
    char *end = nullptr;
    const int result = zr::numericLocaleStrtol32(found.value, &end, found.file->numericLocale);
    if (strict == 1) checkConvertedInFull(found, end, section, "int");
    return result;
}

extern "C" const char *ZR_getStringFromINI(void *handle, const char *key, const char *section,
                                           int *exist)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const Lookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return kEmptyString;
    const size_t length = strlen(found.value);
    char *result = ModelicaAllocateString(length);
    memcpy(result, found.value, length + 1);
    return result;
}
