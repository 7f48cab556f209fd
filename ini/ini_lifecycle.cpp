// SPDX-License-Identifier: BSD-3-Clause
// ZR_createINI and ZR_destroyINI: load a file into a registered document, and release it; the
// loading also serves the reads that load, query and release in one call.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_INIFile.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "ini_document.h"
#include "ini_file_reader.h"
#include "ini_lifecycle.h"
#include "ini_parser.h"

namespace {

// The report functions that lookups call, one per severity.
void reportSilently(const char *, ...) {}

// The forwarding forms check their callers' arguments against the format, like printf.
void reportAsMessage(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);
void reportAsWarning(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);
void reportAsError(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);

void reportAsMessage(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatMessage(format, args);
    va_end(args);
}

void reportAsWarning(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatWarning(format, args);
    va_end(args);
}

void reportAsError(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatError(format, args);  // does not return, so there is no va_end to reach
}

// The report function for a severity: 1 silent, 2 message, 4 error, anything else warning.
zr::ReportFunction reportForSeverity(int severity)
{
    switch (severity) {
    case 1: return reportSilently;
    case 2: return reportAsMessage;
    case 4: return reportAsError;
    default: return reportAsWarning;
    }
}

}  // namespace

// A null file name reads as the empty string, which no file has.
zr::IniFile *zr::iniLoad(const char *fileName, int verbose, int severity, int lineLimit)
{
    fileName = zr::orEmpty(fileName);
    // A key of its own for each handle, so that no file can be written to collide in its tables
    // (the key is salted with a stack address: the handle's is not known yet).
    zr::IniFile *file = zr::iniDocumentCreate(zr::hashKeyDraw(&fileName));
    if (file == nullptr) ModelicaError(ZR_MEMORY_ERROR);
    file->fileName = strdup(fileName);
    if (file->fileName == nullptr) {
        zr::iniDocumentRelease(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    if (verbose == 1) ModelicaFormatMessage(ZR_LOADING_NOTICE, fileName);

    const int result =
        zr::iniFileReaderParseFile(fileName, lineLimit, zr::iniDocumentReceiveRecord, file);
    if (result != 0) {
        zr::iniDocumentRelease(file);
        ModelicaFormatError("Error in line %i: Cannot read from file \"%s\"\n", result, fileName);
    }
    file->numericLocale = zr::numericLocaleCreate();
    file->report = reportForSeverity(severity);
    // The key tables are made now, so that no query pays for them.
    if (zr::numericLocaleIsNone(file->numericLocale) || !zr::iniDocumentSeal(file)) {
        zr::iniDocumentRelease(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    return file;
}

zr::IniFile *zr::iniCreate(const char *fileName, int verbose, int severity, int lineLimit)
{
    zr::IniFile *file = zr::iniLoad(fileName, verbose, severity, lineLimit);
    // A handle the registry cannot hold would answer every query as absent, so a failed
    // registration fails the create.
    if (!zr::registryAdd(file)) {
        zr::iniDocumentRelease(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    return file;
}

extern "C" void *ZR_createINI(const char *fileName, int verbose, int severity)
{
    return zr::iniCreate(fileName, verbose, severity, zr::kIniLineLimit);
}

extern "C" void ZR_destroyINI(void *handle)
{
    if (!zr::registryRemove(handle)) return;
    zr::iniDocumentRelease(static_cast<zr::IniFile *>(handle));
}
