// SPDX-License-Identifier: BSD-3-Clause
// zrfile's text forms: reals, quoted text, JSON, and the names nearest a misspelt one.
#ifndef ZRFILE_TEXT_FORMS_H
#define ZRFILE_TEXT_FORMS_H

#include <string>
#include <vector>

namespace zrfile {

// The shortest text that reads back to the same double ("0.92", "1e+22", "-0", "inf").
std::string formatReal(double value);

// How the tool shows bytes of a file on a terminal: a control character (C0, DEL, and C1 written
// in UTF-8) and each byte that is not part of well-formed UTF-8 becomes an escape of its bytes,
// "\t", "\r" or "\xNN", so that nothing a file holds can drive the terminal; well-formed UTF-8
// passes as it is.

// text in double quotes, escaped as above, with '"', '\' and a leading UTF-8 byte order mark
// escaped too, so that tabs, carriage returns and invisible bytes show.
std::string quoted(const std::string &text);

// Whether the ',' at position of text stands between two digits, as a decimal comma does.
bool isDecimalComma(const std::string &text, size_t position);

// A section or key name in the listing, escaped as above, and '\' as "\\" so that the escapes
// read back to the name's bytes.
std::string shownName(const std::string &text);

// A value written alone (a query's answer), escaped as above; '\' stays, so that a value
// without control bytes (a Windows path) prints as it is.
std::string shownValue(const std::string &text);

// A library's message, escaped as above except its line ends.
std::string shownLibraryText(const std::string &text);

// A JSON string literal of text, valid UTF-8 whatever the bytes: control characters (C0, DEL,
// C1) are written as \u escapes, well-formed UTF-8 passes as it is, and each maximal ill-formed
// subsequence (the longest start of a well-formed sequence, or else one byte) becomes one U+FFFD,
// written "\ufffd", as Unicode recommends and Python's and the browsers' decoders do.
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
