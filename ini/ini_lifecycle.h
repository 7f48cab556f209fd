// SPDX-License-Identifier: BSD-3-Clause
// Private header: a file loaded into a whole document that no registry holds, for create and for
// the reads that load, query and release in one call.
#ifndef ZR_INI_LIFECYCLE_H
#define ZR_INI_LIFECYCLE_H

#include "ini_document.h"

namespace zr {

// Loads fileName (none reads as "") as ZR_createINI does, up to its registration: the document,
// its key tables, the numeric locale and the report of severity; a file of more than lineLimit
// lines is an error (ZR_createINI and the one-call reads give kIniLineLimit, tests less). Every
// failure releases all it allocated and then raises create's error through the host, so this
// returns only a whole document, which the caller releases with iniDocumentRelease.
IniFile *iniLoad(const char *fileName, int verbose, int severity, int lineLimit);

// ZR_createINI with lineLimit in place of kIniLineLimit: the loaded document, registered.
IniFile *iniCreate(const char *fileName, int verbose, int severity, int lineLimit);

}  // namespace zr

#endif
