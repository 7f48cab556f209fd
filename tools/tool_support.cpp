// SPDX-License-Identifier: BSD-3-Clause
// zrfile's plumbing: the host handler, the order of the two output streams, the input file and its
// private copy.
#include "tool_support.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ZR_ModelicaHost.h"
#include "text_forms.h"
#include "tool_platform.h"

namespace zrfile {
namespace {

int quietDepth = 0;
bool reported = false;
bool jsonErrors = false;
std::string reportedTexts;  // the library's warnings and errors as shown, for a JSON error
std::vector<std::string> hints;
std::string copyPath;     // the path of a copy of the input, which texts show as
std::string copyShownAs;  // the name the user gave

std::string withNameShown(std::string text)
{
    if (copyPath.empty()) return text;
    for (size_t at = text.find(copyPath); at != std::string::npos;
         at = text.find(copyPath, at + copyShownAs.size())) {
        text.replace(at, copyPath.size(), copyShownAs);
    }
    return text;
}

// The host calls this for every message, warning and error; an error must not return. A text may
// quote a value of the file, whose control bytes must not reach the terminal.
void onHostText(ZRHostKind kind, const char *text, void *)
{
    if (quietDepth == 0) {
        fputs(shownLibraryText(withNameShown(text)).c_str(), stderr);
        if (kind != ZR_HOST_MESSAGE) {
            reported = true;
            reportedTexts += withNameShown(text);
        }
    }
    if (kind == ZR_HOST_ERROR) throw LibraryError{};
}

enum class CopyResult { copied, failed, tooLong };

// Bytes of the first NUL byte's line copied after it, at most: the hints show that line.
constexpr size_t kShownAfterNul = 4096;

// Copies source into target to its end, or up to the end of the line that holds its first NUL
// byte (as far as the block read holds it, and kShownAfterNul bytes), at most limit bytes; failed
// (errno telling why) when reading or writing failed.
CopyResult copyStream(FILE *source, FILE *target, uint64_t limit)
{
    char block[1 << 16];
    uint64_t copied = 0;
    for (size_t read; (read = fread(block, 1, sizeof block, source)) > 0;) {
        const char *nul = static_cast<const char *>(memchr(block, '\0', read));
        if (nul != nullptr) {
            const size_t from = static_cast<size_t>(nul - block);
            const size_t span = read - from < kShownAfterNul ? read - from : kShownAfterNul;
            const auto *newline = static_cast<const char *>(memchr(nul, '\n', span));
            read = newline != nullptr ? static_cast<size_t>(newline - block) + 1 : from + span;
        }
        if (read > limit - copied) return CopyResult::tooLong;
        copied += read;
        if (fwrite(block, 1, read, target) != read) return CopyResult::failed;
        if (nul != nullptr) return CopyResult::copied;
    }
    return ferror(source) == 0 ? CopyResult::copied : CopyResult::failed;
}

// "1 GiB" for a power of two from 1 KiB on, else the bytes.
std::string sizeText(uint64_t bytes)
{
    const char *const units[] = {"KiB", "MiB", "GiB", "TiB"};
    for (int unit = 3; unit >= 0; --unit) {
        const uint64_t size = uint64_t{1} << (10 * (unit + 1));
        if (bytes >= size && bytes % size == 0)
            return std::to_string(bytes / size) + " " + units[unit];
    }
    return std::to_string(bytes) + " bytes";
}

std::string reasonOf(int error) { return error != 0 ? std::string(": ") + strerror(error) : ""; }

}  // namespace

void installHostHandler() { ZRHost_setHandler(onHostText, nullptr); }

QuietLibrary::QuietLibrary() { ++quietDepth; }
QuietLibrary::~QuietLibrary() { --quietDepth; }

bool libraryReported() { return reported; }

void flushBeforeLibraryCall() { fflush(stdout); }

template <typename Fill> void TemporaryFile::make(Fill fill)
{
    errno = 0;
    const NewTemporaryFile file = createPrivateTemporaryFile();
    if (file.stream == nullptr) {
        error_ = errno;
        return;
    }
    path_ = file.path;
    removalSlot_ = holdForRemoval(path_);
    errno = 0;
    const bool filled = fill(file.stream);
    const int fillError = errno;
    const bool closed = fclose(file.stream) == 0;
    if (filled && closed) return;
    error_ = filled ? errno : fillError;
    discard();
}

void TemporaryFile::discard()
{
    if (path_.empty()) return;
    remove(path_.c_str());
    releaseFromRemoval(removalSlot_);
    removalSlot_ = -1;
    path_.clear();
}

TemporaryFile::TemporaryFile(const std::string &bytes)
{
    make([&](FILE *target) {
        return fwrite(bytes.data(), 1, bytes.size(), target) == bytes.size();
    });
}

TemporaryFile::TemporaryFile(FILE *source, uint64_t limit)
{
    make([&](FILE *target) {
        const CopyResult result = copyStream(source, target, limit);
        if (result == CopyResult::tooLong) {
            tooLong_ = true;
            errno = 0;
        }
        return result == CopyResult::copied;
    });
}

TemporaryFile::~TemporaryFile() { discard(); }

InputFile::InputFile(const std::string &argument, uint64_t copyLimit)
    : path_(argument), name_(argument)
{
    if (argument == "-") {
        readStandardInputAsBytes();
        useCopy(std::make_unique<TemporaryFile>(stdin, copyLimit), "standard input", copyLimit);
        return;
    }
    // A regular file is read by the library and then again for hints; a folder's error is the
    // library's to give.
    if (fileKindOf(argument.c_str()) != FileKind::readOnce) return;
    errno = 0;
    FILE *source = fopen(argument.c_str(), "rb");
    if (source == nullptr) {
        openError_ = errno;  // the library cannot open it either; the hint says why
        return;
    }
    auto copy = std::make_unique<TemporaryFile>(source, copyLimit);
    fclose(source);
    useCopy(std::move(copy), quoted(argument), copyLimit);
}

void InputFile::useCopy(std::unique_ptr<TemporaryFile> copy, const std::string &what,
                        uint64_t limit)
{
    if (copy->tooLong()) {
        throw ToolFailure{what + " holds more than " + sizeText(limit) +
                          ", the most the tool copies (--copy-limit raises it)"};
    }
    if (copy->path().empty())
        throw ToolFailure{"cannot copy " + what + " to a temporary file" + reasonOf(copy->error())};
    copy_ = std::move(copy);
    path_ = copy_->path();
    copyPath = path_;
    copyShownAs = name_;
}

InputFile::~InputFile()
{
    if (copy_) copyPath.clear();
}

std::string InputFile::whyNotReadable() const
{
    const std::string cannotOpen = "cannot open " + quoted(name_) + ": ";
    if (openError_ != 0) return cannotOpen + strerror(openError_);
    errno = 0;
    switch (fileKindOf(path_.c_str())) {
    case FileKind::absent: return cannotOpen + strerror(errno != 0 ? errno : ENOENT);
    case FileKind::directory: return quoted(name_) + " is a folder, not a file";
    case FileKind::readOnce: return {};  // it was copied; opening it again would wait for a writer
    case FileKind::regular: break;
    }
    errno = 0;
    FILE *stream = fopen(path_.c_str(), "rb");
    if (stream != nullptr) {
        fclose(stream);
        return {};
    }
    return cannotOpen + strerror(errno != 0 ? errno : EACCES);
}

void printHint(const std::string &text)
{
    fprintf(stderr, "hint: %s\n", text.c_str());
    if (jsonErrors) hints.push_back(text);
}

void reportErrorsAsJson(bool on) { jsonErrors = on; }

bool errorsAsJson() { return jsonErrors; }

void printJsonError(int status, const std::string &toolText)
{
    if (!jsonErrors) return;
    // A library message's own hint lines ("Hint: ...") are hints too, before the tool's.
    std::string message;
    std::vector<std::string> all;
    const std::string texts = toolText.empty() ? reportedTexts : toolText;
    for (size_t from = 0; from < texts.size();) {
        size_t end = texts.find('\n', from);
        if (end == std::string::npos) end = texts.size();
        const std::string line = texts.substr(from, end - from);
        if (line.compare(0, 6, "Hint: ") == 0) {
            const bool period = line.size() > 7 && line.back() == '.';
            all.push_back(line.substr(6, period ? line.size() - 7 : std::string::npos));
        } else {
            message += (message.empty() ? "" : "\n") + line;
        }
        from = end + 1;
    }
    all.insert(all.end(), hints.begin(), hints.end());
    std::string list;
    for (const std::string &hint : all) list += (list.empty() ? "" : ", ") + jsonString(hint);
    fflush(stderr);
    printf("{\n  \"error\": {\n    \"status\": %d,\n    \"message\": %s,\n"
           "    \"hints\": [%s]\n  }\n}\n",
           status, jsonString(message).c_str(), list.c_str());
}

void hintWhyNotReadable(const InputFile &file)
{
    const std::string reason = file.whyNotReadable();
    if (!reason.empty()) printHint(reason);
}

}  // namespace zrfile
