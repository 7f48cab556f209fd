/* SPDX-License-Identifier: BSD-3-Clause */
/* A stand-in for a simulation tool's ModelicaExternalC, built as the static archive a tool links:
 * messages to standard output, warnings and errors to standard error, an error ends the program
 * with status 3. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

void ModelicaMessage(const char *text);
void ModelicaFormatMessage(const char *format, ...);
void ModelicaVFormatMessage(const char *format, va_list args);
void ModelicaWarning(const char *text);
void ModelicaFormatWarning(const char *format, ...);
void ModelicaVFormatWarning(const char *format, va_list args);
void ModelicaError(const char *text);
void ModelicaFormatError(const char *format, ...);
void ModelicaVFormatError(const char *format, va_list args);
char *ModelicaAllocateString(size_t length);
char *ModelicaAllocateStringWithErrorReturn(size_t length);

void ModelicaMessage(const char *text) { fputs(text, stdout); }
void ModelicaVFormatMessage(const char *format, va_list args) { vprintf(format, args); }
void ModelicaFormatMessage(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatMessage(format, args);
    va_end(args);
}

void ModelicaWarning(const char *text) { fputs(text, stderr); }
void ModelicaVFormatWarning(const char *format, va_list args) { vfprintf(stderr, format, args); }
void ModelicaFormatWarning(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatWarning(format, args);
    va_end(args);
}

void ModelicaError(const char *text)
{
    fprintf(stderr, "error: %s", text);
    exit(3);
}
void ModelicaVFormatError(const char *format, va_list args)
{
    fputs("error: ", stderr);
    vfprintf(stderr, format, args);
    exit(3);
}
void ModelicaFormatError(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatError(format, args);
}

/* Strings live until the program ends, as a tool's do until the end of the step. */
char *ModelicaAllocateStringWithErrorReturn(size_t length) { return malloc(length + 1); }
char *ModelicaAllocateString(size_t length)
{
    char *text = ModelicaAllocateStringWithErrorReturn(length);
    if (text == NULL) ModelicaError("Memory allocation error\n");
    return text;
}
