// ZR_createINI and ZR_destroyINI: load a file into a registered document, and release it.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_INIFile.h"
#include "handle_registry.h"
#include "ini_document.h"
#include "ini_parser.h"
#include "host_functions.h"

namespace {

constexpr int kCannotOpen = -1;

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

// The open file, and the number of the line the next read belongs to, so that a read error can
// name it: a file that fails while being read must not load as a shorter file.
struct FileLines {
    FILE *stream;
    int lineBeingRead;
    bool lineStarted;  // the last read stopped inside a line
};

char *readFileLine(char *buffer, int size, void *source)
{
    auto *lines = static_cast<FileLines *>(source);
    if (!lines->lineStarted) ++lines->lineBeingRead;
    char *text = fgets(buffer, size, lines->stream);
    if (text != nullptr) {
        const size_t length = strlen(text);
        lines->lineStarted = length == 0 || text[length - 1] != '\n';
    }
    return text;
}

// Parses the file into file's document: 0, kCannotOpen, the number of a line that could not be
// read, or the parser's result.
int loadDocument(zr::IniFile *file, const char *fileName)
{
    FileLines lines{fopen(fileName, "r"), 0, false};
    if (lines.stream == nullptr) return kCannotOpen;
    int result = zr::parseIniStream(readFileLine, &lines, zr::addIniValue, file);
    if (result == 0 && ferror(lines.stream)) result = lines.lineBeingRead;
    fclose(lines.stream);
    return result;
}

}  // namespace

extern "C" void *ZR_createINI(const char *fileName, int verbose, int severity)
{
    auto *file = static_cast<zr::IniFile *>(calloc(1, sizeof(zr::IniFile)));
    if (file == nullptr) ModelicaError(ZR_MEMORY_ERROR);
    file->fileName = strdup(fileName);
    if (file->fileName != nullptr) file->sections = zr::recordArrayCreate(1, sizeof(zr::IniSection));
    if (file->sections == nullptr) {
        zr::releaseIniFile(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    if (verbose == 1) ModelicaFormatMessage(ZR_LOADING_NOTICE, fileName);

    const int result = loadDocument(file, fileName);
    if (result != 0) {
        zr::releaseIniFile(file);
        ModelicaFormatError("Error in line %i: Cannot read from file \"%s\"\n", result, fileName);
    }
    file->numericLocale = zr::numericLocaleCreate();
    file->report = reportForSeverity(severity);
    // A handle the registry cannot hold would answer every query as absent, so a failed
    // registration fails the create.
    if (zr::numericLocaleIsNone(file->numericLocale) || !zr::registryAdd(file)) {
        zr::releaseIniFile(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    return file;
}

extern "C" void ZR_destroyINI(void *handle)
{
    if (!zr::registryRemove(handle)) return;
    zr::releaseIniFile(static_cast<zr::IniFile *>(handle));
}
