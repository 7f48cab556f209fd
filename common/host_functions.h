// SPDX-License-Identifier: BSD-3-Clause
// Private header: the Modelica host utility functions the libraries import.
//
// Declared here from the Modelica standard's signatures. The simulation environment that loads a
// library provides them (ModelicaExternalC); programs without an environment link host/. The error
// functions never return: real hosts leave by longjmp, so callers release everything first. Only
// the files that define exported functions include this header, so that every host call stands
// where a reader of the boundary looks for it.
#ifndef ZR_HOST_FUNCTIONS_H
#define ZR_HOST_FUNCTIONS_H

#include <cstdarg>
#include <cstddef>

#if defined(__GNUC__)
#define ZR_PRINTF_FORMAT(formatIndex, firstArgument)                                               \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define ZR_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

// The fixed text of every out-of-memory error, and the notice that a create with verbose 1 gives
// before it opens the file (one %s, the file name). Macros, so format strings stay literal.
#define ZR_MEMORY_ERROR "Memory allocation error\n"
#define ZR_LOADING_NOTICE "... loading \"%s\"\n"

namespace zr {

// C callers may pass a null string argument (a file name, a key, a section): it reads as the empty
// string, at every exported function alike.
inline const char *orEmpty(const char *text) { return text != nullptr ? text : ""; }

}  // namespace zr

extern "C" {

void ModelicaFormatMessage(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);
void ModelicaVFormatMessage(const char *format, va_list args) ZR_PRINTF_FORMAT(1, 0);
void ModelicaVFormatWarning(const char *format, va_list args) ZR_PRINTF_FORMAT(1, 0);
[[noreturn]] void ModelicaError(const char *text);
[[noreturn]] void ModelicaFormatError(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);
[[noreturn]] void ModelicaVFormatError(const char *format, va_list args) ZR_PRINTF_FORMAT(1, 0);
// A writable buffer of length + 1 bytes; never none (the host raises instead), so callers
// release their own memory before they ask.
char *ModelicaAllocateString(size_t length);
}

#endif
