// SPDX-License-Identifier: BSD-3-Clause
// zrfile table: a CSV file read as a table block reads it, through the library's own create, with
// its rows, outputs, bounds and time events, its outputs at chosen points, and a plot.
#ifndef ZRFILE_TABLE_COMMAND_H
#define ZRFILE_TABLE_COMMAND_H

namespace zrfile {

// Runs "zrfile table ..." with the arguments after "table"; returns the exit status.
int runTableCommand(int count, char **arguments);

}  // namespace zrfile

#endif
