// SPDX-License-Identifier: BSD-3-Clause
// Whole-file loading: one read into the final text block, then two passes over chunks of it that
// end at line ends: the first counts lines and looks for what this path does not take, the second
// trims and ends each line in place within its chunk and writes the index entries. Last, chunks
// that shrank are moved together, in order.
#include "csv_whole_file.h"

#include <cstdint>
#include <cstring>

#include "csv_threads.h"
#include "parallel_tasks.h"
#include "platform.h"

namespace zr {
namespace {

// A thread pays for itself from about this many bytes of file on.
constexpr unsigned long long kBytesPerThread = 1 << 20;

struct Chunk {
    size_t begin;        // first byte: the start of a line
    size_t end;          // one past its last '\n'
    uint64_t lines;      // found by the first pass
    uint64_t firstLine;  // number among the stored lines of its first line
    size_t kept;         // bytes it holds after the second pass, from begin
    bool plain;          // no NUL byte and no line longer than the limit
};

struct Load {
    char *text;
    uint64_t *index;
    unsigned count;
    Chunk chunks[kMostParallelTasks];
};

void countLines(void *context, unsigned task)
{
    auto *load = static_cast<Load *>(context);
    Chunk &chunk = load->chunks[task];
    char *at = load->text + chunk.begin;
    const char *end = load->text + chunk.end;
    chunk.plain = memchr(at, '\0', chunk.end - chunk.begin) == nullptr;
    uint64_t lines = 0;
    while (at < end && chunk.plain) {
        char *newline = csvLineStoreFindNewline(at, end);
        if (static_cast<size_t>(newline - at) > csvLimits.lineLength) chunk.plain = false;
        ++lines;
        at = newline + 1;
    }
    chunk.lines = lines;
}

void storeLines(void *context, unsigned task)
{
    auto *load = static_cast<Load *>(context);
    Chunk &chunk = load->chunks[task];
    char *const begin = load->text + chunk.begin;
    char *read = begin;
    char *write = begin;
    const char *end = load->text + chunk.end;
    for (uint64_t line = chunk.firstLine; read < end; ++line) {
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
    char *text;
    size_t size;
    unsigned count;
    bool whole[kMostParallelTasks];
};

// Reads one slice of the file: the first touch of the block's pages, which the kernel makes as
// it copies, happens on every thread at once.
void readSlice(void *context, unsigned task)
{
    auto *slices = static_cast<Slices *>(context);
    const size_t begin = slices->size / slices->count * task;
    const size_t end =
        task + 1 == slices->count ? slices->size : slices->size / slices->count * (task + 1);
    slices->whole[task] =
        fileReadAt(slices->stream, slices->text + begin, end - begin, begin) == end - begin;
}

// Reads exactly size bytes, and only if the file has no more: in slices on threads threads where
// the platform reads at offsets, else through the stream.
bool readWhole(FILE *stream, char *text, size_t size, unsigned threads)
{
    char probe;
    if (threads > 1 && fileReadAt(stream, &probe, 0, 0) != SIZE_MAX) {
        Slices slices{stream, text, size, threads, {}};
        parallelTasksRun(threads, readSlice, &slices);
        for (unsigned t = 0; t < threads; ++t) {
            if (!slices.whole[t]) return false;
        }
        return fileReadAt(stream, &probe, 1, size) == 0;
    }
    size_t got = 0;
    while (got < size) {
        const size_t read = fread(text + got, 1, size - got, stream);
        if (read == 0) return false;
        got += read;
    }
    return getc(stream) == EOF && !ferror(stream);
}

// Where the data lines start after headerLines lines, or none when the text has fewer.
const char *skipHeaderLines(const char *text, const char *end, int headerLines)
{
    const char *at = text;
    for (uint32_t line = 0; line < static_cast<uint32_t>(headerLines); ++line) {
        const auto *newline =
            static_cast<const char *>(memchr(at, '\n', static_cast<size_t>(end - at)));
        if (newline == nullptr) return nullptr;
        at = newline + 1;
    }
    return at;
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

// Moves the chunks together in order, from first, and makes their index entries absolute.
size_t joinChunks(Load *load, size_t first)
{
    size_t place = first;
    for (unsigned t = 0; t < load->count; ++t) {
        const Chunk &chunk = load->chunks[t];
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

}  // namespace

CsvWholeFileResult csvWholeFileLoad(CsvLineStore *store, FILE *stream, size_t fileSize,
                                    int headerLines, unsigned threads)
{
    if (fileSize > SIZE_MAX - 1) return CsvWholeFileResult::fallBack;
    // A size that cannot be had (a folder's, say) leaves the file to the reading line by line.
    char *text = csvLineStoreRoom(store, fileSize + 1);  // a '\n' may be added after the last line
    if (text == nullptr) return CsvWholeFileResult::fallBack;
    threads = threads < 1 ? 1 : (threads > kMostParallelTasks ? kMostParallelTasks : threads);
    if (!readWhole(stream, text, fileSize, threads)) return CsvWholeFileResult::fallBack;
    size_t end = fileSize;
    if (end > 0 && text[end - 1] != '\n') text[end++] = '\n';
    const char *data = skipHeaderLines(text, text + end, headerLines);
    if (data == nullptr || memchr(text, '\0', static_cast<size_t>(data - text)) != nullptr) {
        return CsvWholeFileResult::fallBack;
    }
    Load load{text, nullptr, 0, {}};
    const auto first = static_cast<size_t>(data - text);
    cutChunks(&load, first, end, threads);
    parallelTasksRun(load.count, countLines, &load);
    uint64_t lines = 0;
    for (unsigned t = 0; t < load.count; ++t) {
        if (!load.chunks[t].plain) return CsvWholeFileResult::fallBack;
        load.chunks[t].firstLine = lines;
        lines += load.chunks[t].lines;
    }
    if (lines > csvLimits.rows) return CsvWholeFileResult::fallBack;
    load.index = csvLineStoreIndexFor(store, lines);
    if (load.index == nullptr) return CsvWholeFileResult::outOfMemory;
    parallelTasksRun(load.count, storeLines, &load);
    csvLineStoreCommit(store, joinChunks(&load, first), lines);
    return CsvWholeFileResult::loaded;
}

unsigned csvWholeFileThreads(size_t fileSize)
{
    return csvThreadsFor(fileSize, kBytesPerThread);
}

}  // namespace zr
