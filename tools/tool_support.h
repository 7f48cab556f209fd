// SPDX-License-Identifier: BSD-3-Clause
// zrfile's plumbing: exit statuses, how library texts reach the user, and the input file.
#ifndef ZRFILE_TOOL_SUPPORT_H
#define ZRFILE_TOOL_SUPPORT_H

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

// Thrown when the tool itself cannot go on (no temporary file for standard input); exits with
// kLibraryError, since the file could not be read.
struct ToolFailure {
    std::string problem;
};

// Thrown by the host handler when a library raises an error, after its text was printed.
struct LibraryError {};

// Sends every library text to standard error as the library wrote it, and turns an error into a
// LibraryError. Installed once by main.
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

// A file of the given bytes in the temporary folder, removed with the object. path() is empty
// when the file could not be written.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string &bytes);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

// The file a command reads. "-" is standard input, copied to a temporary file that the libraries
// read like any other (they take a path) and that is removed at the end; their texts then name
// it "-" as the user did.
class InputFile {
  public:
    explicit InputFile(const std::string &argument);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    const char *path() const { return path_.c_str(); }  // what the libraries open
    const std::string &name() const { return name_; }   // what the user wrote

  private:
    std::string path_;
    std::string name_;
    bool temporary_ = false;
};

// Prints "hint: TEXT" on standard error: the tool's explanation after a library's message.
void printHint(const std::string &text);

}  // namespace zrfile

#endif
