// SPDX-License-Identifier: BSD-3-Clause
// zrfile's text forms: reals, quoted text, JSON, and the names nearest a misspelt one.
#include "text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace zrfile {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string hexEscape(unsigned char byte)
{
    char text[5];
    snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

size_t editDistance(const std::string &from, const std::string &to)
{
    std::vector<size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= from.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= to.size(); ++j) {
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
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string quoted(const std::string &text)
{
    std::string shown = "\"";
    size_t position = 0;
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        shown += "\\xEF\\xBB\\xBF";
        position = 3;
    }
    for (; position < text.size(); ++position) {
        const auto byte = static_cast<unsigned char>(text[position]);
        switch (byte) {
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '"': shown += "\\\""; break;
        case '\\': shown += "\\\\"; break;
        default:
            shown += byte < 0x20 || byte == 0x7F ? hexEscape(byte) : std::string(1, text[position]);
        }
    }
    return shown + "\"";
}

std::string jsonString(const std::string &text)
{
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escape[7];
                snprintf(escape, sizeof escape, "\\u%04x", byte);
                literal += escape;
            } else {
                literal += c;
            }
        }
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
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return distance[a] < distance[b]; });
    std::vector<std::string> nearest;
    for (size_t index = 0; index < order.size() && index < count; ++index)
        nearest.push_back(names[order[index]]);
    return nearest;
}

std::string quotedList(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names) list += (list.empty() ? "" : ", ") + quoted(name);
    return list;
}

}  // namespace zrfile
