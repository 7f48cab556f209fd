// SPDX-License-Identifier: BSD-3-Clause
// The raw lines of a file as it is written, for showing header lines and the line behind a row.
#ifndef ZRFILE_FILE_LINES_H
#define ZRFILE_FILE_LINES_H

#include <cstdint>
#include <string>
#include <vector>

namespace zrfile {

// Lines first to first + count - 1 (from 1) of the file, each without its '\n'; fewer where the
// file ends, none when it cannot be read.
std::vector<std::string> readFileLines(const char *path, uint64_t first, uint64_t count);

// The number of lines of the file: a last line without '\n' counts, a final '\n' starts none.
uint64_t countFileLines(const char *path);

}  // namespace zrfile

#endif
