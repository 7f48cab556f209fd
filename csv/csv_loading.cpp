// ZR_createCSV and ZR_destroyCSV: store the trimmed lines of a file under a registered handle.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "csv_file.h"
#include "csv_growing_buffer.h"
#include "csv_line_reader.h"
#include "handle_registry.h"
#include "modelica_host.h"

namespace {

constexpr const char *kMemoryError = "Memory allocation error\n";

enum class LoadStatus { loaded, missingHeaderLine, readError, outOfMemory };

struct LoadResult {
    LoadStatus status;
    uint64_t line;  // 1-based file line: the first header line not found, or the one not read
};

bool isTrailingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Length of text[0, length) without its trailing blanks; a line of blanks keeps its first one.
size_t trimmedLength(const char *text, size_t length)
{
    if (length > 0 && !isTrailingBlank(text[length - 1])) return length;  // the usual line
    size_t kept = length;
    while (kept > 0 && isTrailingBlank(text[kept - 1])) --kept;
    return kept == 0 && length > 0 ? 1 : kept;
}

// Makes room for more bytes of text, doubling the block; false when memory ran out, with the text
// as it was.
bool reserveText(zr::CsvFile *file, size_t more)
{
    if (more > SIZE_MAX - file->textSize) return false;
    return zr::growToHold(&file->text, &file->textCapacity, file->textSize + more, 4096);
}

// How much of a line is stored: up to its first NUL, right-trimmed.
size_t storedLength(const char *text, size_t length, bool mayHoldNul)
{
    const auto *nul = mayHoldNul ? static_cast<const char *>(memchr(text, '\0', length)) : nullptr;
    return trimmedLength(text, nul != nullptr ? static_cast<size_t>(nul - text) : length);
}

// Ends the line of kept bytes that lies at the end of the stored text, and indexes it. False when
// memory ran out, with the stored lines as they were.
bool endStoredLine(zr::CsvFile *file, size_t kept)
{
    if (file->lineCount % zr::kCsvLinesPerIndexEntry == 0) {
        auto *entry = static_cast<uint64_t *>(zr::recordArrayAppend(file->lineIndex));
        if (entry == nullptr) return false;
        *entry = file->textSize;
    }
    file->text[file->textSize + kept] = '\0';
    file->textSize += kept + 1;
    ++file->lineCount;
    return true;
}

// Appends line to the stored lines. False when memory ran out, with the stored lines as they were.
bool storeLine(zr::CsvFile *file, zr::CsvLineView line)
{
    const size_t kept = storedLength(line.text, line.length, line.mayHoldNul);
    if (!reserveText(file, kept + 1 + zr::kCsvTextPadding)) return false;
    memcpy(file->text + file->textSize, line.text, kept);
    return endStoredLine(file, kept);
}

// Appends many lines at once, each ending in '\n'. They are copied in one piece and then ended in
// place, so that a line that keeps all its bytes is not moved again. False when memory ran out;
// the lines stored before then stay.
bool storeLines(zr::CsvFile *file, zr::CsvLineView lines)
{
    if (!reserveText(file, lines.length + zr::kCsvTextPadding)) return false;
    char *read = file->text + file->textSize;
    memcpy(read, lines.text, lines.length);
    const char *end = read + lines.length;
    while (read < end) {
        char *newline = static_cast<char *>(memchr(read, '\n', static_cast<size_t>(end - read)));
        const size_t kept = storedLength(read, static_cast<size_t>(newline - read), lines.mayHoldNul);
        char *write = file->text + file->textSize;
        if (write != read) memmove(write, read, kept);
        if (!endStoredLine(file, kept)) return false;
        read = newline + 1;
    }
    return true;
}

// The size of the file behind stream, or 0 when it cannot be told (a pipe, say).
size_t fileSizeOf(FILE *stream)
{
    if (fseek(stream, 0, SEEK_END) != 0) return 0;
    const long size = ftell(stream);
    rewind(stream);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

// Skips headerLines lines (compared as unsigned 32-bit, so a negative count reads to the end) and
// stores every later line in file's text.
LoadResult loadLines(zr::CsvFile *file, FILE *stream, int headerLines)
{
    // The stored lines take at most the file's bytes: room for them at once spares the block of
    // text its growth (and the copies a growing block may cost). Only a saving: without that room
    // the block grows as it fills, and reports then if it cannot.
    const size_t expected = fileSizeOf(stream);
    if (expected > 0 && expected < SIZE_MAX / 2) reserveText(file, expected + 1 + zr::kCsvTextPadding);
    zr::CsvLineReader reader;
    if (!zr::csvLineReaderOpen(&reader, stream, zr::kCsvReadBlockSize)) {
        return {LoadStatus::outOfMemory, 0};
    }
    LoadResult result{LoadStatus::loaded, 0};
    zr::CsvLineView line{};
    const auto headerCount = static_cast<uint32_t>(headerLines);
    for (uint64_t number = 1; number <= headerCount && result.status == LoadStatus::loaded; ++number) {
        const zr::CsvReadStatus status = zr::csvLineReaderNext(&reader, &line);
        if (status == zr::CsvReadStatus::endOfInput) result = {LoadStatus::missingHeaderLine, number};
        if (status == zr::CsvReadStatus::readError) result = {LoadStatus::readError, number};
        if (status == zr::CsvReadStatus::outOfMemory) result = {LoadStatus::outOfMemory, 0};
    }
    while (result.status == LoadStatus::loaded) {
        if (zr::csvLineReaderTakeLines(&reader, &line)) {
            if (!storeLines(file, line)) result = {LoadStatus::outOfMemory, 0};
            continue;
        }
        const zr::CsvReadStatus status = zr::csvLineReaderNext(&reader, &line);
        if (status == zr::CsvReadStatus::endOfInput) break;
        if (status == zr::CsvReadStatus::readError) {
            result = {LoadStatus::readError, headerCount + file->lineCount + 1};
            break;
        }
        if (status != zr::CsvReadStatus::line || !storeLine(file, line)) {
            result = {LoadStatus::outOfMemory, 0};
        }
    }
    zr::csvLineReaderClose(&reader);
    // The room after the last line is defined bytes, since readers may look into it.
    if (file->text != nullptr) memset(file->text + file->textSize, 0, zr::kCsvTextPadding);
    return result;
}

// The handle with its own copies of the arguments and an empty line index, or none when memory
// ran out (nothing stays allocated then).
zr::CsvFile *newCsvFile(const char *fileName, const char *delimiter, char quotation)
{
    auto *file = static_cast<zr::CsvFile *>(calloc(1, sizeof(zr::CsvFile)));
    if (file == nullptr) return nullptr;
    file->quotation = quotation;
    file->fileName = strdup(fileName);
    if (file->fileName != nullptr) file->delimiter = strdup(delimiter);
    if (file->delimiter != nullptr) file->lineIndex = zr::recordArrayCreate(1, sizeof(uint64_t));
    if (file->lineIndex == nullptr) {
        zr::releaseCsvFile(file);
        return nullptr;
    }
    return file;
}

}  // namespace

namespace zr {

void releaseCsvFile(CsvFile *file)
{
    free(file->fileName);
    free(file->delimiter);
    if (file->numericLocale != NumericLocale{}) numericLocaleFree(file->numericLocale);
    free(file->text);
    recordArrayDestroy(file->lineIndex);
    free(file);
}

const char *csvLineText(const CsvFile *file, uint64_t index)
{
    const auto *entry = static_cast<const uint64_t *>(
        recordArrayAt(file->lineIndex, index / kCsvLinesPerIndexEntry));
    const char *line = file->text + *entry;
    for (uint64_t skip = index % kCsvLinesPerIndexEntry; skip > 0; --skip) line += strlen(line) + 1;
    return line;
}

}  // namespace zr

// Every error path below releases the handle (and has closed the file) on the line before it
// raises, since the host may leave by longjmp.
extern "C" void *ZR_createCSV(const char *fileName, const char *delimiter, const char *quotation,
                              int headerLines, int verbose)
{
    if (strlen(delimiter) != 1) ModelicaError("Invalid column delimiter, must be a single character.\n");
    if (strlen(quotation) != 1) ModelicaError("Invalid quotation, must be a single character.\n");
    zr::CsvFile *file = newCsvFile(fileName, delimiter, quotation[0]);
    if (file == nullptr) ModelicaError(kMemoryError);
    if (verbose == 1) ModelicaFormatMessage("... loading \"%s\"\n", fileName);

    FILE *stream = fopen(fileName, "r");
    if (stream == nullptr) {
        zr::releaseCsvFile(file);
        ModelicaFormatError("Not possible to open file \"%s\": No such file or directory\n", fileName);
    }
    const LoadResult result = loadLines(file, stream, headerLines);
    fclose(stream);
    if (result.status == LoadStatus::missingHeaderLine) {
        zr::releaseCsvFile(file);
        ModelicaFormatError("Error reading line %lu from file \"%s\": End-Of-File reached.\n",
                            static_cast<unsigned long>(result.line), fileName);
    }
    if (result.status == LoadStatus::readError) {
        zr::releaseCsvFile(file);
        ModelicaFormatError("Error reading line %lu from file \"%s\": The file could not be read.\n",
                            static_cast<unsigned long>(result.line), fileName);
    }
    if (result.status == LoadStatus::loaded) file->numericLocale = zr::numericLocaleCreate();
    // A handle the registry cannot hold would answer every call as absent, so a failed
    // registration fails the create like any other lack of memory.
    if (result.status == LoadStatus::outOfMemory || file->numericLocale == zr::NumericLocale{} ||
        !zr::registryAdd(file)) {
        zr::releaseCsvFile(file);
        ModelicaError(kMemoryError);
    }
    return file;
}

extern "C" void ZR_destroyCSV(void *handle)
{
    if (!zr::registryRemove(handle)) return;
    zr::releaseCsvFile(static_cast<zr::CsvFile *>(handle));
}
