// SPDX-License-Identifier: BSD-3-Clause
// ZR_createCSV and ZR_destroyCSV: store the trimmed lines of a file under a registered handle;
// the loading also serves the queries that load, query and release in one call.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "csv_field_reader.h"
#include "csv_file.h"
#include "csv_lifecycle.h"
#include "csv_line_reader.h"
#include "csv_whole_file.h"
#include "handle_registry.h"
#include "host_functions.h"

namespace zr {

CsvLimits csvLimits = {INT_MAX, INT_MAX, INT_MAX};

void csvFileRelease(CsvFile *file)
{
    free(file->fileName);
    free(file->delimiter);
    csvLineStoreRelease(&file->lines);
    free(file);
}

}  // namespace zr

namespace {

// How loading ended. Every status but loaded and outOfMemory names a line of the file.
enum class LoadStatus {
    loaded,
    missingHeaderLine,
    readError,
    outOfMemory,
    nulByte,
    tooLong,
    tooManyRows,
    tooManyColumns
};

struct LoadResult {
    LoadStatus status;
    uint64_t line;  // 1-based file line where loading stopped
};

LoadStatus statusOfRead(zr::CsvReadStatus status)
{
    switch (status) {
    case zr::CsvReadStatus::readError: return LoadStatus::readError;
    case zr::CsvReadStatus::nulByte: return LoadStatus::nulByte;
    case zr::CsvReadStatus::tooLong: return LoadStatus::tooLong;
    default: return LoadStatus::outOfMemory;
    }
}

// The size of the file behind stream, or 0 when it cannot be told (a pipe, say).
size_t fileSizeOf(FILE *stream)
{
    if (fseek(stream, 0, SEEK_END) != 0) return 0;
    const long size = ftell(stream);
    rewind(stream);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

// Skips headerLines lines (compared as unsigned 32-bit, so a negative count reads to the end).
LoadResult skipHeaderLines(zr::CsvLineReader *reader, int headerLines)
{
    const auto headerCount = static_cast<uint32_t>(headerLines);
    zr::CsvLineView line{};
    for (uint64_t number = 1; number <= headerCount; ++number) {
        const zr::CsvReadStatus status = zr::csvLineReaderNext(reader, &line);
        if (status == zr::CsvReadStatus::endOfInput) return {LoadStatus::missingHeaderLine, number};
        if (status != zr::CsvReadStatus::line) return {statusOfRead(status), number};
    }
    return {LoadStatus::loaded, 0};
}

// Stores every line left in reader; firstLine is the file line of the first one.
LoadResult storeLines(zr::CsvLineStore *store, zr::CsvLineReader *reader, uint64_t firstLine)
{
    zr::CsvLineView line{};
    for (;;) {
        if (store->lineCount > zr::csvLimits.rows)
            return {LoadStatus::tooManyRows, firstLine + zr::csvLimits.rows};
        if (zr::csvLineReaderTakeLines(reader, &line)) {
            if (!zr::csvLineStoreAppendBlock(store, line.text, line.length))
                return {LoadStatus::outOfMemory, 0};
            continue;
        }
        const zr::CsvReadStatus status = zr::csvLineReaderNext(reader, &line);
        if (status == zr::CsvReadStatus::endOfInput) break;
        if (status != zr::CsvReadStatus::line)
            return {statusOfRead(status), firstLine + store->lineCount};
        if (!zr::csvLineStoreAppend(store, line.text, line.length))
            return {LoadStatus::outOfMemory, 0};
    }
    if (store->lineCount > zr::csvLimits.rows)
        return {LoadStatus::tooManyRows, firstLine + zr::csvLimits.rows};
    return {LoadStatus::loaded, 0};
}

// Skips the header lines and stores every later line in file's store, line by line.
LoadResult readLines(zr::CsvFile *file, FILE *stream, int headerLines)
{
    zr::CsvLineReader reader;
    if (!zr::csvLineReaderOpen(&reader, stream, zr::kCsvReadBlockSize, zr::csvLimits.lineLength)) {
        return {LoadStatus::outOfMemory, 0};
    }
    LoadResult result = skipHeaderLines(&reader, headerLines);
    if (result.status == LoadStatus::loaded) {
        result = storeLines(&file->lines, &reader,
                            static_cast<uint64_t>(static_cast<uint32_t>(headerLines)) + 1);
    }
    zr::csvLineReaderClose(&reader);
    return result;
}

// Stores every line after the header lines: a regular file straight into the store and on
// several threads where it is large, anything else (or a file that is not the plain case, which
// the line-by-line reading then names) line by line.
LoadResult loadLines(zr::CsvFile *file, FILE *stream, int headerLines)
{
    const size_t size = fileSizeOf(stream);
    // On one thread the line-by-line reading is the faster: one pass, from a block that stays in
    // the cache; the whole file at once pays from two threads on.
    const unsigned threads = size > 0 ? zr::csvWholeFileThreads(size) : 1;
    LoadResult result{LoadStatus::loaded, 0};
    const zr::CsvWholeFileResult whole =
        threads > 1 ? zr::csvWholeFileLoad(&file->lines, stream, size, headerLines, threads)
                    : zr::CsvWholeFileResult::fallBack;
    if (whole == zr::CsvWholeFileResult::outOfMemory) return {LoadStatus::outOfMemory, 0};
    if (whole == zr::CsvWholeFileResult::fallBack) {
        // The stored lines take at most the file's bytes: room for them at once spares the
        // block of text its growth (and the copies a growing block may cost).
        if (size > 0 && size < SIZE_MAX / 2) zr::csvLineStoreReserve(&file->lines, size + 1);
        rewind(stream);
        result = readLines(file, stream, headerLines);
    }
    zr::csvLineStoreSeal(&file->lines);
    if (result.status == LoadStatus::loaded && file->lines.lineCount > 0 &&
        zr::csvFieldReaderCount(file, zr::csvLineStoreAt(&file->lines, 0)) >
            zr::csvLimits.columns) {
        result = {LoadStatus::tooManyColumns,
                  static_cast<uint64_t>(static_cast<uint32_t>(headerLines)) + 1};
    }
    return result;
}

// The handle with its own copies of the arguments and an empty line store, or none when memory
// ran out (nothing stays allocated then).
zr::CsvFile *newCsvFile(const char *fileName, const char *delimiter, char quotation)
{
    auto *file = static_cast<zr::CsvFile *>(calloc(1, sizeof(zr::CsvFile)));
    if (file == nullptr) return nullptr;
    file->quotation = quotation;
    file->fileName = strdup(fileName);
    if (file->fileName != nullptr) file->delimiter = strdup(delimiter);
    if (file->delimiter == nullptr || !zr::csvLineStoreCreate(&file->lines)) {
        zr::csvFileRelease(file);
        return nullptr;
    }
    return file;
}

// Raises the error that ends a failed load, after releasing the handle: every status but loaded.
[[noreturn]] void raiseLoadError(zr::CsvFile *file, const LoadResult &result, const char *fileName)
{
    zr::csvFileRelease(file);
    const auto line = static_cast<unsigned long>(result.line);
    switch (result.status) {
    case LoadStatus::missingHeaderLine:
        ModelicaFormatError("Error reading line %lu from file \"%s\": End-Of-File reached.\n", line,
                            fileName);
    case LoadStatus::readError:
        ModelicaFormatError(
            "Error reading line %lu from file \"%s\": The file could not be read.\n", line,
            fileName);
    case LoadStatus::nulByte:
        ModelicaFormatError("Error reading line %lu from file \"%s\": The line holds a NUL byte "
                            "(is the file UTF-16?).\n",
                            line, fileName);
    case LoadStatus::tooLong:
        ModelicaFormatError(
            "Error reading line %lu from file \"%s\": The line is longer than %lu bytes.\n", line,
            fileName, static_cast<unsigned long>(zr::csvLimits.lineLength));
    case LoadStatus::tooManyRows:
        ModelicaFormatError(
            "Error reading line %lu from file \"%s\": The table has more than %lu rows.\n", line,
            fileName, static_cast<unsigned long>(zr::csvLimits.rows));
    case LoadStatus::tooManyColumns:
        ModelicaFormatError(
            "Error reading line %lu from file \"%s\": The line has more than %lu fields.\n", line,
            fileName, static_cast<unsigned long>(zr::csvLimits.columns));
    default: ModelicaError(ZR_MEMORY_ERROR);
    }
}

}  // namespace

// Every error path below releases the handle (and has closed the file) on the line before it
// raises, since the host may leave by longjmp. A null string argument reads as the empty string.
zr::CsvFile *zr::csvLoad(const char *fileName, const char *delimiter, const char *quotation,
                         int headerLines, int verbose)
{
    if (fileName == nullptr) fileName = "";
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
        zr::csvFileRelease(file);
        ModelicaFormatError("Not possible to open file \"%s\": No such file or directory\n",
                            fileName);
    }
    const LoadResult result = loadLines(file, stream, headerLines);
    fclose(stream);
    if (result.status != LoadStatus::loaded) raiseLoadError(file, result, fileName);
    return file;
}

extern "C" void *ZR_createCSV(const char *fileName, const char *delimiter, const char *quotation,
                              int headerLines, int verbose)
{
    zr::CsvFile *file = zr::csvLoad(fileName, delimiter, quotation, headerLines, verbose);
    // A handle the registry cannot hold would answer every call as absent, so a failed
    // registration fails the create like any other lack of memory.
    if (!zr::registryAdd(file)) {
        zr::csvFileRelease(file);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    return file;
}

extern "C" void ZR_destroyCSV(void *handle)
{
    if (!zr::registryRemove(handle)) return;
    zr::csvFileRelease(static_cast<zr::CsvFile *>(handle));
}
