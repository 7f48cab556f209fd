// SPDX-License-Identifier: BSD-3-Clause
// CSV loading: the rules both paths share, the choice between them, and the line-by-line path.
#include "csv_loading.h"

#include <cstdint>
#include <cstdio>

#include "csv_field_reader.h"
#include "csv_line_reader.h"
#include "csv_line_store.h"
#include "csv_threads.h"
#include "csv_whole_file.h"

namespace zr {

namespace {

// The file line of the first data line: header lines are counted as unsigned 32-bit.
uint64_t firstDataLine(int headerLines)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(headerLines)) + 1;
}

CsvLoadStatus statusOfRead(CsvReadStatus status)
{
    switch (status) {
    case CsvReadStatus::readError: return CsvLoadStatus::readError;
    case CsvReadStatus::nulByte: return CsvLoadStatus::nulByte;
    case CsvReadStatus::tooLong: return CsvLoadStatus::tooLong;
    default: return CsvLoadStatus::outOfMemory;
    }
}

// The line reader both paths read header lines with, and the line-by-line path data lines: it
// names NUL bytes and lines past the length limit.
bool openReader(CsvLineReader *reader, FILE *stream, const CsvLimits &limits)
{
    return csvLineReaderOpen(reader, stream, kCsvReadBlockSize, limits.lineLength);
}

// What comes before the first data line. Header lines are read as data lines are, and discarded;
// without them, a UTF-8 byte order mark (what spreadsheet programs put before "CSV UTF-8") is no
// part of the first row. With them it is in the first header line, skipped anyway.
CsvLoadResult skipHeaderLines(CsvLineReader *reader, int headerLines)
{
    if (headerLines == 0) csvLineReaderSkipPrefix(reader, "\xEF\xBB\xBF", 3);
    const auto headerCount = static_cast<uint32_t>(headerLines);
    CsvLineView line{};
    for (uint64_t number = 1; number <= headerCount; ++number) {
        const CsvReadStatus status = csvLineReaderNext(reader, &line);
        if (status == CsvReadStatus::endOfInput) return {CsvLoadStatus::missingHeaderLine, number};
        if (status != CsvReadStatus::line) return {statusOfRead(status), number};
    }
    return {CsvLoadStatus::loaded, 0};
}

// Rows: a table of more lines than the limit stops at its first line too many.
CsvLoadResult checkRows(uint64_t storedLines, int headerLines, const CsvLimits &limits)
{
    if (storedLines <= limits.rows) return {CsvLoadStatus::loaded, 0};
    return {CsvLoadStatus::tooManyRows, firstDataLine(headerLines) + limits.rows};
}

// Fields: the first stored line, once every line is stored and the store sealed.
CsvLoadResult checkFields(const CsvFile *file, int headerLines, const CsvLimits &limits)
{
    if (file->lines.lineCount == 0 ||
        csvFileFieldsOf(file, csvLineStoreAt(&file->lines, 0)) <= limits.columns) {
        return {CsvLoadStatus::loaded, 0};
    }
    return {CsvLoadStatus::tooManyColumns, firstDataLine(headerLines)};
}

// The line-by-line path: stores every line left in reader, stopping at the first line past the
// row limit.
CsvLoadResult storeRemainingLines(CsvLineStore *store, CsvLineReader *reader, int headerLines,
                                  const CsvLimits &limits)
{
    CsvLineView line{};
    for (;;) {
        const CsvLoadResult rows = checkRows(store->lineCount, headerLines, limits);
        if (rows.status != CsvLoadStatus::loaded) return rows;
        if (csvLineReaderTakeLines(reader, &line)) {
            if (!csvLineStoreAppendBlock(store, line.text, line.length))
                return {CsvLoadStatus::outOfMemory, 0};
            continue;
        }
        const CsvReadStatus status = csvLineReaderNext(reader, &line);
        if (status == CsvReadStatus::endOfInput) break;
        if (status != CsvReadStatus::line)
            return {statusOfRead(status), firstDataLine(headerLines) + store->lineCount};
        if (!csvLineStoreAppend(store, line.text, line.length))
            return {CsvLoadStatus::outOfMemory, 0};
    }
    return checkRows(store->lineCount, headerLines, limits);
}

// Loads stream from its start line by line; size is its size in bytes, 0 when unknown.
CsvLoadResult loadLineByLine(CsvLineStore *store, FILE *stream, size_t size, int headerLines,
                             const CsvLimits &limits)
{
    // The stored lines take at most the file's bytes: room for them at once spares the block of
    // text its growth (and the copies a growing block may cost).
    if (size > 0 && size < SIZE_MAX / 2) csvLineStoreReserve(store, size + 1);
    CsvLineReader reader;
    if (!openReader(&reader, stream, limits)) return {CsvLoadStatus::outOfMemory, 0};
    CsvLoadResult result = skipHeaderLines(&reader, headerLines);
    if (result.status == CsvLoadStatus::loaded)
        result = storeRemainingLines(store, &reader, headerLines, limits);
    csvLineReaderClose(&reader);
    return result;
}

// The whole-file path, after the header lines skipped as line by line. A file it does not take
// goes line by line from the start.
CsvLoadResult loadWhole(CsvLineStore *store, FILE *stream, size_t size, int headerLines,
                        unsigned threads, const CsvLimits &limits)
{
    CsvLineReader reader;
    if (!openReader(&reader, stream, limits)) return {CsvLoadStatus::outOfMemory, 0};
    CsvLoadResult result = skipHeaderLines(&reader, headerLines);
    CsvWholeFileResult whole = CsvWholeFileResult::loaded;
    if (result.status == CsvLoadStatus::loaded) {
        const CsvLineReaderRest rest = csvLineReaderRest(&reader);
        if (rest.nul) {
            // A NUL byte has been read already: the line reader goes on to name it, and a sparse
            // file is never read whole first.
            result = storeRemainingLines(store, &reader, headerLines, limits);
        } else {
            const CsvWholeFileInput input{stream, rest.bytes,        rest.size,  rest.streamOffset,
                                          size,   limits.lineLength, limits.rows};
            whole = csvWholeFileLoad(store, input, threads);
        }
    }
    csvLineReaderClose(&reader);
    if (whole == CsvWholeFileResult::outOfMemory) return {CsvLoadStatus::outOfMemory, 0};
    if (whole == CsvWholeFileResult::loaded) return result;
    rewind(stream);
    return loadLineByLine(store, stream, size, headerLines, limits);
}

// The size of the file behind stream, or 0 when it cannot be told (a pipe, say).
size_t fileSizeOf(FILE *stream)
{
    if (fseek(stream, 0, SEEK_END) != 0) return 0;
    const long size = ftell(stream);
    rewind(stream);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

}  // namespace

CsvLoadResult csvLoad(CsvFile *file, FILE *stream, int headerLines, const CsvLoadOptions &options)
{
    const CsvLimits &limits = options.limits;
    const size_t size = fileSizeOf(stream);
    const unsigned threads = size > 0 ? csvThreadsFor(size, options.bytesPerThread) : 1;
    // From a thread's worth of bytes on, even on one thread, the whole file at once is the faster:
    // the bytes are read straight into the store and their lines ended while in the cache, where
    // line by line copies them once more from the reader's block.
    const bool whole = size > 0 && (threads > 1 || size >= options.bytesPerThread);
    CsvLoadResult result = whole
                               ? loadWhole(&file->lines, stream, size, headerLines, threads, limits)
                               : loadLineByLine(&file->lines, stream, size, headerLines, limits);
    csvLineStoreSeal(&file->lines);
    if (result.status == CsvLoadStatus::loaded) result = checkFields(file, headerLines, limits);
    return result;
}

}  // namespace zr
