// SPDX-License-Identifier: BSD-3-Clause
// Private header: lets the zrfile tool and the tests see an INI file as the library parses it, each
// record with its line number and the kind of line it came from, which a loaded handle drops once
// its pairs are stored. Built into the zr_ini_inspection archive; the shipped INI library does not
// contain it.
#ifndef ZR_INI_INSPECTION_H
#define ZR_INI_INSPECTION_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ini_record_kind.h"

namespace zr {

struct IniInspectedRecord {
    std::string section;               // empty for the default section
    std::string key;                   // for a continuation, the continued key as remembered
    std::optional<std::string> value;  // none for a key without separator
    int line;                          // in the file, from 1
    IniRecordKind kind;                // what kind of line it came from
};

struct IniInspection {
    std::vector<IniInspectedRecord> records;  // in file order; those before an error
    int error;  // 0 when the whole file parsed, else the line loading reports (-1: cannot open)
};

// Whether the parser takes c for white space (the same bytes in every locale).
bool iniInspectIsWhiteSpace(char c);

// Whether the parser takes the ';' at position of a value as the start of an inline comment.
bool iniInlineCommentStartsAt(const std::string &value, size_t position);

// Parses the file at fileName with the library's own file reader and parser, so that the records
// and the error line are the ones loading meets. Throws std::bad_alloc when the records cannot be
// kept.
IniInspection iniInspectFile(const char *fileName);

// The most bytes a line may hold before its newline, as the C library's stream hands them over.
int iniInspectLongestLine();

// Whether a query without strict conversion finds a number at the start of value: a real, or with
// integer an integer.
bool iniInspectStartsWithNumber(const std::string &value, bool integer);

}  // namespace zr

#endif
