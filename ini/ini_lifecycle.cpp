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

char *readFileLine(char *buffer, int size, void *stream)
{
    return fgets(buffer, size, static_cast<FILE *>(stream));
}

// Parses the file into file's document: 0, kCannotOpen, or the parser's result.
int loadDocument(zr::IniFile *file, const char *fileName)
{
    FILE *stream = fopen(fileName, "r");
    if (stream == nullptr) return kCannotOpen;
    const int result = zr::parseIniStream(readFileLine, stream, zr::addIniValue, file);
    fclose(stream);
    zr::dropIniSectionIndex(file);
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
