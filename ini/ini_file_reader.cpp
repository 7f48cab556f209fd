// SPDX-License-Identifier: BSD-3-Clause
// Reading an INI file for the parser: in blocks, each line copied out as fgets would store it; NUL
// bytes and the line limit are found on the way.
#include "ini_file_reader.h"

#include <cstdlib>
#include <cstring>

namespace zr {

namespace {

// Reads the next block; false at the end of input or on a read error.
bool refill(IniFileReader *reader)
{
    reader->next = 0;
    reader->filled = fread(reader->block, 1, reader->blockSize, reader->stream);
    return reader->filled > 0;
}

// Whether another byte follows (which stays to be read).
bool moreInput(IniFileReader *reader) { return reader->next < reader->filled || refill(reader); }

// What fgets would store, from the blocks: up to size - 1 bytes, through the first '\n'. Like
// fgets, a read error gives none even after some bytes, and the end of input only before any.
long readFromBlocks(IniFileReader *reader, char *buffer, int size, bool *holdsNul)
{
    const size_t room = static_cast<size_t>(size) - 1;
    size_t stored = 0;
    bool lineEnded = false;
    while (stored < room && !lineEnded) {
        if (reader->next == reader->filled && !refill(reader)) {
            if (ferror(reader->stream) || stored == 0) return -1;
            break;
        }
        const char *from = reader->block + reader->next;
        size_t take = reader->filled - reader->next;
        if (take > room - stored) take = room - stored;
        if (const void *newline = memchr(from, '\n', take)) {
            take = static_cast<size_t>(static_cast<const char *>(newline) - from) + 1;
            lineEnded = true;
        }
        memcpy(buffer + stored, from, take);
        stored += take;
        reader->next += take;
    }
    buffer[stored] = '\0';
    *holdsNul = memchr(buffer, '\0', stored) != nullptr;
    return static_cast<long>(stored);
}

}  // namespace

IniFileReader iniFileReaderFor(FILE *stream, int lineLimit, size_t blockSize)
{
    char *block = static_cast<char *>(malloc(blockSize));
    if (block == nullptr && blockSize > kIniSmallestReadBlock) {
        blockSize = kIniSmallestReadBlock;
        block = static_cast<char *>(malloc(blockSize));
    }
    return {stream, lineLimit, 0, false, 0, block, block != nullptr ? blockSize : 0, 0, 0};
}

char *iniFileReaderReadLine(char *buffer, int size, void *source)
{
    auto *reader = static_cast<IniFileReader *>(source);
    if (reader->stoppedAt != 0 || reader->block == nullptr || size < 1) return nullptr;
    if (!reader->lineStarted) {
        if (reader->lineBeingRead == reader->lineLimit) {
            if (moreInput(reader)) reader->stoppedAt = reader->lineLimit;
            return nullptr;
        }
        ++reader->lineBeingRead;
    }
    bool holdsNul = false;
    const long length = readFromBlocks(reader, buffer, size, &holdsNul);
    if (length < 0) return nullptr;
    if (holdsNul) {
        reader->stoppedAt = reader->lineBeingRead;
        return nullptr;
    }
    reader->lineStarted = length == 0 || buffer[length - 1] != '\n';
    return buffer;
}

int iniFileReaderError(const IniFileReader &reader)
{
    if (reader.stoppedAt != 0) return reader.stoppedAt;
    return ferror(reader.stream) ? reader.lineBeingRead : 0;
}

void iniFileReaderClose(IniFileReader *reader)
{
    free(reader->block);
    reader->block = nullptr;
}

int iniFileReaderParseFile(const char *fileName, int lineLimit, IniReceiver receiver, void *target)
{
    FILE *stream = fopen(fileName, "r");
    if (stream == nullptr) return kIniCannotOpen;
    IniFileReader reader = iniFileReaderFor(stream, lineLimit);
    if (reader.block == nullptr) {
        fclose(stream);
        return kIniNoLineBuffer;  // as the parser says when it has no line buffer
    }
    int result = iniParseStream(iniFileReaderReadLine, &reader, receiver, target);
    // A line that could not be read is an error at that line, so a failing file, a NUL byte or
    // too many lines never load as a shorter file; an earlier error of the parser comes first.
    if (result == 0) result = iniFileReaderError(reader);
    iniFileReaderClose(&reader);
    fclose(stream);
    return result;
}

}  // namespace zr
