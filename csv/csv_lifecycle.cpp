// SPDX-License-Identifier: BSD-3-Clause
// ZR_createCSV and ZR_destroyCSV: a file loaded (csv_loading.h) under a registered handle, and
// released; the loading also serves the queries that load, query and release in one call.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "csv_file.h"
#include "csv_lifecycle.h"
#include "csv_loading.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "platform.h"

namespace zr {

void csvFileRelease(CsvFile *file)
{
    free(file->fileName);
    free(file->delimiter);
    csvLineStoreRelease(&file->lines);
    free(file);
}

CsvFile *csvFileFind(const void *handle)
{
    void *live = registryFind(handle);
    if (live == nullptr || *static_cast<const uint64_t *>(live) != kCsvFileKind) return nullptr;
    return static_cast<CsvFile *>(live);
}

}  // namespace zr

namespace {

// The handle with its own copies of the arguments and an empty line store, or none when memory
// ran out (nothing stays allocated then).
zr::CsvFile *newCsvFile(const char *fileName, const char *delimiter, char quotation)
{
    auto *file = static_cast<zr::CsvFile *>(calloc(1, sizeof(zr::CsvFile)));
    if (file == nullptr) return nullptr;
    file->kind = zr::kCsvFileKind;
    file->quotation = quotation;
    file->fileName = strdup(fileName);
    if (file->fileName != nullptr) file->delimiter = strdup(delimiter);
    if (file->delimiter == nullptr || !zr::csvLineStoreCreate(&file->lines)) {
        zr::csvFileRelease(file);
        return nullptr;
    }
    return file;
}

// The text of a line fault but tooLong's, which names the limit.
const char *lineFaultReason(zr::CsvLineFault fault)
{
    switch (fault) {
    case zr::CsvLineFault::missingHeaderLine: return "End-Of-File reached.";
    case zr::CsvLineFault::readError: return "The file could not be read.";
    default: return "The line holds a NUL byte (is the file UTF-16?).";
    }
}

// Raises the error that ends a failed load, after releasing the handle: every status but loaded.
[[noreturn]] void raiseLoadError(zr::CsvFile *file, const zr::CsvLoadResult &result,
                                 const char *fileName, const zr::CsvLimits &limits)
{
    zr::csvFileRelease(file);
    const zr::CsvErrorLine at{result.line, 0};
    char reason[96];
    switch (result.status) {
    case zr::CsvLoadStatus::missingHeaderLine:
        zr::csvRaiseLineFault(fileName, at, zr::CsvLineFault::missingHeaderLine, limits.lineLength,
                              "");
    case zr::CsvLoadStatus::readError:
        zr::csvRaiseLineFault(fileName, at, zr::CsvLineFault::readError, limits.lineLength, "");
    case zr::CsvLoadStatus::nulByte:
        zr::csvRaiseLineFault(fileName, at, zr::CsvLineFault::nulByte, limits.lineLength, "");
    case zr::CsvLoadStatus::tooLong:
        zr::csvRaiseLineFault(fileName, at, zr::CsvLineFault::tooLong, limits.lineLength, "");
    case zr::CsvLoadStatus::tooManyRows:
        zr::formatText(reason, sizeof reason, "The table has more than %lu rows.",
                       static_cast<unsigned long>(limits.rows));
        zr::csvRaiseAtLine(fileName, at, reason, "");
    case zr::CsvLoadStatus::tooManyColumns:
        zr::formatText(reason, sizeof reason, "The line has more than %lu fields.",
                       static_cast<unsigned long>(limits.columns));
        zr::csvRaiseAtLine(fileName, at, reason, "");
    default: ModelicaError(ZR_MEMORY_ERROR);
    }
}

}  // namespace

void zr::csvRaiseAtLine(const char *fileName, const CsvErrorLine &at, const char *reason,
                        const char *hint)
{
    const auto line = static_cast<unsigned long>(at.line);
    if (at.row == 0) {
        ModelicaFormatError("Error reading line %lu from file \"%s\": %s\n%s", line, fileName,
                            reason, hint);
    }
    ModelicaFormatError("Error reading line %lu (row %lu of the table) from file \"%s\": %s\n%s",
                        line, static_cast<unsigned long>(at.row), fileName, reason, hint);
}

void zr::csvRaiseLineFault(const char *fileName, const CsvErrorLine &at, CsvLineFault fault,
                           size_t lineLength, const char *hint)
{
    if (fault != CsvLineFault::tooLong) csvRaiseAtLine(fileName, at, lineFaultReason(fault), hint);
    char reason[96];
    zr::formatText(reason, sizeof reason, "The line is longer than %lu bytes.",
                   static_cast<unsigned long>(lineLength));
    csvRaiseAtLine(fileName, at, reason, hint);
}

// Every error path below releases the handle (and has closed the file) on the line before it
// raises, since the host may leave by longjmp. A null string argument reads as the empty string.
zr::CsvFile *zr::csvLoadFile(const char *fileName, const char *delimiter, const char *quotation,
                             int headerLines, int verbose, const CsvLoadOptions &options)
{
    fileName = zr::orEmpty(fileName);
    if (delimiter == nullptr || strlen(delimiter) != 1) {
        ModelicaError("Invalid column delimiter, must be a single character.\n");
    }
    if (quotation == nullptr || strlen(quotation) != 1)
        ModelicaError("Invalid quotation, must be a single character.\n");
    zr::CsvFile *file = newCsvFile(fileName, delimiter, quotation[0]);
    if (file == nullptr) ModelicaError(ZR_MEMORY_ERROR);
    if (verbose == 1) ModelicaFormatMessage(ZR_LOADING_NOTICE, fileName);

    FILE *stream = fopen(fileName, "r");
    if (stream == nullptr) {
        // The reason is the system's: a missing file, but also one that may not be read, a link
        // that loops, a socket, or no memory for the stream.
        char reason[256];
        zr::errorText(errno, reason, sizeof reason);
        zr::csvFileRelease(file);
        ModelicaFormatError("Not possible to open file \"%s\": %s\n", fileName, reason);
    }
    const zr::CsvLoadResult result = zr::csvLoad(file, stream, headerLines, options);
    fclose(stream);
    if (result.status != zr::CsvLoadStatus::loaded)
        raiseLoadError(file, result, fileName, options.limits);
    return file;
}

zr::CsvFile *zr::csvCreate(const char *fileName, const char *delimiter, const char *quotation,
                           int headerLines, int verbose, const CsvLoadOptions &options)
{
    zr::CsvFile *file =
        zr::csvLoadFile(fileName, delimiter, quotation, headerLines, verbose, options);
    // A handle the registry cannot hold would answer every call as absent, so a failed
    // registration fails the create like any other lack of memory.
    if (!zr::registryAdd(file)) {
        zr::csvFileRelease(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    return file;
}

extern "C" void *ZR_createCSV(const char *fileName, const char *delimiter, const char *quotation,
                              int headerLines, int verbose)
{
    return zr::csvCreate(fileName, delimiter, quotation, headerLines, verbose,
                         zr::kCsvLoadDefaults);
}

extern "C" void ZR_destroyCSV(void *handle)
{
    if (zr::csvFileFind(handle) == nullptr || !zr::registryRemove(handle)) return;
    zr::csvFileRelease(static_cast<zr::CsvFile *>(handle));
}
