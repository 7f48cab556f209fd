// SPDX-License-Identifier: BSD-3-Clause
// Private header: the two errors a found value raises whatever the handle's severity, which the
// one-call reads raise too, after releasing their document. Both name the value, so the caller
// passes a text that is still alive.
#ifndef ZR_INI_HANDLE_QUERIES_H
#define ZR_INI_HANDLE_QUERIES_H

namespace zr {

// The strict error: the conversion of value to typeName ("double", "int") stopped before its end.
[[noreturn]] void iniHandleQueriesRaiseNotConverted(const char *typeName, const char *value,
                                                    const char *section, const char *fileName);

// The Boolean error: a value that is there but says neither true nor false.
[[noreturn]] void iniHandleQueriesRaiseNotBoolean(const char *value, const char *key,
                                                  const char *section, const char *fileName);

}  // namespace zr

#endif
