// SPDX-License-Identifier: BSD-3-Clause
// zrfile's text forms: reals, quoted text, JSON, and the names nearest a misspelt one.
#ifndef ZRFILE_TEXT_FORMS_H
#define ZRFILE_TEXT_FORMS_H

#include <string>
#include <vector>

namespace zrfile {

// The shortest text that reads back to the same double ("0.92", "1e+22", "-0", "inf").
std::string formatReal(double value);

// text in double quotes, with control bytes, '"', '\' and a leading UTF-8 byte order mark
// escaped, so that tabs, carriage returns and invisible bytes show.
std::string quoted(const std::string &text);

// A JSON string literal of text; bytes of 0x80 and above pass through.
std::string jsonString(const std::string &text);

// A JSON number for a real; null for infinities and not-a-number, which JSON cannot write.
std::string jsonReal(double value);

// Up to count of names, nearest to wanted first (edit distance, then the names' order).
std::vector<std::string> nearestNames(const std::string &wanted,
                                      const std::vector<std::string> &names, size_t count);

// The names quoted and separated by ", ".
std::string quotedList(const std::vector<std::string> &names);

}  // namespace zrfile

#endif
