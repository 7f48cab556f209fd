// SPDX-License-Identifier: BSD-3-Clause
/* ZR_INIFile: reals, integers, strings and Booleans read by key and section from an INI file.
 *
 * ZR_createINI loads the whole file once and returns a handle; the queries answer from memory and
 * ZR_destroyINI releases the handle. Messages and errors go through the Modelica host utility
 * functions (ModelicaFormatError and friends), whose errors do not return. Numbers are read with
 * '.' as the decimal separator whatever the process locale.
 */
#ifndef ZR_INIFILE_H
#define ZR_INIFILE_H

#if defined(_WIN32)
#define ZR_INIFILE_API
#else
#define ZR_INIFILE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Loads fileName. verbose 1 prints a loading notice. severity chooses how lookup failures of this
 * handle are reported: 1 silent, 2 message, 4 error, anything else warning. A file that cannot be
 * opened or read, a bad line and lack of memory raise an error instead of returning. */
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
 * (with the texts a handle of severity 4 reports) and, with strict 1, a value that does not
 * convert in full. The string belongs to the host (ModelicaAllocateString). */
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
