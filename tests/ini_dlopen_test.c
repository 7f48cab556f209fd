// SPDX-License-Identifier: BSD-3-Clause
/* Loads the INI library with dlopen from a program that defines the host functions itself, as a
 * simulation environment does, and reads values through it:
 *   ini_dlopen_test LIBRARY INI_FILE   (INI_FILE holds [model] gain = 2.5, name = pump) */
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The host functions of the library's contract, with the Modelica standard's signatures, and no
 * others: loaded with RTLD_NOW, a library that asked for one more would fail to load. */
void ModelicaFormatMessage(const char *format, ...);
void ModelicaVFormatMessage(const char *format, va_list args);
void ModelicaVFormatWarning(const char *format, va_list args);
void ModelicaVFormatError(const char *format, va_list args);
void ModelicaFormatError(const char *format, ...);
void ModelicaError(const char *text);
char *ModelicaAllocateString(size_t length);

// Counts calls of ModelicaFormatMessage alone; the va_list variant prints without counting. main
// expects exactly one.
static int messages;

void ModelicaFormatMessage(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    ++messages;
}

void ModelicaVFormatMessage(const char *format, va_list args) { vprintf(format, args); }
void ModelicaVFormatWarning(const char *format, va_list args) { vfprintf(stderr, format, args); }

// Does not return, so the error functions that call it never hand control back to the library.
// Exit status 2 tells a host error from the 1 of a failed check.
static void fail(const char *format, va_list args)
{
    fputs("host error: ", stderr);
    vfprintf(stderr, format, args);
    exit(2);
}

void ModelicaVFormatError(const char *format, va_list args) { fail(format, args); }

void ModelicaFormatError(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    fail(format, args);
}

void ModelicaError(const char *text)
{
    fprintf(stderr, "host error: %s", text);
    exit(2);
}

/* Two buffers: a string of the handle and one read in one call are compared side by side. */
static char environmentStrings[2][256];
static int nextString;
char *ModelicaAllocateString(size_t length)
{
    if (length >= sizeof environmentStrings[0]) ModelicaError("string too long\n");
    return environmentStrings[nextString++ % 2];
}

// dlsym returns untyped pointers, so the compiler cannot compare these types with the library's
// functions. A changed signature there must be repeated here by hand.
typedef void *(*CreateFunction)(const char *, int, int);
typedef void (*DestroyFunction)(void *);
typedef double (*DoubleFunction)(void *, const char *, const char *, int, int *);
typedef const char *(*StringFunction)(void *, const char *, const char *, int *);
typedef double (*ReadDoubleFunction)(const char *, const char *, const char *, int);
typedef const char *(*ReadStringFunction)(const char *, const char *, const char *);

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY INI_FILE\n", argv[0]);
        return 2;
    }
    // RTLD_NOW makes a function reference that cannot be resolved fail here, not at its first
    // call.
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    CreateFunction create = (CreateFunction)dlsym(library, "ZR_createINI");
    DestroyFunction destroy = (DestroyFunction)dlsym(library, "ZR_destroyINI");
    DoubleFunction getDouble = (DoubleFunction)dlsym(library, "ZR_getDoubleFromINI");
    StringFunction getString = (StringFunction)dlsym(library, "ZR_getStringFromINI");
    ReadDoubleFunction readDouble = (ReadDoubleFunction)dlsym(library, "ZR_readDoubleFromINI");
    ReadStringFunction readString = (ReadStringFunction)dlsym(library, "ZR_readStringFromINI");
    if (!create || !destroy || !getDouble || !getString || !readDouble || !readString) {
        fprintf(stderr, "missing exported function\n");
        return 1;
    }
    // The 1 asks for the loading notice, the one message that the count below allows.
    void *handle = create(argv[2], 1, 3);
    int gainExists = 0, nameExists = 0;
    const double gain = getDouble(handle, "gain", "model", 1, &gainExists);
    const char *name = getString(handle, "name", "model", &nameExists);
    /* The one-call reads print no loading notice. */
    const double readGain = readDouble(argv[2], "gain", "model", 1);
    const char *readName = readString(argv[2], "name", "model");
    // 2.5 has an exact binary form, so comparing with == is sound. A notice from either one-call
    // read would raise messages to 2 and fail the check.
    const int ok = gainExists == 1 && gain == 2.5 && nameExists == 1 && strcmp(name, "pump") == 0 &&
                   readGain == 2.5 && strcmp(readName, "pump") == 0 && messages == 1;
    // The handle goes first because destroy is code inside the library. Printing name after the
    // unload relies on its text lying in this program's buffers, not in the handle.
    destroy(handle);
    dlclose(library);
    printf("gain %g, name %s: %s\n", gain, name, ok ? "as expected" : "WRONG");
    return ok ? 0 : 1;
}
