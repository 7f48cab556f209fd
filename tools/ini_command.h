// SPDX-License-Identifier: BSD-3-Clause
// zrfile ini: the listing of an INI file, and the value a model gets for one key.
#ifndef ZRFILE_INI_COMMAND_H
#define ZRFILE_INI_COMMAND_H

namespace zrfile {

// Runs "zrfile ini ..." with the arguments after "ini"; returns the exit status.
int runIniCommand(int count, char **arguments);

}  // namespace zrfile

#endif
