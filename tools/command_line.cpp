// SPDX-License-Identifier: BSD-3-Clause
// zrfile's command line: options as "--name value" or "--name=value", plain arguments, and "--".
#include "command_line.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "tool_support.h"

namespace zrfile {

bool CommandLine::atEnd()
{
    if (!optionsEnded_ && index_ < count_ && std::string(arguments_[index_]) == "--") {
        optionsEnded_ = true;
        ++index_;
    }
    return index_ >= count_;
}

Argument CommandLine::next()
{
    const std::string text = arguments_[index_++];
    if (optionsEnded_ || text.size() < 2 || text[0] != '-') return {text, false, std::nullopt};
    if (text[1] != '-') throw UsageError{"unknown option: " + text};
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return {text, true, std::nullopt};
    return {text.substr(0, equals), true, text.substr(equals + 1)};
}

std::string CommandLine::valueOf(const Argument &option)
{
    if (option.inlineValue) return *option.inlineValue;
    if (index_ >= count_) throw UsageError{"missing value after " + option.text};
    return arguments_[index_++];
}

void CommandLine::valuesOf(const Argument &option, std::string *values, int count)
{
    if (option.inlineValue || count_ - index_ < count) {
        throw UsageError{option.text + " needs " + std::to_string(count) +
                         " values after it, separated by spaces"};
    }
    for (int value = 0; value < count; ++value) values[value] = arguments_[index_++];
}

void CommandLine::expectNoValue(const Argument &flag)
{
    if (flag.inlineValue) throw UsageError{flag.text + " takes no value"};
}

int parseInt(const std::string &text, const std::string &option)
{
    char *end = nullptr;
    errno = 0;
    const long value = strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) {
        throw UsageError{option + " needs an integer, not \"" + text + "\""};
    }
    return static_cast<int>(value);
}

size_t parseCount(const std::string &text, const std::string &option)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull(text.c_str(), &end, 10);
    if (text.empty() || !isdigit(static_cast<unsigned char>(text[0])) || *end != '\0' ||
        errno != 0 || value > SIZE_MAX) {
        throw UsageError{option + " needs a count (0 or more), not \"" + text + "\""};
    }
    return static_cast<size_t>(value);
}

uint64_t parseByteCount(const std::string &text, const std::string &option)
{
    const std::string units = "KMG";
    const size_t unit = !text.empty() ? units.find(text.back()) : std::string::npos;
    const std::string digits = unit != std::string::npos ? text.substr(0, text.size() - 1) : text;
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull(digits.c_str(), &end, 10);
    const int shift = unit != std::string::npos ? 10 * static_cast<int>(unit + 1) : 0;
    if (digits.empty() || !isdigit(static_cast<unsigned char>(digits[0])) || *end != '\0' ||
        errno != 0 || value > (UINT64_MAX >> shift)) {
        throw UsageError{option + " needs a count of bytes (64M, 2G), not \"" + text + "\""};
    }
    return static_cast<uint64_t>(value) << shift;
}

}  // namespace zrfile
