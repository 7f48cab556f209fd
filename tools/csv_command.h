// SPDX-License-Identifier: BSD-3-Clause
// zrfile csv: a table checked as a model reads it whole, or one block of it.
#ifndef ZRFILE_CSV_COMMAND_H
#define ZRFILE_CSV_COMMAND_H

namespace zrfile {

// Runs "zrfile csv ..." with the arguments after "csv"; returns the exit status.
int runCsvCommand(int count, char **arguments);

}  // namespace zrfile

#endif
