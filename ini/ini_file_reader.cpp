// SPDX-License-Identifier: BSD-3-Clause
// Reading an INI file for the parser: fgets, with NUL bytes and the line limit found on the way.
#include "ini_file_reader.h"

#include <climits>
#include <cstring>

namespace zr {

int iniFileReaderLineLimit = INT_MAX;

namespace {

// How many bytes fgets stored, found from the right: the buffer was filled with newlines first,
// so the last NUL in it is the one fgets wrote after what it read.
size_t bytesStored(const char *buffer, int size)
{
    size_t at = static_cast<size_t>(size);
    while (at > 0 && buffer[at - 1] != '\0') --at;
    return at > 0 ? at - 1 : 0;
}

// Whether another byte follows in stream (which is left as it was).
bool moreInput(FILE *stream)
{
    const int c = getc(stream);
    if (c == EOF) return false;
    ungetc(c, stream);
    return true;
}

}  // namespace

IniFileReader iniFileReaderFor(FILE *stream) { return {stream, 0, false, 0}; }

char *iniFileReaderReadLine(char *buffer, int size, void *source)
{
    auto *reader = static_cast<IniFileReader *>(source);
    if (reader->stoppedAt != 0) return nullptr;
    if (!reader->lineStarted) {
        if (reader->lineBeingRead == iniFileReaderLineLimit) {
            if (moreInput(reader->stream)) reader->stoppedAt = iniFileReaderLineLimit;
            return nullptr;
        }
        ++reader->lineBeingRead;
    }
    // fgets leaves the buffer as it was at the end of input, and a caller may have its string's
    // NUL there: it is put back.
    const char held = buffer[0];
    memset(buffer, '\n', static_cast<size_t>(size));
    char *text = fgets(buffer, size, reader->stream);
    if (text == nullptr) {
        buffer[0] = held;
        return nullptr;
    }
    const size_t length = strlen(text);
    // A NUL before the newline, or before the buffer's end, is the only way for a text to end in
    // neither; only then (or on a last line without newline) is the buffer searched.
    const bool whole =
        (length > 0 && text[length - 1] == '\n') || length == static_cast<size_t>(size) - 1;
    if (!whole && length < bytesStored(buffer, size)) {
        reader->stoppedAt = reader->lineBeingRead;
        return nullptr;
    }
    reader->lineStarted = length == 0 || text[length - 1] != '\n';
    return text;
}

int iniFileReaderError(const IniFileReader &reader)
{
    if (reader.stoppedAt != 0) return reader.stoppedAt;
    return ferror(reader.stream) ? reader.lineBeingRead : 0;
}

}  // namespace zr
