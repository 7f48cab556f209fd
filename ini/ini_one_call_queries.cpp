// SPDX-License-Identifier: BSD-3-Clause
// The one-call reads: a file loaded, queried and released in one call, every error raised after
// the release. A missing section, key or value is an error, with the text a handle of severity 4
// reports.
#include <cstring>

#include "ZR_INIFile.h"
#include "checks.h"
#include "host_functions.h"
#include "ini_conversion.h"
#include "ini_document.h"
#include "ini_file_reader.h"
#include "ini_handle_queries.h"
#include "ini_lifecycle.h"
#include "ini_lookup.h"
#include "ini_parser.h"

namespace {

using zr::orEmpty;

// What a string read returns should a host ever come back from the lookup's error.
constexpr const char *kEmptyString = "";

// The severity a one-call read loads with: a value it cannot find is an error, with the text a
// handle of this severity reports.
constexpr int kSeverityError = 4;

// The value of a one-call read's document. When there is none, the document is released and the
// lookup's error raised; nothing returns then (none, should a host ever come back).
const char *valueOrRaise(zr::IniFile *file, const char *fileName, const char *key,
                         const char *section)
{
    const zr::IniLookup found = zr::iniLookupFind(file, key, section);
    if (found.value != nullptr) return found.value;
    const zr::ReportFunction raiseError = file->report;  // loaded with kSeverityError
    zr::iniDocumentRelease(file);
    zr::iniLookupReportMissing(raiseError, found.status, key, section, fileName);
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

// A value kept on the stack, so that the document can be released before the host is called with
// it: no value is longer than the parser's line buffer.
struct ValueCopy {
    char text[zr::kIniLineBufferSize];
};

// A copy of a value of a document about to be released; returns its length.
size_t copyValue(ValueCopy *copy, const char *value)
{
    size_t length = strlen(value);
    ZR_EXPECTS(length < sizeof copy->text);
    if (length >= sizeof copy->text) length = sizeof copy->text - 1;
    memcpy(copy->text, value, length);
    copy->text[length] = '\0';
    return length;
}

[[noreturn]] void releaseAndRaiseNotConverted(zr::IniFile *file, const char *typeName,
                                              const char *value, const char *section,
                                              const char *fileName)
{
    ValueCopy copy;
    copyValue(&copy, value);
    zr::iniDocumentRelease(file);
    zr::iniHandleQueriesRaiseNotConverted(typeName, copy.text, section, fileName);
}

// A one-call read of a number: load, look up, convert, release; every error after the release.
template <typename Number>
Number readNumberInOneCall(const char *fileName, const char *key, const char *section, int strict,
                           const char *typeName, zr::IniNumberConversion<Number> convert)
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

extern "C" double ZR_readDoubleFromINI(const char *fileName, const char *key, const char *section,
                                       int strict)
{
    return readNumberInOneCall<double>(fileName, key, section, strict, "double",
                                       zr::iniConversionDouble);
}

extern "C" int ZR_readIntFromINI(const char *fileName, const char *key, const char *section,
                                 int strict)
{
    return readNumberInOneCall<int>(fileName, key, section, strict, "int", zr::iniConversionInt);
}

extern "C" int ZR_readBooleanFromINI(const char *fileName, const char *key, const char *section)
{
    const OneCallRead read = loadValueOrRaise(fileName, key, section);
    if (read.value == nullptr) return 0;
    int result = 0;
    if (!zr::iniConversionBoolean(read.value, &result)) {
        ValueCopy copy;
        copyValue(&copy, read.value);
        zr::iniDocumentRelease(read.file);
        zr::iniHandleQueriesRaiseNotBoolean(copy.text, read.key, read.section, read.fileName);
    }
    zr::iniDocumentRelease(read.file);
    return result;
}

// The value is copied to the stack and the document released before the host is asked for the
// buffer: ModelicaAllocateString raises when it has none, and nothing of the read is left then.
extern "C" const char *ZR_readStringFromINI(const char *fileName, const char *key,
                                            const char *section)
{
    const OneCallRead read = loadValueOrRaise(fileName, key, section);
    if (read.value == nullptr) return kEmptyString;
    ValueCopy copy;
    const size_t length = copyValue(&copy, read.value);
    zr::iniDocumentRelease(read.file);
    char *result = ModelicaAllocateString(length);
    memcpy(result, copy.text, length + 1);
    return result;
}
