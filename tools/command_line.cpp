// SPDX-License-Identifier: BSD-3-Clause
// zrfile's command line through getopt_long, with its own messages (opterr off).
#include "command_line.h"

#include <getopt.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tool_support.h"

namespace zrfile {

namespace {

// Feeds a command's words to getopt_long, hands its options out one at a time and converts their
// values from text. The constructor copies the words and restarts getopt's scan, next() advances
// it, and moreValues() and realsAfter() take further words by moving the same optind, so they
// belong right after the next() that gave the option. Plain arguments are gathered when next()
// first returns false. The scan's position lives in getopt's globals, so two CommandLine objects
// cannot be used in turns. Wrong input leaves as a UsageError.
std::vector<option> longOptions(const std::vector<OptionDefinition> &definitions)
{
    std::vector<option> options;
    for (size_t i = 0; i < definitions.size(); ++i) {
        // Codes from 256 up cannot collide with a letter, and subtracting 256 gives back the
        // position: the fourth definition gets 259.
        options.push_back({definitions[i].name,
                           definitions[i].takesValue ? required_argument : no_argument, nullptr,
                           static_cast<int>(256 + i)});
    }
    // getopt_long finds the end of the list by this all-zero entry.
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

bool readsAsReal(const char *text)
{
    char *end = nullptr;
    strtod(text, &end);
    // strtod stops at the first character it cannot use, so "1.5x" fails on the 'x'. Empty text
    // also ends at its NUL and needs its own test.
    return *text != '\0' && *end == '\0';
}

// A real, or two joined by ',' (a point of a 2-D table).
bool readsAsPoint(const char *text)
{
    if (readsAsReal(text)) return true;
    const char *comma = strchr(text, ',');
    // "1,2" splits into "1" and "2"; "1,2,3" fails because "2,3" is not a real.
    return comma != nullptr && readsAsReal(std::string(text, comma).c_str()) &&
           readsAsReal(comma + 1);
}

}  // namespace

CommandLine::CommandLine(int count, char **arguments, std::vector<OptionDefinition> definitions)
    : definitions_(std::move(definitions))
{
    // getopt_long looks at argv from its second element and may reorder it: a copy of our own.
    storage_.push_back("zrfile");
    for (int i = 0; i < count; ++i) storage_.push_back(arguments[i]);
    // The pointers are taken only once storage_ is complete: a later push_back could move the
    // strings and leave them dangling.
    for (std::string &text : storage_) arguments_.push_back(text.data());
    arguments_.push_back(nullptr);
    shortOptions_ = ":";  // ':' for a missing value, '?' for an unknown option
    for (const OptionDefinition &definition : definitions_) {
        // An option without a letter is reachable by its long name alone.
        if (definition.letter == 0) continue;
        shortOptions_ += definition.letter;
        if (definition.takesValue) shortOptions_ += ':';
    }
    // With glibc, 0 rather than 1 also resets the hidden position inside a group of short options.
    optind = 0;  // a fresh scan
    opterr = 0;
}

// Whoever uses getopt next starts afresh, even when an exception ended this scan midway.
CommandLine::~CommandLine() { optind = 0; }

bool CommandLine::next(GivenOption *given)
{
    // A call after the end must not gather the plain arguments a second time.
    if (ended_) return false;
    const std::vector<option> options = longOptions(definitions_);
    const int argc = static_cast<int>(arguments_.size() - 1);
    optopt = 0;
    const int code =
        getopt_long(argc, arguments_.data(), shortOptions_.c_str(), options.data(), nullptr);
    if (code == -1) {
        ended_ = true;
        for (int i = optind; i < argc; ++i) plain_.push_back(arguments_.data()[i]);
        return false;
    }
    const auto nameOf = [&](int which) {
        if (which >= 256)
            return "--" + std::string(definitions_[static_cast<size_t>(which - 256)].name);
        return "-" + std::string(1, static_cast<char>(which));
    };
    if (code == '?') {
        // A known long option given a value it does not take, as in "--json=1", leaves its own
        // code in optopt.
        if (optopt >= 256) throw UsageError{nameOf(optopt) + " takes no value"};
        if (optopt != 0) throw UsageError{"unknown option: " + nameOf(optopt)};
        // For an unknown long option optopt stays 0, so the name comes from the word just scanned:
        // "--foo=3" is reported as "--foo".
        const std::string written = arguments_.data()[optind - 1];
        throw UsageError{"unknown option: " + written.substr(0, written.find('='))};
    }
    if (code == ':') throw UsageError{"missing value after " + nameOf(optopt)};
    size_t index = 0;
    // A long option's code holds its position; a letter has to be looked up, and getopt_long
    // returns only letters that came from definitions_.
    if (code >= 256) {
        index = static_cast<size_t>(code - 256);
    } else {
        while (index < definitions_.size() && definitions_[index].letter != code) ++index;
    }
    // A value of its own argument is that argument; one written after '=' (or after a short
    // option's letter) lies inside the option's.
    const bool inlineValue = optarg != nullptr && optarg != arguments_.data()[optind - 1];
    *given = {index, nameOf(code), optarg != nullptr ? optarg : "", inlineValue};
    return true;
}

std::vector<std::string> CommandLine::moreValues(const GivenOption &option, size_t count)
{
    const int argc = static_cast<int>(arguments_.size() - 1);
    // Checked before any word is taken. The option's own value is already consumed, hence count +
    // 1 in the message.
    if (option.inlineValue || argc - optind < static_cast<int>(count)) {
        throw UsageError{option.name + " needs " + std::to_string(count + 1) +
                         " values after it, separated by spaces"};
    }
    std::vector<std::string> values;
    // Moving optind hides these words from getopt_long, so a value such as "-1" is not taken for
    // an option.
    for (size_t i = 0; i < count; ++i) values.push_back(arguments_.data()[optind++]);
    return values;
}

std::vector<std::string> CommandLine::realsAfter()
{
    const int argc = static_cast<int>(arguments_.size() - 1);
    std::vector<std::string> values;
    // Stops at the first word that is not a point and leaves it to next(). "-3" is taken as a
    // number here, and so would be a file named "7".
    while (optind < argc && readsAsPoint(arguments_.data()[optind]))
        values.push_back(arguments_.data()[optind++]);
    return values;
}

int parseInt(const std::string &text, const std::string &option)
{
    char *end = nullptr;
    errno = 0;
    const long value = strtol(text.c_str(), &end, 10);
    // errno catches what overflows a long; the INT limits catch what only a wider long can hold,
    // such as 3000000000.
    if (text.empty() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) {
        throw UsageError{option + " needs an integer, not \"" + text + "\""};
    }
    return static_cast<int>(value);
}

int parseNonNegativeInt(const std::string &text, const std::string &option)
{
    const int value = parseInt(text, option);
    if (value < 0) {
        throw UsageError{option + " needs a count of 0 or more, not " + text +
                         " (a negative count would read to the end of the file)"};
    }
    return value;
}

size_t parseCount(const std::string &text, const std::string &option)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull(text.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the result, so the first character must be a digit;
    // this also refuses "+5" and leading spaces.
    if (text.empty() || !isdigit(static_cast<unsigned char>(text[0])) || *end != '\0' ||
        errno != 0 || value > SIZE_MAX) {
        throw UsageError{option + " needs a count (0 or more), not \"" + text + "\""};
    }
    return static_cast<size_t>(value);
}

double parseReal(const std::string &text, const std::string &option)
{
    // Only the form is checked, not the range: "1e999" passes and becomes infinity.
    if (!readsAsReal(text.c_str())) {
        throw UsageError{option + " needs a number, not \"" + text + "\""};
    }
    return strtod(text.c_str(), nullptr);
}

uint64_t parseByteCount(const std::string &text, const std::string &option)
{
    const std::string units = "KMG";
    const size_t unit = !text.empty() ? units.find(text.back()) : std::string::npos;
    const std::string digits = unit != std::string::npos ? text.substr(0, text.size() - 1) : text;
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull(digits.c_str(), &end, 10);
    // The unit's position gives the shift, 10, 20 or 30 bits: "64M" is 64 << 20 = 67108864.
    const int shift = unit != std::string::npos ? 10 * static_cast<int>(unit + 1) : 0;
    // Comparing with the shifted maximum keeps the final shift from losing high bits. A lone "K"
    // leaves no digits and is refused.
    if (digits.empty() || !isdigit(static_cast<unsigned char>(digits[0])) || *end != '\0' ||
        errno != 0 || value > (UINT64_MAX >> shift)) {
        throw UsageError{option + " needs a count of bytes (64M, 2G), not \"" + text + "\""};
    }
    return static_cast<uint64_t>(value) << shift;
}

std::string parseCharacter(const std::string &text, const std::string &option, bool tabAllowed)
{
    // These spellings are longer than one character, so they are matched before the length test.
    // That test counts bytes, so a non-ASCII character in UTF-8 fails it.
    if (tabAllowed && (text == "tab" || text == "\\t")) return "\t";
    if (text.size() != 1) {
        throw UsageError{option + " needs one character, not \"" + text + "\"" +
                         (tabAllowed ? " ('tab' or '\\t' for a tab)" : "")};
    }
    return text;
}

}  // namespace zrfile
