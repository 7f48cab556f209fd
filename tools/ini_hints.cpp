// SPDX-License-Identifier: BSD-3-Clause
// Explanations after an INI library error. The library's reader gives the line that stopped
// loading (through ini_inspection.h); the file's raw line shows which of the reader's rules it
// breaks.
#include "ini_hints.h"

#include <cstdint>
#include <vector>

#include "file_lines.h"
#include "ini_inspection.h"
#include "text_forms.h"

namespace zrfile {
namespace {

constexpr size_t kBytesShown = 60;

bool isBlank(char c) { return zr::iniInspectIsWhiteSpace(c); }

// Whether the line opens a section header that has no ']' before its end or before a ';' after
// white space (which starts a comment); *endInComment tells whether a ']' stands in that comment.
bool headerWithoutEnd(const std::string &line, bool *endInComment)
{
    size_t start = line.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    if (start == line.size() || line[start] != '[') return false;
    for (size_t at = start + 1; at < line.size(); ++at) {
        if (line[at] == ']') return false;
        if (zr::iniInlineCommentStartsAt(line, at)) {
            *endInComment = line.find(']', at) != std::string::npos;
            return true;
        }
    }
    *endInComment = false;
    return true;
}

std::string lineWord(int line) { return "line " + std::to_string(line); }

// The line quoted, cut after its first kBytesShown bytes.
std::string shownLine(const std::string &text)
{
    if (text.size() <= kBytesShown) return quoted(text);
    return quoted(text.substr(0, kBytesShown)) + "...";
}

void hintLongLine(int line, const std::string &text)
{
    const bool carriageReturn = !text.empty() && text.back() == '\r';
    const size_t bytes = text.size() - (carriageReturn ? 1 : 0);
    const size_t longest = static_cast<size_t>(zr::iniInspectLongestLine());
    const std::string limit = ", more than the " + std::to_string(longest) + " a line may hold: ";
    if (bytes > longest) {
        printHint(lineWord(line) + " holds " + std::to_string(bytes) +
                  " bytes before its line end" + limit + shownLine(text));
    } else if (carriageReturn && bytes == longest) {
        // Loading failed, so here the C library hands the CR of a CR LF end over as a byte.
        printHint(lineWord(line) + " holds " + std::to_string(bytes) +
                  " bytes and the CR of its CR LF line end, which reading counts: " +
                  std::to_string(bytes + 1) + limit + shownLine(text));
    }
}

}  // namespace

void hintUnreadableLine(const InputFile &file)
{
    const int line = zr::iniInspectFile(file.path()).error;
    if (line <= 0) return;
    const std::vector<std::string> raw = readFileLines(file.path(), static_cast<uint64_t>(line), 1);
    if (raw.empty()) return;
    const std::string &text = raw[0];
    if (text.find('\0') != std::string::npos) {
        printHint(lineWord(line) +
                  " holds a NUL byte (\\x00), which no text file holds, and reading stops at "
                  "that line: " +
                  shownLine(text));
        return;
    }
    hintLongLine(line, text);
    bool endInComment = false;
    if (headerWithoutEnd(text, &endInComment)) {
        printHint(lineWord(line) + " opens a section name with '[' but " +
                  (endInComment ? "its ']' stands in the comment that a ';' after white space "
                                  "starts"
                                : std::string("has no ']' to end it")) +
                  ": " + shownLine(text));
    }
}

bool startsWithNumber(const std::string &value, bool integer)
{
    return zr::iniInspectStartsWithNumber(value, integer);
}

void hintTextValue(const std::string &value)
{
    printHint(quoted(value) + " holds text, with no number at its start: read it with --string; " +
              "a model that reads it as a number with strict = false gets 0");
}

}  // namespace zrfile
