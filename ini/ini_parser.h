// Private header: the INI line dialect, read line by line into a receiver.
#ifndef ZR_INI_PARSER_H
#define ZR_INI_PARSER_H

namespace zr {

// A line reader with the contract of fgets: stores at most size - 1 bytes, stops after a newline
// (which it keeps), ends the text with a NUL, and returns none once input has ended before any byte.
using IniLineReader = char *(*)(char *buffer, int size, void *stream);

// Receives one key with its section and value (none for a key without separator); the strings are
// valid only during the call. Returns nonzero when it stored them, 0 to stop the parse.
using IniReceiver = int (*)(void *target, const char *section, const char *key, const char *value);

// parseIniStream's result when the line buffer cannot be allocated or grown.
constexpr int kIniNoLineBuffer = -2;

// Reads stream to its end, handing every key to receiver(target, ...). Returns 0 when input ended
// without error, kIniNoLineBuffer, or the number (from 1) of the first line in error: a header
// without ']', a line of 511 or more bytes before its newline, or a line the receiver refused.
// Nothing is read after a line in error.
int parseIniStream(IniLineReader readLine, void *stream, IniReceiver receiver, void *target);

}  // namespace zr

#endif
