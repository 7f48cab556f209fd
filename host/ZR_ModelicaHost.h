// SPDX-License-Identifier: BSD-3-Clause
/* ZR_ModelicaHost: a standalone provider of the Modelica host utility functions.
 *
 * Link it into programs that call the ZR_ libraries without a simulation environment. By default a
 * message goes to standard output, a warning to standard error, and an error to standard error
 * before the program ends with status 1. A program may install a handler instead, to capture every
 * text with its kind; an error handler leaves by longjmp or by throwing.
 */
#ifndef ZR_MODELICA_HOST_API_H
#define ZR_MODELICA_HOST_API_H

#include <stdarg.h>
#include <stddef.h>

#if defined(_WIN32)
#define ZR_HOST_API
#else
#define ZR_HOST_API __attribute__((visibility("default")))
#endif

/* Lets the compiler check the arguments of the formatting functions against their format. */
#if defined(__GNUC__)
#define ZR_HOST_PRINTF(formatIndex, firstArgument)                                                 \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define ZR_HOST_PRINTF(formatIndex, firstArgument)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef enum ZRHostKind { ZR_HOST_MESSAGE = 0, ZR_HOST_WARNING = 1, ZR_HOST_ERROR = 2 } ZRHostKind;

/* Receives each formatted text. For ZR_HOST_ERROR it must not return: when it does, the host
 * prints the error and ends the program with status 1, since the caller cannot go on. */
typedef void (*ZRHostHandler)(ZRHostKind kind, const char *text, void *context);

/* Installs handler for every later message, warning and error; none restores the default. It
 * reaches the whole process: the texts of every thread go to the one handler installed last (a
 * handler called from several threads at once must be safe for that). */
ZR_HOST_API void ZRHost_setHandler(ZRHostHandler handler, void *context);

/* Frees every string that ModelicaAllocateString handed out on the calling thread. */
ZR_HOST_API void ZRHost_freeStrings(void);

/* The Modelica standard's utility functions this host provides. */
ZR_HOST_API void ModelicaMessage(const char *text);
ZR_HOST_API void ModelicaFormatMessage(const char *format, ...) ZR_HOST_PRINTF(1, 2);
ZR_HOST_API void ModelicaVFormatMessage(const char *format, va_list args) ZR_HOST_PRINTF(1, 0);
ZR_HOST_API void ModelicaWarning(const char *text);
ZR_HOST_API void ModelicaFormatWarning(const char *format, ...) ZR_HOST_PRINTF(1, 2);
ZR_HOST_API void ModelicaVFormatWarning(const char *format, va_list args) ZR_HOST_PRINTF(1, 0);
ZR_HOST_API void ModelicaError(const char *text);
ZR_HOST_API void ModelicaFormatError(const char *format, ...) ZR_HOST_PRINTF(1, 2);
ZR_HOST_API void ModelicaVFormatError(const char *format, va_list args) ZR_HOST_PRINTF(1, 0);
ZR_HOST_API char *ModelicaAllocateString(size_t length);
ZR_HOST_API char *ModelicaAllocateStringWithErrorReturn(size_t length);

#ifdef __cplusplus
}
#endif

#endif
