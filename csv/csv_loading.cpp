// ZR_createCSV and ZR_destroyCSV: store the trimmed lines of a file under a registered handle.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "csv_file.h"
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
    size_t kept = length;
    while (kept > 0 && isTrailingBlank(text[kept - 1])) --kept;
    return kept == 0 && length > 0 ? 1 : kept;
}

// Stores line in record, cut at its first NUL and right-trimmed. A line of n bytes (before
// trimming) gets 64 bytes of text when n < 64 and n + 65 otherwise. False when memory ran out,
// with record unchanged.
bool storeLine(zr::CsvLine *record, zr::CsvLineView line)
{
    const auto *nul = static_cast<const char *>(memchr(line.text, '\0', line.length));
    const size_t length = nul != nullptr ? static_cast<size_t>(nul - line.text) : line.length;
    if (length > SIZE_MAX - 65) return false;
    const size_t capacity = length < 64 ? 64 : length + 65;
    auto *text = static_cast<char *>(malloc(capacity));
    if (text == nullptr) return false;
    const size_t kept = trimmedLength(line.text, length);
    memcpy(text, line.text, kept);
    text[kept] = '\0';
    *record = zr::CsvLine{text, capacity, kept};
    return true;
}

// Skips headerLines lines (compared as unsigned 32-bit, so a negative count reads to the end) and
// stores every later line in file->lines.
LoadResult loadLines(zr::CsvFile *file, FILE *stream, int headerLines)
{
    zr::CsvLineReader reader;
    if (!zr::csvLineReaderOpen(&reader, stream, zr::kCsvReadBlockSize)) {
        return {LoadStatus::outOfMemory, 0};
    }
    LoadResult result{LoadStatus::loaded, 0};
    zr::CsvLineView line{};
    const auto headerCount = static_cast<uint32_t>(headerLines);
    uint64_t number = 1;  // of the file line being read
    for (; number <= headerCount && result.status == LoadStatus::loaded; ++number) {
        const zr::CsvReadStatus status = zr::csvLineReaderNext(&reader, &line);
        if (status == zr::CsvReadStatus::endOfInput) result = {LoadStatus::missingHeaderLine, number};
        if (status == zr::CsvReadStatus::readError) result = {LoadStatus::readError, number};
        if (status == zr::CsvReadStatus::outOfMemory) result = {LoadStatus::outOfMemory, 0};
    }
    for (; result.status == LoadStatus::loaded; ++number) {
        const zr::CsvReadStatus status = zr::csvLineReaderNext(&reader, &line);
        if (status == zr::CsvReadStatus::endOfInput) break;
        if (status == zr::CsvReadStatus::readError) {
            result = {LoadStatus::readError, number};
            break;
        }
        auto *record = status == zr::CsvReadStatus::line
                           ? static_cast<zr::CsvLine *>(zr::recordArrayAppend(file->lines))
                           : nullptr;
        if (record == nullptr || !storeLine(record, line)) result = {LoadStatus::outOfMemory, 0};
    }
    zr::csvLineReaderClose(&reader);
    return result;
}

// The handle with its own copies of the arguments and an empty lines array, or none when memory
// ran out (nothing stays allocated then).
zr::CsvFile *newCsvFile(const char *fileName, const char *delimiter, char quotation)
{
    auto *file = static_cast<zr::CsvFile *>(calloc(1, sizeof(zr::CsvFile)));
    if (file == nullptr) return nullptr;
    file->quotation = quotation;
    file->fileName = strdup(fileName);
    if (file->fileName != nullptr) file->delimiter = strdup(delimiter);
    if (file->delimiter != nullptr) file->lines = zr::recordArrayCreate(1, sizeof(zr::CsvLine));
    if (file->lines == nullptr) {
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
    if (file->lines != nullptr) {
        for (uint64_t index = 0; index < file->lines->count; ++index) {
            free(static_cast<CsvLine *>(recordArrayAt(file->lines, index))->text);
        }
        recordArrayDestroy(file->lines);
    }
    free(file);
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
