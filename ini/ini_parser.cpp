// SPDX-License-Identifier: BSD-3-Clause
// The INI line parser: comments, headers, key lines and continuation lines, one line at a time.
#include "ini_parser.h"

#include <cstdlib>
#include <cstring>

namespace zr {
namespace {

constexpr int kFirstBufferSize = 128;
constexpr int kLargestBufferSize = kIniLineBufferSize;  // so at most 511 bytes of a line are held
constexpr int kDiscardSize = 16;
constexpr size_t kNameSize = 50;  // section names and the previous key: 49 bytes and a NUL

struct ParseState {
    char section[kNameSize];      // current section; empty for the default section
    char previousKey[kNameSize];  // key that an indented line continues; empty for none
    int lineNumber;
    int errorLine;  // 0 while there is no error
};

bool isWhiteSpace(char c) { return iniIsWhiteSpace(c); }

// Cuts stretch at its first inline comment.
void cutInlineComment(char *stretch)
{
    for (size_t position = 0; stretch[position] != '\0'; ++position) {
        if (iniStartsInlineComment(stretch, position)) {
            stretch[position] = '\0';
            return;
        }
    }
}

void stripTrailingWhiteSpace(char *text)
{
    size_t length = strlen(text);
    while (length > 0 && isWhiteSpace(text[length - 1])) text[--length] = '\0';
}

char *skipWhiteSpace(char *text)
{
    while (isWhiteSpace(*text)) ++text;
    return text;
}

// Copies at most kNameSize - 1 bytes of text (up to length) into name.
void copyName(char *name, const char *text, size_t length)
{
    if (length > kNameSize - 1) length = kNameSize - 1;
    memcpy(name, text, length);
    name[length] = '\0';
}

// A held line fills the buffer when the reader stopped for lack of room, not at a newline.
bool fillsBuffer(const char *buffer, size_t length, int size)
{
    return length == static_cast<size_t>(size) - 1 && buffer[length - 1] != '\n';
}

void deliver(ParseState *state, IniReceiver receiver, void *target, const char *key,
             const char *value, IniRecordKind kind)
{
    const IniRecord record{state->section, key, value, state->lineNumber, kind};
    if (receiver(target, record) == 0) state->errorLine = state->lineNumber;
}

void parseHeader(ParseState *state, char *text)
{
    char *stretch = text + 1;
    for (size_t position = 0; stretch[position] != '\0'; ++position) {
        if (stretch[position] == ']') {
            copyName(state->section, stretch, position);
            state->previousKey[0] = '\0';
            return;
        }
        if (iniStartsInlineComment(stretch, position)) break;
    }
    state->errorLine = state->lineNumber;
}

void parseKeyLine(ParseState *state, char *text, IniReceiver receiver, void *target)
{
    size_t position = 0;
    while (text[position] != '\0' && text[position] != '=' && text[position] != ':' &&
           !iniStartsInlineComment(text, position)) {
        ++position;
    }
    if (text[position] != '=' && text[position] != ':') {
        // The tail of an overlong line could hold the separator, so such a key is not passed on.
        if (state->errorLine != 0) return;
        text[position] = '\0';
        stripTrailingWhiteSpace(text);
        deliver(state, receiver, target, text, nullptr, IniRecordKind::keyWithoutSeparator);
        return;
    }
    char *value = text + position + 1;
    text[position] = '\0';
    stripTrailingWhiteSpace(text);
    cutInlineComment(value);
    value = skipWhiteSpace(value);
    stripTrailingWhiteSpace(value);
    copyName(state->previousKey, text, strlen(text));
    deliver(state, receiver, target, text, value, IniRecordKind::keyLine);
}

// Classifies one held line (lineStart: where the line begins, after a byte order mark).
void parseLine(ParseState *state, char *lineStart, IniReceiver receiver, void *target)
{
    char *text = skipWhiteSpace(lineStart);
    stripTrailingWhiteSpace(text);
    if (text[0] == '\0' || strchr(";#!$", text[0]) != nullptr) return;
    if (state->previousKey[0] != '\0' && text != lineStart) {
        cutInlineComment(text);
        stripTrailingWhiteSpace(text);
        deliver(state, receiver, target, state->previousKey, text, IniRecordKind::continuation);
        return;
    }
    if (text[0] == '[') {
        parseHeader(state, text);
        return;
    }
    parseKeyLine(state, text, receiver, target);
}

// Reads the rest of an overlong line into a small buffer. Returns whether there was any.
bool discardRestOfLine(IniLineReader readLine, void *stream)
{
    char discard[kDiscardSize];
    bool readAny = false;
    while (readLine(discard, kDiscardSize, stream) != nullptr) {
        readAny = true;
        const size_t length = strlen(discard);
        if (length > 0 && discard[length - 1] == '\n') break;
    }
    return readAny;
}

}  // namespace

bool iniStartsInlineComment(const char *stretch, size_t position)
{
    return position > 0 && stretch[position] == ';' && isWhiteSpace(stretch[position - 1]);
}

int iniParseStream(IniLineReader readLine, void *stream, IniReceiver receiver, void *target)
{
    int size = kFirstBufferSize;
    char *buffer = static_cast<char *>(malloc(static_cast<size_t>(size)));
    if (buffer == nullptr) return kIniNoLineBuffer;
    ParseState state{};
    while (state.errorLine == 0 && readLine(buffer, size, stream) != nullptr) {
        size_t length = strlen(buffer);
        while (fillsBuffer(buffer, length, size) && size < kLargestBufferSize) {
            const int grownSize = size * 2 < kLargestBufferSize ? size * 2 : kLargestBufferSize;
            char *grown = static_cast<char *>(realloc(buffer, static_cast<size_t>(grownSize)));
            if (grown == nullptr) {
                free(buffer);
                return kIniNoLineBuffer;
            }
            buffer = grown;
            size = grownSize;
            if (readLine(buffer + length, size - static_cast<int>(length), stream) == nullptr)
                break;
            length += strlen(buffer + length);
        }
        ++state.lineNumber;
        // An overlong line is an error, but the bytes held of it are still classified.
        if (fillsBuffer(buffer, length, size) && discardRestOfLine(readLine, stream)) {
            state.errorLine = state.lineNumber;
        }
        const bool byteOrderMark = state.lineNumber == 1 && strncmp(buffer, "\xEF\xBB\xBF", 3) == 0;
        parseLine(&state, byteOrderMark ? buffer + 3 : buffer, receiver, target);
    }
    free(buffer);
    return state.errorLine;
}

}  // namespace zr
