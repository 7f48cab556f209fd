// SPDX-License-Identifier: BSD-3-Clause
// zrfile: shows what a model reads from an INI or CSV file, through the libraries' own code.
//
// Library errors reach the tool as a LibraryError thrown by the host handler, after the library
// has released what it held; the tool's own resources are released as the exception unwinds.
#include <cstdio>
#include <cstring>
#include <new>

#include "ZR_ModelicaHost.h"
#include "command_line.h"
#include "csv_command.h"
#include "ini_command.h"
#include "tool_support.h"

namespace {

using namespace zrfile;

const char kUsage[] =
    "usage: zrfile ini FILE [--json]\n"
    "       zrfile ini FILE SECTION KEY [--real | --int | --string] [--no-strict]\n"
    "       zrfile csv FILE [--delimiter C] [--quotation C] [--header-lines N]\n"
    "                       [--rows N | --block ROW COLUMN ROWS COLUMNS] [--json]\n"
    "       zrfile --help | --version\n";

const char kHelp[] =
    "\n"
    "Shows what a Modelica model reads from a file through ZR_INIFile and ZR_CSVFile, with the\n"
    "package's defaults. FILE '-' is standard input (messages name it '-'); it, a FIFO or a\n"
    "device is read once, into a private temporary copy removed at the end. The copy stops\n"
    "after the line of the first NUL byte, which both libraries refuse, and holds at most\n"
    "1 GiB:\n"
    "      --copy-limit BYTES          the most bytes copied (64M, 4G); more is an error\n"
    "\n"
    "  zrfile ini FILE                 every section and key in file order, with line numbers,\n"
    "                                  marking keys without value, continuation lines, repeated\n"
    "                                  keys and, for those, the line queries read\n"
    "      --json                      the same as JSON: sections, keys, values, lines, kinds\n"
    "  zrfile ini FILE SECTION KEY     the value a model gets for KEY in SECTION ('' is the\n"
    "                                  default section), as a string unless asked for\n"
    "      --real | --int | --string   the query to run\n"
    "      --no-strict                 take the number at the start of the value, as with\n"
    "                                  strict = false; by default (--strict) a number followed\n"
    "                                  by anything else is an error\n"
    "  zrfile csv FILE                 reads every row as a model reading the whole table\n"
    "                                  does, shows the size and the first rows, and stops at\n"
    "                                  the first row that fails\n"
    "      --delimiter C               field delimiter (default ','; 'tab' or '\\t' for a tab)\n"
    "      --quotation C               quotation character (default '\"')\n"
    "      --header-lines N            lines to skip before the table (default 0), shown on\n"
    "                                  standard error\n"
    "      --rows N                    rows to show (default 10)\n"
    "      --block ROW COLUMN ROWS COLUMNS\n"
    "                                  only the block of ROWS x COLUMNS values from ROW,\n"
    "                                  COLUMN (counted from 1)\n"
    "      --json                      the size and the values (all rows, or the block) as JSON\n"
    "\n"
    "Options also take their value after '=' (--header-lines=1). Values and sizes go to\n"
    "standard output, one row a line, reals in the shortest form that reads back exactly (JSON\n"
    "writes null for infinities and not-a-number); the library's messages go to standard error\n"
    "as a model gets them, followed by the tool's hints. Control characters and bytes that are\n"
    "not UTF-8 show as \\t, \\r or \\xNN; JSON is valid UTF-8, with U+FFFD for such bytes.\n"
    "\n"
    "Exit status:\n"
    "  0  found and read\n"
    "  1  absent: no such section or key, or the key has no value\n"
    "  2  wrong use of the command line\n"
    "  3  the library raised an error: the file, a line or a conversion\n";

int usageError(const std::string &problem)
{
    fprintf(stderr, "zrfile: %s\n", problem.c_str());
    fputs(kUsage, stderr);
    return kWrongUse;
}

bool asksForHelp(int count, char **arguments)
{
    for (int index = 0; index < count && strcmp(arguments[index], "--") != 0; ++index) {
        if (strcmp(arguments[index], "--help") == 0 || strcmp(arguments[index], "-h") == 0)
            return true;
    }
    return false;
}

int run(int count, char **arguments)
{
    if (count < 1) return usageError("missing command");
    if (asksForHelp(count, arguments)) {
        fputs(kUsage, stdout);
        fputs(kHelp, stdout);
        return kFound;
    }
    const std::string command = arguments[0];
    CommandLine rest(count - 1, arguments + 1);
    if (command == "--version") {
        puts("zrfile " ZR_VERSION);
        return kFound;
    }
    if (command == "ini") return runIniCommand(&rest);
    if (command == "csv") return runCsvCommand(&rest);
    return usageError("unknown command: " + command);
}

int runReportingFailures(int count, char **arguments)
{
    try {
        return run(count, arguments);
    } catch (const UsageError &error) {
        return usageError(error.problem);
    } catch (const LibraryError &) {
        return kLibraryError;  // the library's message is printed already
    } catch (const ToolFailure &failure) {
        fprintf(stderr, "zrfile: %s\n", failure.problem.c_str());
        return kLibraryError;
    } catch (const std::bad_alloc &) {
        fputs("zrfile: out of memory\n", stderr);
        return kLibraryError;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    installHostHandler();
    const int status = runReportingFailures(argc - 1, argv + 1);
    fflush(stdout);
    ZRHost_freeStrings();
    return status;
}
