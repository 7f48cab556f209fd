// SPDX-License-Identifier: BSD-3-Clause
// zrfile's platform part: what differs between POSIX and Windows for the tool alone (the kinds of
// file, private temporary files and their removal when the tool is stopped, standard input's mode).
#ifndef ZRFILE_TOOL_PLATFORM_H
#define ZRFILE_TOOL_PLATFORM_H

#include <cstdio>
#include <string>

namespace zrfile {

enum class FileKind {
    absent,     // no such file, or it cannot be looked at; errno tells why
    regular,    // a file that can be read again from its start
    directory,  // a folder
    readOnce,   // anything else (a FIFO, a device, a socket): its bytes can be read only once
};

// What path names.
FileKind fileKindOf(const char *path);

// A new file in the temporary folder, created by this call (never one that was there), readable
// and writable by its owner alone, open for writing in binary mode. stream is none, and nothing
// is left behind, when no such file could be made.
struct NewTemporaryFile {
    std::string path;
    FILE *stream;
};
NewTemporaryFile createPrivateTemporaryFile();

// While a path is held here, the files it names are removed when a signal stops the tool (any
// that can be caught: interrupt, termination, a closed output pipe, a timer, a fault...), before
// the signal takes its usual course; a write past the file-size limit fails instead of stopping
// the tool, so that its error path removes the file.
// holdForRemoval returns a slot to give back with release once the file is removed, or -1 when
// every slot is taken (a few files at a time are enough for the tool).
int holdForRemoval(const std::string &path);
void releaseFromRemoval(int slot);

// Standard input reads bytes as they are (Windows opens it in text mode).
void readStandardInputAsBytes();

}  // namespace zrfile

#endif
