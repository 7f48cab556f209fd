// SPDX-License-Identifier: BSD-3-Clause
// Private header: reads a stream line by line in large blocks, stopping at the first NUL byte.
#ifndef ZR_CSV_LINE_READER_H
#define ZR_CSV_LINE_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace zr {

// Bytes asked from the stream at a time.
constexpr size_t kCsvReadBlockSize = 1 << 18;

// Reading state. A line that lies inside one block is handed out in place; one that spans blocks
// is gathered in the line buffer, which only ever doubles and so stays large after a long line.
struct CsvLineReader {
    FILE *stream;          // not owned; read from, never closed here
    char *block;           // owned, blockSize bytes
    size_t blockSize;      // bytes asked from the stream at a time
    size_t begin;          // first unread byte of block
    size_t end;            // end of the bytes in block
    const char *nul;       // the first NUL byte in block, or none
    bool streamEnded;      // fread delivered nothing more (end of file or read error)
    char *buffer;          // owned line buffer, bufferSize bytes
    size_t bufferSize;     // starts at 64
    size_t maximumLength;  // longest line handed out; a longer one is tooLong
    uint64_t streamRead;   // bytes fread has delivered in all
};

// A line without its '\n'; it holds no NUL byte and is not NUL-terminated. It stays valid until
// the next read or the reader is closed.
struct CsvLineView {
    const char *text;
    size_t length;
};

// nulByte: the next line holds a NUL byte (found as soon as its block is read, so an endless run of
// NULs ends at once); tooLong: it is longer than the reader's maximum length.
enum class CsvReadStatus { line, endOfInput, readError, outOfMemory, nulByte, tooLong };

// Prepares reader for stream, allocating its block and a 64-byte line buffer. Returns false when
// memory ran out; nothing stays allocated then. blockSize must not be 0.
bool csvLineReaderOpen(CsvLineReader *reader, FILE *stream, size_t blockSize, size_t maximumLength);

// Reads the next line: it ends at '\n' or at the end of input, and a '\n' as the last byte of the
// input does not start another line. endOfInput when no byte is left; readError when the stream
// failed (a line cut short by it is not handed out, so a failing file never reads as a shorter
// one); outOfMemory when the line buffer cannot grow; nulByte and tooLong as above. After any
// status but line the reader must only be closed.
CsvReadStatus csvLineReaderNext(CsvLineReader *reader, CsvLineView *line);

// Drops the first length bytes of the input when they are prefix, reading the first block for the
// look; true when it dropped them. Call it before any line is read (prefix fits in a block).
bool csvLineReaderSkipPrefix(CsvLineReader *reader, const char *prefix, size_t length);

// Takes every complete line left in the current block before its first NUL at once, refilling the
// block first when it is used up: lines then views them with their newlines, the last byte being
// a '\n'. False, with nothing taken, when there is no such line or input has ended or failed:
// csvLineReaderNext then reads the next line, whatever its length or content.
bool csvLineReaderTakeLines(CsvLineReader *reader, CsvLineView *lines);

// What the reader has read from the stream beyond the lines it handed out: the bytes left in its
// block (they hold a NUL byte when nul is set) and where in the stream reading would go on.
struct CsvLineReaderRest {
    const char *bytes;      // the block's unread bytes, valid until the next read or close
    size_t size;            // how many
    bool nul;               // whether they hold a NUL byte
    uint64_t streamOffset;  // the stream's bytes after them start here
};

// The rest of reader. Call it between lines, after a status of line.
CsvLineReaderRest csvLineReaderRest(const CsvLineReader *reader);

// Frees the block and the line buffer; the stream stays open. Accepts a reader that failed to open.
void csvLineReaderClose(CsvLineReader *reader);

}  // namespace zr

#endif
