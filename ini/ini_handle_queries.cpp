// SPDX-License-Identifier: BSD-3-Clause
// The queries of a handle: one lookup, its failures reported with the handle's severity, then the
// value converted; and the two errors a found value raises whatever the severity.
#include "ini_handle_queries.h"

#include <cstring>

#include "ZR_INIFile.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "ini_conversion.h"
#include "ini_lookup.h"

namespace zr {

void iniHandleQueriesRaiseNotConverted(const char *typeName, const char *value, const char *section,
                                       const char *fileName)
{
    if (section[0] == '\0') {
        ModelicaFormatError("Cannot read %s value \"%s\" of default section from file \"%s\"\n",
                            typeName, value, fileName);
    }
    ModelicaFormatError("Cannot read %s value \"%s\" of section \"%s\" from file \"%s\"\n",
                        typeName, value, section, fileName);
}

void iniHandleQueriesRaiseNotBoolean(const char *value, const char *key, const char *section,
                                     const char *fileName)
{
    if (section[0] == '\0') {
        ModelicaFormatError("The value \"%s\" of key \"%s\" of default section from file \"%s\" "
                            "is not a Boolean: write true or false, 1 or 0, yes or no, on or off\n",
                            value, key, fileName);
    }
    ModelicaFormatError("The value \"%s\" of key \"%s\" of section \"%s\" from file \"%s\" is "
                        "not a Boolean: write true or false, 1 or 0, yes or no, on or off\n",
                        value, key, section, fileName);
}

}  // namespace zr

namespace {

using zr::orEmpty;

// The fallback of the string query: shared by every call and freed by nobody.
constexpr const char *kEmptyString = "";

void setExist(int *exist, int value)
{
    if (exist != nullptr) *exist = value;
}

struct HandleLookup {
    const zr::IniFile *file;  // the registered handle, or none
    const char *value;        // the value text, or none when there is none to deliver
};

// The value text of key in section, or none with exist 0 after reporting why with the handle's
// severity (an unregistered handle is not reported). The report of severity 4 does not return.
HandleLookup lookUpValue(void *handle, const char *key, const char *section, int *exist)
{
    setExist(exist, 0);
    const auto *file = static_cast<const zr::IniFile *>(zr::registryFind(handle));
    if (file == nullptr) return {nullptr, nullptr};
    const zr::IniLookup found = zr::iniLookupFind(file, key, section);
    if (found.value == nullptr) {
        zr::iniLookupReportMissing(file->report, found.status, key, section, file->fileName);
        return {file, nullptr};
    }
    setExist(exist, 1);
    return {file, found.value};
}

// A handle's read of a number: look up, convert; the strict error when the conversion stopped
// before the value's end.
template <typename Number>
Number readNumberOfHandle(void *handle, const char *key, const char *section, int strict,
                          int *exist, const char *typeName, zr::IniNumberConversion<Number> convert)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const HandleLookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return 0;
    Number result = 0;
    const char *end = convert(found.file, found.value, &result);
    if (strict == 1 && *end != '\0')
        zr::iniHandleQueriesRaiseNotConverted(typeName, found.value, section, found.file->fileName);
    return result;
}

}  // namespace

extern "C" double ZR_getDoubleFromINI(void *handle, const char *key, const char *section,
                                      int strict, int *exist)
{
    return readNumberOfHandle<double>(handle, key, section, strict, exist, "double",
                                      zr::iniConversionDouble);
}

extern "C" int ZR_getIntFromINI(void *handle, const char *key, const char *section, int strict,
                                int *exist)
{
    return readNumberOfHandle<int>(handle, key, section, strict, exist, "int",
                                   zr::iniConversionInt);
}

extern "C" const char *ZR_getStringFromINI(void *handle, const char *key, const char *section,
                                           int *exist)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const HandleLookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return kEmptyString;
    const size_t length = strlen(found.value);
    char *result = ModelicaAllocateString(length);
    memcpy(result, found.value, length + 1);
    return result;
}

extern "C" int ZR_getBooleanFromINI(void *handle, const char *key, const char *section, int *exist)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const HandleLookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return 0;
    int result = 0;
    if (!zr::iniConversionBoolean(found.value, &result))
        zr::iniHandleQueriesRaiseNotBoolean(found.value, key, section, found.file->fileName);
    return result;
}
