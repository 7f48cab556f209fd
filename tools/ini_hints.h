// SPDX-License-Identifier: BSD-3-Clause
// Explanations after an INI library error: the cause on the line that stopped loading, and a value
// that holds text where a number was asked for.
#ifndef ZRFILE_INI_HINTS_H
#define ZRFILE_INI_HINTS_H

#include <string>

#include "tool_support.h"

namespace zrfile {

// After ZR_createINI failed on a line: what on that line the reader refuses (a NUL byte, a line
// too long, a section header without ']'). Prints nothing for a file that could not be opened.
void hintUnreadableLine(const InputFile &file);

// Whether a query without strict conversion finds a number at the start of value (a real, or with
// integer an integer), as the library reads it.
bool startsWithNumber(const std::string &value, bool integer);

// After a strict query refused a value that no number starts: it holds text.
void hintTextValue(const std::string &value);

}  // namespace zrfile

#endif
