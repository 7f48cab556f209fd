// Private header: the Modelica host utility functions the libraries import.
//
// Declared here from the Modelica standard's signatures. The simulation environment that loads a
// library provides them (ModelicaExternalC); programs without an environment link host/. The error
// functions never return: real hosts leave by longjmp, so callers release everything first.
#ifndef ZR_MODELICA_HOST_H
#define ZR_MODELICA_HOST_H

#include <cstdarg>
#include <cstddef>

#if defined(__GNUC__)
#define ZR_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define ZR_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

extern "C" {

void ModelicaFormatMessage(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);
void ModelicaVFormatMessage(const char *format, va_list args) ZR_PRINTF_FORMAT(1, 0);
void ModelicaVFormatWarning(const char *format, va_list args) ZR_PRINTF_FORMAT(1, 0);
[[noreturn]] void ModelicaError(const char *text);
[[noreturn]] void ModelicaFormatError(const char *format, ...) ZR_PRINTF_FORMAT(1, 2);
[[noreturn]] void ModelicaVFormatError(const char *format, va_list args) ZR_PRINTF_FORMAT(1, 0);
// A writable buffer of length + 1 bytes; never none (the host raises instead).
char *ModelicaAllocateString(size_t length);

}

#endif
