// SPDX-License-Identifier: BSD-3-Clause
// zrfile's plumbing: exit statuses, how library texts reach the user, and the input file.
#ifndef ZRFILE_TOOL_SUPPORT_H
#define ZRFILE_TOOL_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace zrfile {

// What a script learns from the exit status.
enum ExitStatus : int {
    kFound = 0,         // found and read
    kAbsent = 1,        // no such section or key (or the key has no value)
    kWrongUse = 2,      // the command line is wrong; nothing was read
    kLibraryError = 3,  // the library raised an error: file, line or conversion
};

// Thrown for a wrong command line; main prints the problem and the usage.
struct UsageError {
    std::string problem;
};

// Thrown when the tool itself cannot go on (no temporary copy of the input); exits with
// kLibraryError, since the file could not be read.
struct ToolFailure {
    std::string problem;
};

// Thrown by the host handler when a library raises an error, after its text was printed.
struct LibraryError {};

// Sends every library text to standard error as the library wrote it, control bytes escaped, and
// turns an error into a LibraryError. Installed once by main.
void installHostHandler();

// While one lives, library texts are not printed: the tool asks the library questions of its own
// to explain a failure it has already shown.
class QuietLibrary {
  public:
    QuietLibrary();
    ~QuietLibrary();
    QuietLibrary(const QuietLibrary &) = delete;
    QuietLibrary &operator=(const QuietLibrary &) = delete;
};

// Whether the library reported a lookup failure (a warning) since the handler was installed.
bool libraryReported();

// Library texts and the tool's own lines go to different streams; flushing standard output before
// each library call keeps them in order when both go to one file.
void flushBeforeLibraryCall();

// The most bytes of a read-once input the tool copies unless --copy-limit says otherwise: more
// than a model's table is likely to hold, less than fills a temporary folder.
constexpr uint64_t kDefaultCopyLimit = uint64_t{1} << 30;

// A new file in the temporary folder that only its owner may read, removed with the object (and
// when a signal stops the tool). path() is empty when it could not be made or filled; nothing is
// left behind then, and error() is the errno of the failure (0 when none was set), or tooLong()
// says the source held more than the limit.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string &bytes);  // holding bytes
    // Holding what source holds to its end, or up to the end of the line of its first NUL byte
    // (a few KiB at most), which both libraries refuse, so that an endless source of them stops
    // at once; at most limit bytes.
    TemporaryFile(FILE *source, uint64_t limit);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const std::string &path() const { return path_; }
    int error() const { return error_; }
    bool tooLong() const { return tooLong_; }

  private:
    template <typename Fill> void make(Fill fill);
    void discard();

    std::string path_;
    int error_ = 0;
    bool tooLong_ = false;
    int removalSlot_ = -1;
};

// The file a command reads. A file that can be read only once ("-" for standard input, a FIFO, a
// device) is read once, into a private temporary copy that the library and the tool's hints both
// read (they take a path, and each opens it); library texts then name it as the user did. A copy
// of more than copyLimit bytes is a ToolFailure.
class InputFile {
  public:
    InputFile(const std::string &argument, uint64_t copyLimit);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    const char *path() const { return path_.c_str(); }  // what the library and the hints open
    const std::string &name() const { return name_; }   // what the user wrote

    // Why the file cannot be opened for reading, the system's reason, or that it is a folder;
    // empty when it can be read.
    std::string whyNotReadable() const;

  private:
    void useCopy(std::unique_ptr<TemporaryFile> copy, const std::string &what, uint64_t limit);

    std::string path_;
    std::string name_;
    std::unique_ptr<TemporaryFile> copy_;
    int openError_ = 0;  // errno when a file to be copied could not be opened
};

// Prints "hint: TEXT" on standard error: the tool's explanation after a library's message.
void printHint(const std::string &text);

// With --json, an error also goes to standard output as one JSON object: its exit status, the
// message (toolText, or else the library's warnings and errors as shown) and the hints printed.
void reportErrorsAsJson(bool on);
bool errorsAsJson();
void printJsonError(int status, const std::string &toolText);

// After a load error: why the file cannot be opened, as a hint, when that is the cause.
void hintWhyNotReadable(const InputFile &file);

}  // namespace zrfile

#endif
