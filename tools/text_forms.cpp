// SPDX-License-Identifier: BSD-3-Clause
// zrfile's text forms: reals, quoted text, JSON, and the names nearest a misspelt one.
#include "text_forms.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>

namespace zrfile {
namespace {

// Turns bytes of any kind into text fit for a terminal or for JSON, and ranks names by likeness.
// The escaping functions walk their input with utf8StepAt, which reports a well-formed character
// or a broken piece of at least one byte, so each walk moves forward and ends. escapedText serves
// the four terminal forms, which differ in the flags they pass, while jsonString has escapes of
// its own. nearestNames orders its candidates by editDistance, and quotedList joins names written
// by quoted.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Takes an unsigned byte, so that one above 7F prints as two digits: 0x9B gives "\x9B", four
// characters and the terminator.
std::string hexEscape(unsigned char byte)
{
    char text[5];
    snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// The well-formed UTF-8 sequence at a position, or the maximal ill-formed subsequence there.
struct Utf8Step {
    size_t length;  // bytes of the sequence or of the subsequence, at least 1
    bool wellFormed;
    uint32_t codePoint;  // of a well-formed sequence
};

// The second byte's range after a lead byte, as Unicode's table of well-formed sequences has it
// (no overlong forms, no surrogates, nothing above U+10FFFF); later bytes are 80..BF.
Utf8Step utf8StepAt(const std::string &text, size_t at)
{
    // The caller must keep at below text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, true, lead};
    size_t length = 0;
    uint32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        // E0 followed by less than A0 would spell a code point that fits in two bytes, and ED
        // followed by more than 9F would spell a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, false, 0};
    }
    for (size_t index = 1; index < length; ++index) {
        // The text ends inside the sequence: the bytes E2 82 at the end give a broken piece of
        // length 2.
        if (at + index >= text.size()) return {index, false, 0};
        const auto next = static_cast<unsigned char>(text[at + index]);
        // The byte that does not fit is left out of the length, since it may start a character
        // itself: in E2 41 the piece is E2 alone, and the "A" survives.
        if (next < low || next > high) return {index, false, 0};
        // Each later byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        codePoint = codePoint << 6 | (next & 0x3Fu);
        // Only the second byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return {length, true, codePoint};
}

bool isControl(uint32_t codePoint)
{
    // Tests the decoded code point, not bytes: 9F inside a longer character is harmless, while C2
    // 9F decodes to the control U+009F.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

// Bits to be combined. Tabs, carriage returns and broken bytes are escaped whatever the flags.
enum EscapeFlags : unsigned {
    kEscapeQuotes = 1,     // a quotation mark written after a backslash
    kEscapeBackslash = 2,  // a backslash written twice
    kKeepLineEnds = 4,     // a line end written as it is
};

// from must stand at the start of a character, or its remaining bytes are shown as broken ones.
std::string escapedText(const std::string &text, size_t from, unsigned flags)
{
    std::string shown;
    for (size_t at = from; at < text.size();) {
        const Utf8Step step = utf8StepAt(text, at);
        const char c = text[at];
        if (step.wellFormed && !isControl(step.codePoint)) {
            // Comparing the first byte is enough, because every byte of a longer UTF-8 character
            // is 80 or above.
            if ((c == '"' && (flags & kEscapeQuotes) != 0) ||
                (c == '\\' && (flags & kEscapeBackslash) != 0)) {
                shown += '\\';
            }
            shown.append(text, at, step.length);
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n' && (flags & kKeepLineEnds) != 0) {
            shown += c;
        } else {
            // Covers the other controls, a line end not kept, and broken pieces, byte by byte:
            // U+0085 shows as "\xC2\x85".
            for (size_t index = 0; index < step.length; ++index)
                shown += hexEscape(static_cast<unsigned char>(text[at + index]));
        }
        at += step.length;
    }
    return shown;
}

// Counts single-byte insertions, deletions and replacements, keeping one row of the usual table.
// Swapped letters cost 2, as from "gian" to "gain", and a letter outside ASCII may count more than
// once.
size_t editDistance(const std::string &from, const std::string &to)
{
    std::vector<size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= from.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= to.size(); ++j) {
            // Saved before it is overwritten, as the next column needs it for its diagonal.
            const size_t above = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

}  // namespace

std::string formatReal(double value)
{
    char text[32];
    // to_chars writes no terminator, so the text's end is result.ptr. The longest double takes 24
    // characters, and the locale plays no part.
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string quoted(const std::string &text)
{
    // The mark is a well-formed character and no control, so escapedText would pass it unseen; it
    // is written out here and skipped.
    const bool byteOrderMark = text.compare(0, 3, kByteOrderMark) == 0;
    return std::string("\"") + (byteOrderMark ? "\\xEF\\xBB\\xBF" : "") +
           escapedText(text, byteOrderMark ? 3 : 0, kEscapeQuotes | kEscapeBackslash) + "\"";
}

std::string shownName(const std::string &text) { return escapedText(text, 0, kEscapeBackslash); }

std::string shownValue(const std::string &text) { return escapedText(text, 0, 0); }

std::string shownLibraryText(const std::string &text)
{
    return escapedText(text, 0, kKeepLineEnds);
}

std::string jsonString(const std::string &text)
{
    std::string literal = "\"";
    for (size_t at = 0; at < text.size();) {
        const Utf8Step step = utf8StepAt(text, at);
        const char c = text[at];
        if (!step.wellFormed) {
            literal += "\\ufffd";
        } else if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n";
        } else if (c == '\r') {
            literal += "\\r";
        } else if (c == '\t') {
            literal += "\\t";
        } else if (isControl(step.codePoint)) {
            // Room for the six characters and the terminator; control code points end at 9F, so
            // four digits suffice.
            char escape[7];
            snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(step.codePoint));
            literal += escape;
        } else {
            literal.append(text, at, step.length);
        }
        at += step.length;
    }
    return literal + "\"";
}

std::string jsonReal(double value) { return std::isfinite(value) ? formatReal(value) : "null"; }

std::vector<std::string> nearestNames(const std::string &wanted,
                                      const std::vector<std::string> &names, size_t count)
{
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<size_t> distance(names.size());
    for (size_t index = 0; index < names.size(); ++index)
        distance[index] = editDistance(wanted, names[index]);
    // A stable sort of indices, so names equally far away keep their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return distance[a] < distance[b]; });
    std::vector<std::string> nearest;
    // There is no limit on distance: even unlike names are returned, up to count or until they run
    // out.
    for (size_t index = 0; index < order.size() && index < count; ++index)
        nearest.push_back(names[order[index]]);
    return nearest;
}

std::string quotedList(const std::vector<std::string> &names)
{
    std::string list;
    // A quoted name is never empty, even for an empty name, so an empty list does mean the first
    // one.
    for (const std::string &name : names) list += (list.empty() ? "" : ", ") + quoted(name);
    return list;
}

bool isDecimalComma(const std::string &text, size_t position)
{
    // The bounds are tested before the neighbours are read. Only those two characters count, so
    // both commas of "1,2,3" pass. The casts keep bytes above 7F from reaching isdigit as negative
    // numbers.
    return position > 0 && position + 1 < text.size() && text[position] == ',' &&
           isdigit(static_cast<unsigned char>(text[position - 1])) &&
           isdigit(static_cast<unsigned char>(text[position + 1]));
}

}  // namespace zrfile
