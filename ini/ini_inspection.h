// SPDX-License-Identifier: BSD-3-Clause
// Private header for the command-line tool and the tests: the records of an INI file, read by the
// same reader and parser as ZR_createINI, with the line numbers and kinds that a loaded handle does
// not keep. Its functions go into the archive zr_ini_inspection, which the shipped library leaves
// out, so that tools reach the INI library's internals this way only.
#ifndef ZR_INI_INSPECTION_H
#define ZR_INI_INSPECTION_H

#include <optional>
#include <string>
#include <vector>

namespace zr {

// What kind of line a record came from.
enum class IniInspectedKind {
    keyLine,              // a key with '=' or ':' and its value
    continuation,         // an indented line that adds a value to the key before it
    keyWithoutSeparator,  // a key alone, which has no value
};

struct IniInspectedRecord {
    std::string section;               // empty for the default section
    std::string key;                   // for a continuation, the continued key as remembered
    std::optional<std::string> value;  // none for a key without separator
    int line;                          // in the file, from 1
    IniInspectedKind kind;
};

struct IniInspection {
    std::vector<IniInspectedRecord> records;  // in file order; those before an error
    int error;  // 0, or the line ZR_createINI's load error names (-1: the file cannot be opened)
};

// Reads the file at fileName with the library's own reader and parser, as ZR_createINI does.
// Throws std::bad_alloc when the records cannot be kept.
IniInspection iniInspectFile(const char *fileName);

}  // namespace zr

#endif
