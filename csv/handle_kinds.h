// SPDX-License-Identifier: BSD-3-Clause
// Private header: the CSV library's one registry holds handles of four kinds, the loaded files of
// ZR_createCSV and the three table objects; a handle of one kind given to a function of another is
// answered as not live, never read as the wrong record.
#ifndef ZR_HANDLE_KINDS_H
#define ZR_HANDLE_KINDS_H

#include "csv_file.h"

namespace zr {

// The loaded file behind handle, or none when it is not live or is a table object.
CsvFile *csvFileFind(const void *handle);

}  // namespace zr

#endif
