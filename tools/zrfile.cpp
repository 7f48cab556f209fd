// SPDX-License-Identifier: BSD-3-Clause
// zrfile: shows what a model reads from an INI or CSV file, through the libraries' own code.
//
// Library errors reach the tool as a LibraryError thrown by the host handler, after the library
// has released what it held; the tool's own resources are released as the exception unwinds.
#include <cstdio>
#include <cstring>
#include <new>

#include "ZR_ModelicaHost.h"
#include "csv_command.h"
#include "ini_command.h"
#include "table_command.h"
#include "tool_support.h"

namespace {

using namespace zrfile;

// Serves two uses: after a wrong command line it goes to standard error, and for --help it goes to
// standard output with kHelp right behind it. Both print it through fputs, so a percent sign added
// here stays as typed.
const char kUsage[] =
    "usage: zrfile ini FILE [--json]\n"
    "       zrfile ini FILE SECTION KEY [--real | --int | --string | --boolean] [--no-strict]\n"
    "                       [--json]\n"
    "       zrfile csv FILE [-d C] [-q C] [-H N] [-n N | --block ROW COLUMN ROWS COLUMNS]\n"
    "                       [--json]\n"
    "       zrfile table FILE [--kind time|1d|2d] [--columns N,... | --column-names NAME,...]\n"
    "                         [-s SMOOTHNESS] [-e EXTRAPOLATION] [-E TIME_EVENTS] [-H N] [-d C]\n"
    "                         [--time-scale S] [--shift-time T] [--start-time T]\n"
    "                         [--at X... [--derivatives]] [--plot FILE.svg] [--json]\n"
    "       zrfile --help | --version\n";

// Opens with a blank line because it is printed straight after kUsage. The defaults and statuses
// named here are plain text, tied to nothing the compiler checks: "1 GiB" has to follow
// kDefaultCopyLimit (1 << 30 bytes), and the table at the end has to follow ExitStatus.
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
    "  zrfile ini FILE SECTION KEY     the value a model gets for KEY in SECTION ('' is the\n"
    "                                  default section), as a string unless asked for\n"
    "      -r, --real | -i, --int | -s, --string | -B, --boolean\n"
    "                                  the query to run (a Boolean: true, 1, yes, on, false, 0,\n"
    "                                  no, off)\n"
    "      -N, --no-strict             take the number at the start of the value, as with\n"
    "                                  strict = false; by default (--strict) a number followed\n"
    "                                  by anything else is an error\n"
    "  zrfile csv FILE                 reads every row as a model reading the whole table\n"
    "                                  does, shows the size and the first rows, and stops at\n"
    "                                  the first row that fails\n"
    "      -d, --delimiter C           field delimiter (default ','; 'tab' or '\\t' for a tab)\n"
    "      -q, --quotation C           quotation character (default '\"')\n"
    "      -H, --header-lines N        lines to skip before the table (default 0), shown on\n"
    "                                  standard error\n"
    "      -n, --rows N                rows to show (default 10)\n"
    "      -b, --block ROW COLUMN ROWS COLUMNS\n"
    "                                  only the block of ROWS x COLUMNS values from ROW,\n"
    "                                  COLUMN (counted from 1)\n"
    "  zrfile table FILE               reads FILE as a table block does, through the block's own\n"
    "                                  create: its verdict, every message and hint are the\n"
    "                                  block's; shows the rows, the outputs, the bounds and the\n"
    "                                  number of time events\n"
    "      -k, --kind time|1d|2d       TimeTable, Table1Ds or Table2D (default time)\n"
    "      -c, --columns N,...         the outputs' columns, counted from 1 (default 2)\n"
    "      -C, --column-names NAME,... the outputs' columns by the last header line's names\n"
    "      -s, --smoothness S          linear, akima, constant, fritsch-butland, steffen (or\n"
    "                                  the enumeration's names: LinearSegments, ...)\n"
    "      -e, --extrapolation E       hold, last-two (default), periodic, none\n"
    "      -E, --time-events E         always (default), discontinuities, none\n"
    "      -H, --header-lines N, -d, --delimiter C   as for csv\n"
    "      --time-scale S, --shift-time T, --start-time T\n"
    "                                  the time table's (defaults 1, the start time, 0)\n"
    "      -a, --at X...               each output at the points given (a 2-D table: U1,U2)\n"
    "      -D, --derivatives           with --at: the first and second derivatives too\n"
    "      -p, --plot FILE.svg         the outputs' curves over the rows, a little beyond both\n"
    "                                  ends; a 2-D table as a shaded map\n"
    "  -j, --json                      for every command: the answer as JSON, and an error as\n"
    "                                  a JSON object on standard output (its status, message\n"
    "                                  and hints)\n"
    "\n"
    "Options also take their value after '=' (--header-lines=1, -H1); '--' ends the options.\n"
    "Values and sizes go to standard output, one row a line, reals in the shortest form that\n"
    "reads back exactly (JSON writes null for infinities and not-a-number); the library's\n"
    "messages go to standard error as a model gets them, followed by the tool's hints. Control\n"
    "characters and bytes that are not UTF-8 show as \\t, \\r or \\xNN; JSON is valid UTF-8,\n"
    "with U+FFFD for such bytes.\n"
    "\n"
    "Exit status:\n"
    "  0  found and read\n"
    "  1  absent: no such section or key, or the key has no value\n"
    "  2  wrong use of the command line (an unknown option, a negative count, a delimiter of\n"
    "     more than one character, ...)\n"
    "  3  the library raised an error: the file, a line or a conversion\n";

// Shared ending for each wrong command line, whether run finds it and returns or a command throws
// UsageError. Returning the status lets callers write "return usageError(...)".
int usageError(const std::string &problem)
{
    fprintf(stderr, "zrfile: %s\n", problem.c_str());
    fputs(kUsage, stderr);
    // Does nothing unless --json was seen. The problem is passed as the tool's own text, so the
    // JSON message is this text and not what the library reported.
    printJsonError(kWrongUse, problem);
    return kWrongUse;
}

// Looks for a flag before the real option parsing, without knowing which command is meant. With
// the arguments "ini a.ini -- -j" the loop stops at index 2, so the -j behind it is an operand and
// the answer is false.
bool asks(int count, char **arguments, const char *longName, const char *shortName)
{
    for (int index = 0; index < count && strcmp(arguments[index], "--") != 0; ++index) {
        // Whole arguments are compared, so a short flag joined to other letters is not seen here.
        // With no arguments the loop body never runs.
        if (strcmp(arguments[index], longName) == 0 || strcmp(arguments[index], shortName) == 0)
            return true;
    }
    return false;
}

// Picks the command and returns its exit status. Failures of a command may also leave as
// exceptions, which runReportingFailures turns into statuses, so this is to be called through it.
int run(int count, char **arguments)
{
    // Has to come before arguments[0] is read below; count is 0 when only the program name was
    // given.
    if (count < 1) return usageError("missing command");
    // Asked before the command is looked at, so "zrfile csv --help" prints the help and returns 0
    // even though no FILE is given.
    if (asks(count, arguments, "--help", "-h")) {
        fputs(kUsage, stdout);
        fputs(kHelp, stdout);
        return kFound;
    }
    const std::string command = arguments[0];
    // Unlike --help, this counts only as the first argument.
    if (command == "--version") {
        // The two literals are joined at compile time, so ZR_VERSION must be a string literal.
        puts("zrfile " ZR_VERSION);
        return kFound;
    }
    // Each command gets the arguments after its own name: for "ini a.ini S K" run has count 4 and
    // passes 3, with a.ini first.
    if (command == "ini") return runIniCommand(count - 1, arguments + 1);
    if (command == "csv") return runCsvCommand(count - 1, arguments + 1);
    if (command == "table") return runTableCommand(count - 1, arguments + 1);
    return usageError("unknown command: " + command);
}

// The one place where exceptions become exit statuses. Unwinding ends before a handler runs, so an
// InputFile's temporary copy is already removed by then, while the hints and library texts kept
// for JSON outlive it.
int runReportingFailures(int count, char **arguments)
{
    // Known before the command line is read, so that its faults come as JSON too.
    reportErrorsAsJson(asks(count, arguments, "--json", "-j"));
    try {
        const int status = run(count, arguments);
        // An absent key is a returned status and not an exception, so its JSON error is printed
        // here. The empty text makes printJsonError use the library's reported texts.
        if (status == kAbsent) printJsonError(kAbsent, "");
        return status;
    } catch (const UsageError &error) {
        return usageError(error.problem);
    } catch (const LibraryError &) {
        printJsonError(kLibraryError, "");
        return kLibraryError;  // the library's message is printed already
    } catch (const ToolFailure &failure) {
        // Unlike a LibraryError, a ToolFailure has not been shown to the user yet, so its text is
        // printed here first.
        fprintf(stderr, "zrfile: %s\n", failure.problem.c_str());
        printJsonError(kLibraryError, failure.problem);
        return kLibraryError;
    } catch (const std::bad_alloc &) {
        fputs("zrfile: out of memory\n", stderr);
        printJsonError(kLibraryError, "out of memory");
        return kLibraryError;
    }
}

}  // namespace

// The handler must be in place before a command runs, since it is what turns a library error into
// the LibraryError caught above.
int main(int argc, char **argv)
{
    installHostHandler();
    const int status = runReportingFailures(argc - 1, argv + 1);
    fflush(stdout);
    // Comes after the command has returned and its objects are gone; the texts kept for JSON are
    // the tool's own std::string copies.
    ZRHost_freeStrings();
    return status;
}
