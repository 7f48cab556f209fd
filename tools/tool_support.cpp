// SPDX-License-Identifier: BSD-3-Clause
// zrfile's plumbing: the host handler, the order of the two output streams, standard input.
#include "tool_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZR_ModelicaHost.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zrfile {
namespace {

int quietDepth = 0;
bool reported = false;
std::string hiddenPath;  // a temporary file's path, shown as "-"

std::string withNameShown(std::string text)
{
    if (hiddenPath.empty()) return text;
    for (size_t at = text.find(hiddenPath); at != std::string::npos;
         at = text.find(hiddenPath, at + 1)) {
        text.replace(at, hiddenPath.size(), "-");
    }
    return text;
}

// The host calls this for every message, warning and error; an error must not return.
void onHostText(ZRHostKind kind, const char *text, void *)
{
    if (quietDepth == 0) {
        fputs(withNameShown(text).c_str(), stderr);
        if (kind != ZR_HOST_MESSAGE) reported = true;
    }
    if (kind == ZR_HOST_ERROR) throw LibraryError{};
}

// A new empty file of a unique name in the temporary folder; empty when none could be made.
std::string makeTemporaryFile()
{
#if defined(_WIN32)
    char folder[MAX_PATH + 1];
    char path[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameA(folder, "zrf", 0, path) == 0)
        return {};
    return path;
#else
    const char *folder = getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/zrfile-XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) return {};
    close(descriptor);
    return path;
#endif
}

bool copyStandardInput(const std::string &path)
{
    FILE *copy = fopen(path.c_str(), "wb");
    if (copy == nullptr) return false;
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    char block[1 << 16];
    bool written = true;
    for (size_t read; (read = fread(block, 1, sizeof block, stdin)) > 0;) {
        written = written && fwrite(block, 1, read, copy) == read;
    }
    const bool inputFailed = ferror(stdin) != 0;
    return fclose(copy) == 0 && written && !inputFailed;
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string &bytes) : path_(makeTemporaryFile())
{
    if (path_.empty() || writeFile(path_, bytes)) return;
    remove(path_.c_str());
    path_.clear();
}

TemporaryFile::~TemporaryFile()
{
    if (!path_.empty()) remove(path_.c_str());
}

void installHostHandler() { ZRHost_setHandler(onHostText, nullptr); }

QuietLibrary::QuietLibrary() { ++quietDepth; }
QuietLibrary::~QuietLibrary() { --quietDepth; }

bool libraryReported() { return reported; }

void flushBeforeLibraryCall() { fflush(stdout); }

InputFile::InputFile(const std::string &argument) : path_(argument), name_(argument)
{
    if (argument != "-") return;
    path_ = makeTemporaryFile();
    if (path_.empty()) throw ToolFailure{"cannot make a temporary file for standard input"};
    if (!copyStandardInput(path_)) {
        remove(path_.c_str());
        throw ToolFailure{"cannot copy standard input to a temporary file"};
    }
    temporary_ = true;
    hiddenPath = path_;
}

InputFile::~InputFile()
{
    if (!temporary_) return;
    remove(path_.c_str());
    hiddenPath.clear();
}

void printHint(const std::string &text) { fprintf(stderr, "hint: %s\n", text.c_str()); }

}  // namespace zrfile
