// SPDX-License-Identifier: BSD-3-Clause
// Whole-file loading: one read into the final text block, in slices on several threads, then two
// passes over chunks of it that end at line ends: the first counts lines and looks for what this
// path does not take, the second trims and ends each line in place within its chunk and writes the
// index entries. Last, chunks that shrank are moved together, in order.
#include "csv_whole_file.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "checks.h"
#include "parallel_tasks.h"
#include "platform.h"

namespace zr {
namespace {

// Bytes read at a time before they are searched for a NUL byte, while they are in the cache.
constexpr size_t kReadPiece = 1 << 20;

struct Chunk {
    size_t begin;        // first byte: the start of a line
    size_t end;          // one past its last '\n'
    uint64_t lines;      // found by the first pass
    uint64_t firstLine;  // number among the stored lines of its first line
    size_t kept;         // bytes it holds after the second pass, from begin
    bool plain;          // no line longer than the limit
};

struct Load {
    char *text;
    uint64_t *index;
    size_t maximumLength;
    unsigned count;
    Chunk chunks[kMostParallelTasks];
};

void countLines(void *context, unsigned task)
{
    auto *load = static_cast<Load *>(context);
    Chunk &chunk = load->chunks[task];
    char *at = load->text + chunk.begin;
    const char *end = load->text + chunk.end;
    uint64_t lines = 0;
    while (at < end && chunk.plain) {
        char *newline = csvLineStoreFindNewline(at, end);
        if (static_cast<size_t>(newline - at) > load->maximumLength) chunk.plain = false;
        ++lines;
        at = newline + 1;
    }
    chunk.lines = lines;
}

// Trims and ends every line of a chunk where it lies, moving each towards the chunk's start.
void trimChunk(void *context, unsigned task)
{
    auto *load = static_cast<Load *>(context);
    Chunk &chunk = load->chunks[task];
    char *const begin = load->text + chunk.begin;
    char *read = begin;
    char *write = begin;
    const char *end = load->text + chunk.end;
    for (uint64_t line = chunk.firstLine; read < end; ++line) {
        // A line only ever shrinks, so what is written never overtakes what is still to be read.
        ZR_EXPECTS(write <= read);
        char *newline = csvLineStoreFindNewline(read, end);
        const size_t kept = csvLineStoreTrimmedLength(read, static_cast<size_t>(newline - read));
        if (write != read) memmove(write, read, kept);
        write[kept] = '\0';
        // Offsets within the chunk for now; the chunk's place is added once chunks are moved.
        if (line % kCsvLinesPerIndexEntry == 0)
            load->index[line / kCsvLinesPerIndexEntry] = static_cast<uint64_t>(write - begin);
        write += kept + 1;
        read = newline + 1;
    }
    chunk.kept = static_cast<size_t>(write - begin);
}

struct Slices {
    FILE *stream;
    char *text;       // where the bytes go
    size_t size;      // how many
    uint64_t offset;  // where they start in the file
    unsigned count;
    std::atomic<bool> nul;  // some slice read a NUL byte: the others stop too
    bool whole[kMostParallelTasks];
};

// Reads one slice of the file, a piece at a time: each piece's pages are mapped just before the
// read copies into them, on the thread that reads it, so that every thread maps its own.
void readSlice(void *context, unsigned task)
{
    auto *slices = static_cast<Slices *>(context);
    const size_t begin = slices->size / slices->count * task;
    const size_t end =
        task + 1 == slices->count ? slices->size : slices->size / slices->count * (task + 1);
    bool whole = true;
    for (size_t at = begin; at < end && !slices->nul.load(std::memory_order_relaxed);) {
        const size_t piece = end - at < kReadPiece ? end - at : kReadPiece;
        memoryPrepareForWriting(slices->text + at, piece);
        if (fileReadAt(slices->stream, slices->text + at, piece, slices->offset + at) != piece) {
            whole = false;
            break;
        }
        if (memchr(slices->text + at, '\0', piece) != nullptr)
            slices->nul.store(true, std::memory_order_relaxed);
        at += piece;
    }
    slices->whole[task] = whole;
}

enum class ReadResult { whole, nul, failed };

// Reads size bytes at offset, in slices on threads threads where the platform reads at offsets.
ReadResult readSlices(FILE *stream, char *text, size_t size, uint64_t offset, unsigned threads)
{
    Slices slices{stream, text, size, offset, threads, {false}, {}};
    parallelTasksRun(threads, readSlice, &slices);
    if (slices.nul.load()) return ReadResult::nul;
    for (unsigned t = 0; t < threads; ++t) {
        if (!slices.whole[t]) return ReadResult::failed;
    }
    char probe;
    return fileReadAt(stream, &probe, 1, offset + size) == 0 ? ReadResult::whole
                                                             : ReadResult::failed;
}

// Reads the next size bytes of the stream, where the platform reads only through it.
ReadResult readStream(FILE *stream, char *text, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const size_t asked = size - got < kReadPiece ? size - got : kReadPiece;
        memoryPrepareForWriting(text + got, asked);
        const size_t read = fread(text + got, 1, asked, stream);
        if (read == 0) return ReadResult::failed;
        if (memchr(text + got, '\0', read) != nullptr) return ReadResult::nul;
        got += read;
    }
    return getc(stream) == EOF && !ferror(stream) ? ReadResult::whole : ReadResult::failed;
}

// Reads exactly size bytes from offset, the file's end, and only if the file has no more.
ReadResult readRest(FILE *stream, char *text, size_t size, uint64_t offset, unsigned threads)
{
    char probe;
    if (fileReadAt(stream, &probe, 0, 0) != SIZE_MAX)
        return readSlices(stream, text, size, offset, threads);
    return readStream(stream, text, size);
}

// Cuts [begin, end) into count chunks that each end after a '\n' (some may be empty).
void cutChunks(Load *load, size_t begin, size_t end, unsigned count)
{
    load->count = count;
    size_t at = begin;
    for (unsigned t = 0; t < count; ++t) {
        size_t cut = t + 1 == count ? end : begin + (end - begin) / count * (t + 1);
        if (cut < at) cut = at;
        if (cut < end && cut > at) {
            const auto *newline =
                static_cast<const char *>(memchr(load->text + cut - 1, '\n', end - cut + 1));
            cut = static_cast<size_t>(newline - load->text) + 1;
        }
        load->chunks[t] = Chunk{at, cut, 0, 0, 0, true};
        at = cut;
    }
}

// Moves the chunks together in order, from the text's start, and makes their index entries
// absolute. Returns the bytes they hold.
size_t joinChunks(Load *load)
{
    size_t place = 0;
    for (unsigned t = 0; t < load->count; ++t) {
        const Chunk &chunk = load->chunks[t];
        ZR_EXPECTS(place <= chunk.begin);
        if (place != chunk.begin) memmove(load->text + place, load->text + chunk.begin, chunk.kept);
        const uint64_t firstEntry =
            (chunk.firstLine + kCsvLinesPerIndexEntry - 1) / kCsvLinesPerIndexEntry;
        const uint64_t endEntry =
            (chunk.firstLine + chunk.lines + kCsvLinesPerIndexEntry - 1) / kCsvLinesPerIndexEntry;
        for (uint64_t entry = firstEntry; entry < endEntry; ++entry) load->index[entry] += place;
        place += chunk.kept;
    }
    return place;
}

// Reads the data lines into text: the head, then the rest of the file. The bytes read, with a
// '\n' after a last line without one; SIZE_MAX when this path does not take the file.
size_t readDataLines(char *text, const CsvWholeFileInput &input, size_t restSize, unsigned threads)
{
    if (input.headSize > 0) memcpy(text, input.head, input.headSize);
    if (readRest(input.stream, text + input.headSize, restSize, input.restOffset, threads) !=
        ReadResult::whole) {
        return SIZE_MAX;
    }
    size_t end = input.headSize + restSize;
    if (end > 0 && text[end - 1] != '\n') text[end++] = '\n';
    return end;
}

}  // namespace

CsvWholeFileResult csvWholeFileLoad(CsvLineStore *store, const CsvWholeFileInput &input,
                                    unsigned threads)
{
    ZR_EXPECTS(store->size == 0 && store->lineCount == 0);
    if (input.fileSize < input.restOffset || input.fileSize - input.restOffset >= SIZE_MAX / 2 ||
        input.headSize >= SIZE_MAX / 2) {
        return CsvWholeFileResult::fallBack;  // the file shrank, or cannot be had in memory
    }
    const auto restSize = static_cast<size_t>(input.fileSize - input.restOffset);
    // A '\n' may be added after the last line.
    char *text = csvLineStoreRoom(store, input.headSize + restSize + 1);
    if (text == nullptr) return CsvWholeFileResult::fallBack;
    threads = threads < 1 ? 1 : (threads > kMostParallelTasks ? kMostParallelTasks : threads);
    const size_t end = readDataLines(text, input, restSize, threads);
    if (end == SIZE_MAX) return CsvWholeFileResult::fallBack;

    Load load{text, nullptr, input.maximumLength, 0, {}};
    cutChunks(&load, 0, end, threads);
    parallelTasksRun(load.count, countLines, &load);
    uint64_t lines = 0;
    for (unsigned t = 0; t < load.count; ++t) {
        if (!load.chunks[t].plain) return CsvWholeFileResult::fallBack;
        load.chunks[t].firstLine = lines;
        lines += load.chunks[t].lines;
    }
    if (lines > input.maximumLines) return CsvWholeFileResult::fallBack;
    load.index = csvLineStoreIndexFor(store, lines);
    if (load.index == nullptr) return CsvWholeFileResult::outOfMemory;
    parallelTasksRun(load.count, trimChunk, &load);
    csvLineStoreCommit(store, joinChunks(&load), lines);
    return CsvWholeFileResult::loaded;
}

}  // namespace zr
