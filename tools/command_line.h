// SPDX-License-Identifier: BSD-3-Clause
// zrfile's command line: options as "--name value" or "--name=value", plain arguments, and "--".
#ifndef ZRFILE_COMMAND_LINE_H
#define ZRFILE_COMMAND_LINE_H

#include <cstdint>
#include <optional>
#include <string>

namespace zrfile {

// One argument: an option, with a value written after '=', or a plain argument ("-" included).
struct Argument {
    std::string text;  // the option's name ("--rows") or the plain text
    bool isOption;
    std::optional<std::string> inlineValue;  // "N" of "--rows=N"
};

// Hands out the arguments after the command, one at a time. Wrong use throws UsageError.
class CommandLine {
  public:
    CommandLine(int count, char **arguments) : count_(count), arguments_(arguments) {}

    // Whether no argument is left; steps over a "--" that ends the options.
    bool atEnd();

    // The next argument (not at the end). After "--" every argument is plain.
    Argument next();

    // The value of option: written after '=', or the next argument.
    std::string valueOf(const Argument &option);

    // The next count arguments as values of option (none may be written after '=').
    void valuesOf(const Argument &option, std::string *values, int count);

    // A flag takes no value.
    static void expectNoValue(const Argument &flag);

  private:
    int count_;
    char **arguments_;
    int index_ = 0;
    bool optionsEnded_ = false;
};

// Whole-text conversions of option values; each throws UsageError naming the option.
int parseInt(const std::string &text, const std::string &option);
size_t parseCount(const std::string &text, const std::string &option);
// A count of bytes, with an optional unit K, M or G (KiB, MiB, GiB): "64M".
uint64_t parseByteCount(const std::string &text, const std::string &option);

}  // namespace zrfile

#endif
