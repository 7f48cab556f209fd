// SPDX-License-Identifier: BSD-3-Clause
// Private header: reads an INI file's lines for the parser, with the line numbers its errors need.
#ifndef ZR_INI_FILE_READER_H
#define ZR_INI_FILE_READER_H

#include <climits>
#include <cstddef>
#include <cstdio>

#include "ini_parser.h"

namespace zr {

// The most lines a file may have: the line numbers of errors are ints. Tests give the reader a
// small limit of their own, to reach it without gigabytes of input.
constexpr int kIniLineLimit = INT_MAX;

// Bytes the reader takes from the stream at once, or where memory is short, the parser's line
// buffer's worth.
constexpr size_t kIniReadBlockSize = 64 * 1024;
constexpr size_t kIniSmallestReadBlock = kIniLineBufferSize;

// An open file, and the number of the line the next read belongs to. The file is read in blocks;
// what each read gives is what fgets would store, whatever the block's size.
struct IniFileReader {
    FILE *stream;       // not owned
    int lineLimit;      // the most lines read; a line past it stops the input
    int lineBeingRead;  // 1-based; 0 before the first read
    bool lineStarted;   // the last read stopped inside a line
    int stoppedAt;      // the line at which reading stopped early, or 0
    char *block;  // owned: bytes read ahead; none when not even the smallest block could be had
    size_t blockSize;  // bytes block holds
    size_t next;       // first byte of block not yet handed out
    size_t filled;     // bytes of block read from the stream
};

// A reader for stream, before its first line, of at most lineLimit lines, reading blocks of
// blockSize bytes (at least 1), or of kIniSmallestReadBlock where that many cannot be had. Without
// memory even for that, its block is none and it reads nothing.
IniFileReader iniFileReaderFor(FILE *stream, int lineLimit, size_t blockSize = kIniReadBlockSize);

// The parser's line reader (fgets' contract) over an IniFileReader. It ends the input early, with
// stoppedAt set, at a line that holds a NUL byte (so an endless run of NULs ends at once) and at
// a line past the reader's lineLimit (stoppedAt is then the limit).
char *iniFileReaderReadLine(char *buffer, int size, void *reader);

// The line at which reading failed: stoppedAt, or the line being read when the stream failed, or 0.
int iniFileReaderError(const IniFileReader &reader);

// Frees the block; the stream stays open.
void iniFileReaderClose(IniFileReader *reader);

// iniFileReaderParseFile's result for a file that cannot be opened: the line its message names.
constexpr int kIniCannotOpen = -1;

// The file at fileName opened as text and read to its end through the parser, handing every record
// to receiver(target, ...): how ZR_createINI reads a file (lineLimit kIniLineLimit), and how the
// tool lists one. Returns 0, kIniCannotOpen, kIniNoLineBuffer, or the number of the first line in
// error, whether the parser refused it or it could not be read (a read error, a NUL byte, a line
// past lineLimit).
int iniFileReaderParseFile(const char *fileName, int lineLimit, IniReceiver receiver, void *target);

}  // namespace zr

#endif
