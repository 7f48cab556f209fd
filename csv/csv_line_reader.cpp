// SPDX-License-Identifier: BSD-3-Clause
// Line reading for the CSV loader: fread in large blocks and memchr for the line ends.
#include "csv_line_reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "capacity_growth.h"

namespace zr {
namespace {

constexpr size_t kInitialBufferSize = 64;

// Appends bytes to the part of a line already gathered; false when the buffer cannot grow.
bool gather(CsvLineReader *reader, size_t *gathered, const char *bytes, size_t count)
{
    if (count > SIZE_MAX - *gathered) return false;
    if (!capacityGrowBytes(&reader->buffer, &reader->bufferSize, *gathered + count,
                           kInitialBufferSize)) {
        return false;
    }
    memcpy(reader->buffer + *gathered, bytes, count);
    *gathered += count;
    return true;
}

// Refills the block when it is used up; false when the stream has nothing more.
bool refill(CsvLineReader *reader)
{
    if (reader->begin < reader->end) return true;
    if (reader->streamEnded) return false;
    reader->begin = 0;
    reader->end = fread(reader->block, 1, reader->blockSize, reader->stream);
    reader->streamRead += reader->end;
    if (reader->end == 0) reader->streamEnded = true;
    // One look per block spares each line of it a look of its own.
    reader->nul = static_cast<const char *>(memchr(reader->block, '\0', reader->end));
    return reader->end != 0;
}

// The bytes of the block that may be handed out: up to its first NUL.
size_t readable(const CsvLineReader *reader)
{
    const char *first = reader->block + reader->begin;
    return reader->nul != nullptr ? static_cast<size_t>(reader->nul - first)
                                  : reader->end - reader->begin;
}

}  // namespace

bool csvLineReaderOpen(CsvLineReader *reader, FILE *stream, size_t blockSize, size_t maximumLength)
{
    *reader = CsvLineReader{stream,  nullptr, blockSize,     0, 0, nullptr, false,
                            nullptr, 0,       maximumLength, 0};
    reader->block = static_cast<char *>(malloc(blockSize));
    reader->buffer = static_cast<char *>(malloc(kInitialBufferSize));
    if (reader->block == nullptr || reader->buffer == nullptr) {
        csvLineReaderClose(reader);
        return false;
    }
    reader->bufferSize = kInitialBufferSize;
    return true;
}

CsvReadStatus csvLineReaderNext(CsvLineReader *reader, CsvLineView *line)
{
    size_t gathered = 0;
    bool started = false;  // some byte of this line has been read
    while (refill(reader)) {
        char *first = reader->block + reader->begin;
        const size_t available = readable(reader);
        auto *newline = static_cast<char *>(memchr(first, '\n', available));
        const size_t length = newline != nullptr ? static_cast<size_t>(newline - first) : available;
        if (length > reader->maximumLength - gathered) return CsvReadStatus::tooLong;
        if (newline == nullptr) {
            if (reader->nul != nullptr) return CsvReadStatus::nulByte;
            if (!gather(reader, &gathered, first, available)) return CsvReadStatus::outOfMemory;
            reader->begin = reader->end;
            started = true;
            continue;
        }
        reader->begin += length + 1;
        if (!started) {
            *line = CsvLineView{first, length};
            return CsvReadStatus::line;
        }
        if (!gather(reader, &gathered, first, length)) return CsvReadStatus::outOfMemory;
        *line = CsvLineView{reader->buffer, gathered};
        return CsvReadStatus::line;
    }
    if (ferror(reader->stream)) return CsvReadStatus::readError;
    if (!started) return CsvReadStatus::endOfInput;
    *line = CsvLineView{reader->buffer, gathered};  // the last line, without a newline
    return CsvReadStatus::line;
}

bool csvLineReaderSkipPrefix(CsvLineReader *reader, const char *prefix, size_t length)
{
    if (!refill(reader) || reader->end - reader->begin < length) return false;
    if (memcmp(reader->block + reader->begin, prefix, length) != 0) return false;
    reader->begin += length;
    return true;
}

bool csvLineReaderTakeLines(CsvLineReader *reader, CsvLineView *lines)
{
    if (!refill(reader)) return false;
    const char *first = reader->block + reader->begin;
    // Lines are short next to a block, so the last newline lies near its end.
    const char *last = first + readable(reader);
    while (last > first && last[-1] != '\n') --last;
    if (last == first) return false;
    // Each line of the run is shorter than the run; only a run longer than the limit needs a look,
    // and it ends before its first line that is too long.
    if (static_cast<size_t>(last - first) > reader->maximumLength) {
        for (const char *line = first; line < last;) {
            const char *newline =
                static_cast<const char *>(memchr(line, '\n', static_cast<size_t>(last - line)));
            if (static_cast<size_t>(newline - line) > reader->maximumLength) {
                last = line;
                break;
            }
            line = newline + 1;
        }
        if (last == first) return false;
    }
    const auto length = static_cast<size_t>(last - first);
    *lines = CsvLineView{first, length};
    reader->begin += length;
    return true;
}

CsvLineReaderRest csvLineReaderRest(const CsvLineReader *reader)
{
    return CsvLineReaderRest{reader->block + reader->begin, reader->end - reader->begin,
                             reader->nul != nullptr, reader->streamRead};
}

void csvLineReaderClose(CsvLineReader *reader)
{
    free(reader->block);
    free(reader->buffer);
    reader->block = nullptr;
    reader->buffer = nullptr;
    reader->bufferSize = 0;
}

}  // namespace zr
