// SPDX-License-Identifier: BSD-3-Clause
// The value queries: one lookup, its failures reported with the handle's severity, four
// conversions; and the same reads on a file that one call loads, queries and releases.
#include <cstring>

#include "ZR_INIFile.h"
#include "checks.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "ini_document.h"
#include "ini_file_reader.h"
#include "ini_lifecycle.h"
#include "ini_parser.h"
#include "real_reader.h"

namespace {

using zr::orEmpty;

// The fallback of the string query: shared by every call and freed by nobody.
constexpr const char *kEmptyString = "";

// The severity a one-call read loads with: a value it cannot find is an error, with the text a
// handle of this severity reports.
constexpr int kSeverityError = 4;

void setExist(int *exist, int value)
{
    if (exist != nullptr) *exist = value;
}

enum class LookupStatus { found, noSection, noKey, noValue };

struct Lookup {
    LookupStatus status;
    const char *value;  // the value text when found, else none
};

// Where key's value in section stands in a loaded document, or why there is none. Reports nothing.
Lookup findValue(const zr::IniFile *file, const char *key, const char *section)
{
    zr::IniPair pair{};
    if (!zr::iniDocumentFindPair(file, section, key, &pair)) {
        // The slow way only for the report: was it the section or the key that is missing?
        const bool noSection = zr::iniDocumentFindSection(file, section) == nullptr;
        return {noSection ? LookupStatus::noSection : LookupStatus::noKey, nullptr};
    }
    if (pair.value == nullptr) return {LookupStatus::noValue, nullptr};
    return {LookupStatus::found, pair.value};
}

// Says through report why a lookup found no value. Every argument is the caller's, so the texts
// stay valid when the document is gone.
void reportMissing(zr::ReportFunction report, LookupStatus status, const char *key,
                   const char *section, const char *fileName)
{
    const bool inDefault = section[0] == '\0';
    switch (status) {
    case LookupStatus::noSection:
        if (inDefault)
            report("Cannot read default section from file \"%s\"\n", fileName);
        else
            report("Cannot read section \"%s\" from file \"%s\"\n", section, fileName);
        return;
    case LookupStatus::noKey:
        if (inDefault) {
            report("Cannot read key \"%s\" of default section from file \"%s\"\n", key, fileName);
        } else {
            report("Cannot read key \"%s\" of section \"%s\" from file \"%s\"\n", key, section,
                   fileName);
        }
        return;
    case LookupStatus::noValue:
        if (inDefault) {
            report("Cannot read value for key \"%s\" of default section from file \"%s\"\n", key,
                   fileName);
        } else {
            report("Cannot read value for key \"%s\" of section \"%s\" from file \"%s\"\n", key,
                   section, fileName);
        }
        return;
    case LookupStatus::found: return;
    }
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
    const Lookup found = findValue(file, key, section);
    if (found.value == nullptr) {
        reportMissing(file->report, found.status, key, section, file->fileName);
        return {file, nullptr};
    }
    setExist(exist, 1);
    return {file, found.value};
}

// The strict error: the conversion of value stopped before its end.
[[noreturn]] void raiseNotConverted(const char *typeName, const char *value, const char *section,
                                    const char *fileName)
{
    if (section[0] == '\0') {
        ModelicaFormatError("Cannot read %s value \"%s\" of default section from file \"%s\"\n",
                            typeName, value, fileName);
    }
    ModelicaFormatError("Cannot read %s value \"%s\" of section \"%s\" from file \"%s\"\n",
                        typeName, value, section, fileName);
}

// The conversions; each returns where it stopped.
const char *readDouble(const zr::IniFile *, const char *value, double *result)
{
    return zr::realReaderRead(value, result);
}

const char *readInt(const zr::IniFile *file, const char *value, int *result)
{
    char *end = nullptr;
    *result = zr::numericLocaleStrtol32(value, &end, file->numericLocale);
    return end;
}

// A Boolean as INI files write it, in lower case; false when value is none of the words.
bool readBoolean(const char *value, int *result)
{
    static const char *const kTrue[] = {"true", "1", "yes", "on"};
    static const char *const kFalse[] = {"false", "0", "no", "off"};
    for (size_t i = 0; i < sizeof kTrue / sizeof kTrue[0]; ++i) {
        if (strcmp(value, kTrue[i]) == 0 || strcmp(value, kFalse[i]) == 0) {
            *result = strcmp(value, kTrue[i]) == 0 ? 1 : 0;
            return true;
        }
    }
    return false;
}

// The Boolean error, raised whatever the severity: a value that is there but says neither.
[[noreturn]] void raiseNotBoolean(const char *value, const char *key, const char *section,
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

// The value of a one-call read's document. When there is none, the document is released and the
// lookup's error raised; nothing returns then (none, should a host ever come back).
const char *valueOrRaise(zr::IniFile *file, const char *fileName, const char *key,
                         const char *section)
{
    const Lookup found = findValue(file, key, section);
    if (found.value != nullptr) return found.value;
    const zr::ReportFunction raiseError = file->report;  // loaded with kSeverityError
    zr::iniDocumentRelease(file);
    reportMissing(raiseError, found.status, key, section, fileName);
    return nullptr;
}

// A one-call read's loaded document and the value of key in it, with the names as it reads them
// (none reads as the empty string).
struct OneCallRead {
    const char *fileName;
    const char *key;
    const char *section;
    zr::IniFile *file;
    const char *value;
};

// Loads the file and looks up the value; when there is none, the lookup's error is raised after
// the document is released (valueOrRaise).
OneCallRead loadValueOrRaise(const char *fileName, const char *key, const char *section)
{
    OneCallRead read{orEmpty(fileName), orEmpty(key), orEmpty(section), nullptr, nullptr};
    read.file = zr::iniLoad(read.fileName, 0, kSeverityError, zr::kIniLineLimit);
    read.value = valueOrRaise(read.file, read.fileName, read.key, read.section);
    return read;
}

// The strict error of a one-call read, raised once the document is released. The value lives in
// the document, so the error names a copy of it on the stack.
struct ValueCopy {
    char text[zr::kIniLineBufferSize];
};

// A copy of a value of a document about to be released, for its error.
void copyValue(ValueCopy *copy, const char *value)
{
    size_t length = strlen(value);
    ZR_EXPECTS(length < sizeof copy->text);
    if (length >= sizeof copy->text) length = sizeof copy->text - 1;
    memcpy(copy->text, value, length);
    copy->text[length] = '\0';
}

[[noreturn]] void releaseAndRaiseNotConverted(zr::IniFile *file, const char *typeName,
                                              const char *value, const char *section,
                                              const char *fileName)
{
    ValueCopy copy;
    copyValue(&copy, value);
    zr::iniDocumentRelease(file);
    raiseNotConverted(typeName, copy.text, section, fileName);
}

// A handle's read of a number: look up, convert; the strict error when the conversion stopped
// before the value's end.
template <typename Number>
Number readNumberOfHandle(void *handle, const char *key, const char *section, int strict,
                          int *exist, const char *typeName,
                          const char *(*convert)(const zr::IniFile *, const char *, Number *))
{
    key = orEmpty(key);
    section = orEmpty(section);
    const HandleLookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return 0;
    Number result = 0;
    const char *end = convert(found.file, found.value, &result);
    if (strict == 1 && *end != '\0')
        raiseNotConverted(typeName, found.value, section, found.file->fileName);
    return result;
}

// A one-call read of a number: load, look up, convert, release; every error after the release.
template <typename Number>
Number readNumberInOneCall(const char *fileName, const char *key, const char *section, int strict,
                           const char *typeName,
                           const char *(*convert)(const zr::IniFile *, const char *, Number *))
{
    const OneCallRead read = loadValueOrRaise(fileName, key, section);
    if (read.value == nullptr) return 0;
    Number result = 0;
    const char *end = convert(read.file, read.value, &result);
    if (strict == 1 && *end != '\0')
        releaseAndRaiseNotConverted(read.file, typeName, read.value, read.section, read.fileName);
    zr::iniDocumentRelease(read.file);
    return result;
}

}  // namespace

extern "C" double ZR_getDoubleFromINI(void *handle, const char *key, const char *section,
                                      int strict, int *exist)
{
    return readNumberOfHandle<double>(handle, key, section, strict, exist, "double", readDouble);
}

extern "C" int ZR_getIntFromINI(void *handle, const char *key, const char *section, int strict,
                                int *exist)
{
    return readNumberOfHandle<int>(handle, key, section, strict, exist, "int", readInt);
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

extern "C" double ZR_readDoubleFromINI(const char *fileName, const char *key, const char *section,
                                       int strict)
{
    return readNumberInOneCall<double>(fileName, key, section, strict, "double", readDouble);
}

extern "C" int ZR_readIntFromINI(const char *fileName, const char *key, const char *section,
                                 int strict)
{
    return readNumberInOneCall<int>(fileName, key, section, strict, "int", readInt);
}

extern "C" int ZR_getBooleanFromINI(void *handle, const char *key, const char *section, int *exist)
{
    key = orEmpty(key);
    section = orEmpty(section);
    const HandleLookup found = lookUpValue(handle, key, section, exist);
    if (found.value == nullptr) return 0;
    int result = 0;
    if (!readBoolean(found.value, &result))
        raiseNotBoolean(found.value, key, section, found.file->fileName);
    return result;
}

extern "C" int ZR_readBooleanFromINI(const char *fileName, const char *key, const char *section)
{
    const OneCallRead read = loadValueOrRaise(fileName, key, section);
    if (read.value == nullptr) return 0;
    int result = 0;
    if (!readBoolean(read.value, &result)) {
        ValueCopy copy;
        copyValue(&copy, read.value);
        zr::iniDocumentRelease(read.file);
        raiseNotBoolean(copy.text, read.key, read.section, read.fileName);
    }
    zr::iniDocumentRelease(read.file);
    return result;
}

// The host's buffer is asked for while the document holds the value, and with an error return:
// ModelicaAllocateString would raise with the document still loaded.
extern "C" const char *ZR_readStringFromINI(const char *fileName, const char *key,
                                            const char *section)
{
    const OneCallRead read = loadValueOrRaise(fileName, key, section);
    if (read.value == nullptr) return kEmptyString;
    const size_t length = strlen(read.value);
    char *result = ModelicaAllocateStringWithErrorReturn(length);
    if (result != nullptr) memcpy(result, read.value, length + 1);
    zr::iniDocumentRelease(read.file);
    if (result == nullptr) ModelicaError(ZR_MEMORY_ERROR);
    return result;
}
