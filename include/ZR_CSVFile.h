// SPDX-License-Identifier: BSD-3-Clause
/* ZR_CSVFile: delimited text tables read as matrices of reals.
 *
 * ZR_createCSV loads the lines of a file once (after a number of header lines) and returns a
 * handle; the queries report the table's size and copy any rectangular block of it into the
 * caller's array; ZR_destroyCSV releases the handle. Errors go through the Modelica host utility
 * functions and do not return. Numbers are read with '.' as the decimal separator whatever the
 * process locale.
 */
#ifndef ZR_CSVFILE_H
#define ZR_CSVFILE_H

#include <stddef.h>

#if defined(_WIN32)
#define ZR_CSVFILE_API
#else
#define ZR_CSVFILE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Loads fileName, skipping headerLines lines. delimiter and quotation are strings of exactly one
 * character; a quotation character hides delimiters up to the next one. verbose 1 prints a loading
 * notice. Bad arguments, a file that cannot be opened or read, missing header lines and lack of
 * memory raise an error instead of returning. */
ZR_CSVFILE_API void *ZR_createCSV(const char *fileName, const char *delimiter,
                                  const char *quotation, int headerLines, int verbose);

/* Releases a handle. Does nothing for a handle that is not live (already destroyed, or none).
 * Handles may be used from several threads at once, but a handle must not be destroyed while
 * another thread may still be querying it: the caller orders the destroy after its last query
 * (a simulation environment does). */
ZR_CSVFILE_API void ZR_destroyCSV(void *handle);

/* Writes the number of rows (stored lines) and of columns (fields of the first row); 0 and 0 for a
 * handle that is not live or a table without rows. Either pointer may be null. */
ZR_CSVFILE_API void ZR_getArray2DDimensionsFromCSV(void *handle, int *rows, int *columns);

/* Copies m rows of n reals, starting at row start[0] and column start[1] (both from 1), into
 * values, row after row: values[i * n + j]. An empty field reads as 0. A start below 1, a missing
 * row or column and a field that is not a number raise an error; elements written before it keep
 * their values. */
ZR_CSVFILE_API void ZR_getDoubleArray2DFromCSV(void *handle, const int start[2], double *values,
                                               size_t m, size_t n);

/* The same queries in one call: fileName is loaded as ZR_createCSV loads it (without the notice),
 * queried and released again, with the results and errors of create and query. */
ZR_CSVFILE_API void ZR_readArray2DDimensionsFromCSV(const char *fileName, const char *delimiter,
                                                    const char *quotation, int headerLines,
                                                    int *rows, int *columns);
ZR_CSVFILE_API void ZR_readDoubleArray2DFromCSV(const char *fileName, const char *delimiter,
                                                const char *quotation, int headerLines,
                                                const int start[2], double *values, size_t m,
                                                size_t n);

#ifdef __cplusplus
}
#endif

#endif
