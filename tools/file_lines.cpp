// SPDX-License-Identifier: BSD-3-Clause
// The raw lines of a file as it is written, for showing header lines and the line behind a row.
#include "file_lines.h"

#include <cstdio>
#include <memory>

namespace zrfile {
namespace {

using Stream = std::unique_ptr<FILE, int (*)(FILE *)>;

// Calls visit(number, text) for each line until it returns false.
template <typename Visit> void forEachLine(const char *path, Visit visit)
{
    const Stream stream(fopen(path, "rb"), fclose);
    if (!stream) return;
    std::string line;
    uint64_t number = 1;
    for (int c; (c = getc(stream.get())) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!visit(number++, line)) return;
        line.clear();
    }
    if (!line.empty()) visit(number, line);
}

}  // namespace

std::vector<std::string> readFileLines(const char *path, uint64_t first, uint64_t count)
{
    std::vector<std::string> lines;
    if (count == 0) return lines;
    forEachLine(path, [&](uint64_t number, const std::string &line) {
        if (number >= first) lines.push_back(line);
        return number + 1 < first + count;
    });
    return lines;
}

uint64_t countFileLines(const char *path)
{
    uint64_t count = 0;
    forEachLine(path, [&](uint64_t number, const std::string &) {
        count = number;
        return true;
    });
    return count;
}

}  // namespace zrfile
