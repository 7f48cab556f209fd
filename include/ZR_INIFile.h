// SPDX-License-Identifier: BSD-3-Clause
/* ZR_INIFile: reals, integers, strings and Booleans read by key and section from an INI file.
 *
 * ZR_createINI loads the whole file once and returns a handle; the queries answer from memory and
 * ZR_destroyINI releases the handle. Messages and errors go through the Modelica host utility
 * functions (ModelicaFormatError and friends), whose errors do not return. Numbers are read with
 * '.' as the decimal separator whatever the process locale.
 *
 * A handle that is not live (destroyed, never returned by ZR_createINI, or a handle of the CSV
 * library) is answered as a key that is missing, without any report whatever the severity: a
 * query returns 0, 0, "" or 0 with *exist 0, and ZR_destroyINI does nothing.
 *
 * The host functions: in a simulation environment they are the environment's. A program of its
 * own links the standalone host (ZR_ModelicaHost.h), whose ZRHost_setHandler sets one handler for
 * the whole process, every thread, until the next call.
 */
#ifndef ZR_INIFILE_H
#define ZR_INIFILE_H

/* The release these headers belong to: the same as the libraries', the Modelica package's and the
 * Debian package's version. ZRFILE_VERSION_NUMBER compares releases (major * 10000 + minor * 100
 * + patch); before 1.0 a minor release may change the interface. */
#ifndef ZRFILE_VERSION_MAJOR
#define ZRFILE_VERSION_MAJOR 0
#define ZRFILE_VERSION_MINOR 1
#define ZRFILE_VERSION_PATCH 0
#define ZRFILE_VERSION_STRING "0.1.0"
#define ZRFILE_VERSION_NUMBER                                                                      \
    (ZRFILE_VERSION_MAJOR * 10000 + ZRFILE_VERSION_MINOR * 100 + ZRFILE_VERSION_PATCH)
#endif

/* How a handle reports a lookup that finds no section, key or value (ZR_createINI's severity),
 * the positions of the Modelica package's ZRFile.Severity. Any other value reports a warning. */
#define ZR_INI_SEVERITY_SILENT 1
#define ZR_INI_SEVERITY_MESSAGE 2
#define ZR_INI_SEVERITY_WARNING 3
#define ZR_INI_SEVERITY_ERROR 4

#if defined(_WIN32)
#define ZR_INIFILE_API
#else
#define ZR_INIFILE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Loads fileName. verbose 1 prints a loading notice. severity chooses how lookup failures of this
 * handle are reported: ZR_INI_SEVERITY_SILENT (1), _MESSAGE (2), _WARNING (3) or _ERROR (4);
 * anything else is a warning. A file that cannot be opened or read, a bad line and lack of memory
 * raise an error instead of returning. */
ZR_INIFILE_API void *ZR_createINI(const char *fileName, int verbose, int severity);

/* Releases a handle. Does nothing for a handle that is not live (already destroyed, or none).
 * Handles may be used from several threads at once, but a handle must not be destroyed while
 * another thread may still be querying it: the caller orders the destroy after its last query
 * (a simulation environment does). */
ZR_INIFILE_API void ZR_destroyINI(void *handle);

/* The value of key in section ("" is the default section) as a real, an integer or a string.
 * *exist is 1 when a value was delivered, otherwise 0 with the result 0, 0 or "" and a report of
 * the handle's severity. With strict 1 a value that does not convert in full raises an error.
 * A string result belongs to the host (ModelicaAllocateString) or is a constant; free neither. */
ZR_INIFILE_API double ZR_getDoubleFromINI(void *handle, const char *key, const char *section,
                                          int strict, int *exist);
ZR_INIFILE_API int ZR_getIntFromINI(void *handle, const char *key, const char *section, int strict,
                                    int *exist);
ZR_INIFILE_API const char *ZR_getStringFromINI(void *handle, const char *key, const char *section,
                                               int *exist);
/* The value as a Boolean: 1 for true, 1, yes and on, 0 for false, 0, no and off, in lower case;
 * any other value raises an error whatever the severity. Missing values as above, with 0. */
ZR_INIFILE_API int ZR_getBooleanFromINI(void *handle, const char *key, const char *section,
                                        int *exist);

/* The same values read in one call: fileName is loaded (without the notice), queried and released
 * again. Every failure raises an error: those of ZR_createINI, a missing section, key or value
 * (with the texts a handle of ZR_INI_SEVERITY_ERROR reports) and, with strict 1, a value that does
 * not convert in full. The string belongs to the host (ModelicaAllocateString). */
ZR_INIFILE_API double ZR_readDoubleFromINI(const char *fileName, const char *key,
                                           const char *section, int strict);
ZR_INIFILE_API int ZR_readIntFromINI(const char *fileName, const char *key, const char *section,
                                     int strict);
ZR_INIFILE_API const char *ZR_readStringFromINI(const char *fileName, const char *key,
                                                const char *section);
ZR_INIFILE_API int ZR_readBooleanFromINI(const char *fileName, const char *key,
                                         const char *section);

#ifdef __cplusplus
}
#endif

#endif
