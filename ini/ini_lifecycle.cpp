// ZR_createINI and ZR_destroyINI: load a file into a registered document, and release it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_INIFile.h"
#include "handle_registry.h"
#include "ini_document.h"
#include "ini_parser.h"
#include "modelica_host.h"

namespace {

constexpr const char *kMemoryError = "Memory allocation error\n";
constexpr int kCannotOpen = -1;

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
    int result = zr::parseIniStream(readFileLine, &lines, zr::receiveIniRecord, file);
    if (result == 0 && ferror(lines.stream)) result = lines.lineBeingRead;
    fclose(lines.stream);
    return result;
}

}  // namespace

extern "C" void *ZR_createINI(const char *fileName, int verbose, int severity)
{
    auto *file = static_cast<zr::IniFile *>(calloc(1, sizeof(zr::IniFile)));
    if (file == nullptr) ModelicaError(kMemoryError);
    file->fileName = strdup(fileName);
    if (file->fileName != nullptr) file->sections = zr::recordArrayCreate(1, sizeof(zr::IniSection));
    if (file->sections == nullptr) {
        zr::releaseIniFile(file);
        ModelicaError(kMemoryError);
    }
    if (verbose == 1) ModelicaFormatMessage("... loading \"%s\"\n", fileName);

    const int result = loadDocument(file, fileName);
    if (result != 0) {
        zr::releaseIniFile(file);
        ModelicaFormatError("Error in line %i: Cannot read from file \"%s\"\n", result, fileName);
    }
    file->numericLocale = zr::numericLocaleCreate();
    file->report = zr::reportForSeverity(severity);
    // A handle the registry cannot hold would answer every query as absent, so a failed
    // registration fails the create.
    if (file->numericLocale == zr::NumericLocale{} || !zr::registryAdd(file)) {
        zr::releaseIniFile(file);
        ModelicaError(kMemoryError);
    }
    return file;
}

extern "C" void ZR_destroyINI(void *handle)
{
    if (!zr::registryRemove(handle)) return;
    zr::releaseIniFile(static_cast<zr::IniFile *>(handle));
}
