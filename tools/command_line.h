// SPDX-License-Identifier: BSD-3-Clause
// zrfile's command line: a command's options through getopt_long ("--name value", "--name=value",
// "-n value", "-nvalue", "--" ending the options, options and plain arguments in any order), and
// the conversions of option values.
#ifndef ZRFILE_COMMAND_LINE_H
#define ZRFILE_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <vector>

namespace zrfile {

// One option a command takes: its long name, its short letter (0: none) and whether a value
// follows it.
struct OptionDefinition {
    const char *name;
    char letter;
    bool takesValue;
};

// An option met on the command line: which definition (its position in the list) and its value.
struct GivenOption {
    size_t index;
    std::string name;  // as the user wrote it: "--rows" or "-n"
    std::string value;
    bool inlineValue;  // written "--rows=N" or "-nN"
};

// Hands out a command's options in order, then its plain arguments. Wrong use throws UsageError
// (an unknown option, a value missing or given to a flag).
class CommandLine {
  public:
    CommandLine(int count, char **arguments, std::vector<OptionDefinition> definitions);
    ~CommandLine();
    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    // The next option; false when none is left, the plain arguments being then known.
    bool next(GivenOption *option);

    // The arguments after an option's value that belong to it too, as --block ROW COLUMN ROWS
    // COLUMNS takes them: count more, none written after '='.
    std::vector<std::string> moreValues(const GivenOption &option, size_t count);

    // The arguments after an option's value that read as reals (or as two joined by ','), as
    // --at X... takes them.
    std::vector<std::string> realsAfter();

    // The plain arguments ("-" among them), in order; after next() returned false.
    const std::vector<std::string> &plain() const { return plain_; }

  private:
    std::vector<std::string> storage_;
    std::vector<char *> arguments_;
    std::vector<OptionDefinition> definitions_;
    std::string shortOptions_;
    std::vector<std::string> plain_;
    bool ended_ = false;
};

// Whole-text conversions of option values; each throws UsageError naming the option.
int parseInt(const std::string &text, const std::string &option);
// A count (0 or more): "--header-lines -1" is wrong use.
int parseNonNegativeInt(const std::string &text, const std::string &option);
size_t parseCount(const std::string &text, const std::string &option);
double parseReal(const std::string &text, const std::string &option);
// A count of bytes, with an optional unit K, M or G (KiB, MiB, GiB): "64M".
uint64_t parseByteCount(const std::string &text, const std::string &option);
// A delimiter or quotation of one character ("tab" and "\t" stand for a tab where tabAllowed).
std::string parseCharacter(const std::string &text, const std::string &option, bool tabAllowed);

}  // namespace zrfile

#endif
