// SPDX-License-Identifier: BSD-3-Clause
// Private header: the INI line dialect, read line by line into a receiver.
#ifndef ZR_INI_PARSER_H
#define ZR_INI_PARSER_H

#include <cstddef>

#include "ini_record_kind.h"

namespace zr {

// A line reader with the contract of fgets: stores at most size - 1 bytes, stops after a newline
// (which it keeps), ends the text with a NUL, and returns none once input has ended before any
// byte.
using IniLineReader = char *(*)(char *buffer, int size, void *stream);

// What kind of line a record came from.
// One key the parser found. The strings are valid only during the receiver's call.
struct IniRecord {
    const char *section;  // the current section; empty for the default section
    const char *key;      // for a continuation, the continued key as remembered (49 bytes at most)
    const char *value;    // none for a key without separator
    int lineNumber;       // the line it came from, from 1
    IniRecordKind kind;
};

// The blanks of the "C" locale, written out: isspace follows the process locale, where a code
// page's no-break space (0xA0) may count, and a file must read alike in every process.
constexpr bool iniIsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether the ';' at position of stretch (a value, or what follows a key) starts an inline comment:
// it does after white space, never as the stretch's first character.
bool iniStartsInlineComment(const char *stretch, size_t position);

// Receives one record. Returns nonzero when it stored it, 0 to stop the parse.
using IniReceiver = int (*)(void *target, const IniRecord &record);

// The size of the parser's largest line buffer: every key and value it hands on fits in it with
// its NUL.
constexpr int kIniLineBufferSize = 512;

// iniParseStream's result when the line buffer cannot be allocated or grown.
constexpr int kIniNoLineBuffer = -2;

// Reads stream to its end, handing every key to receiver(target, ...). Returns 0 when input ended
// without error, kIniNoLineBuffer, or the number (from 1) of the first line in error: a header
// without ']', a line of 511 or more bytes before its newline, or a line the receiver refused.
// Nothing is read after a line in error.
int iniParseStream(IniLineReader readLine, void *stream, IniReceiver receiver, void *target);

}  // namespace zr

#endif
