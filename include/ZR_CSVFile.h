// SPDX-License-Identifier: BSD-3-Clause
/* ZR_CSVFile: delimited text tables read as matrices of reals.
 *
 * ZR_createCSV loads the lines of a file once (after a number of header lines) and returns a
 * handle; the queries report the table's size and copy any rectangular block of it into the
 * caller's array; ZR_destroyCSV releases the handle. Errors go through the Modelica host utility
 * functions and do not return. Numbers are read with '.' as the decimal separator whatever the
 * process locale.
 *
 * A handle that is not live of the kind a function takes (destroyed, never returned by its create
 * function, a handle of the INI library, or a handle of this library of another kind, such as a
 * CSV handle passed to a time table function) gets no report: a destroy does nothing, a size is
 * 0 and 0 (ZR_getArray2DDimensionsFromCSV) or bounds of 0 (ZR_getTable2DBounds), a block copies
 * nothing (its start is still checked), a table value, derivative, Tmin, Tmax (scaled or not),
 * Umin or Umax is 0, and ZR_getTimeTableNextEvent gives DBL_MAX.
 *
 * The host functions: in a simulation environment they are the environment's. A program of its
 * own links the standalone host (ZR_ModelicaHost.h), whose ZRHost_setHandler sets one handler for
 * the whole process, every thread, until the next call.
 */
#ifndef ZR_CSVFILE_H
#define ZR_CSVFILE_H

#include <stddef.h>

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

/* The table options, numbered as the Modelica Standard Library's enumerations
 * (Modelica.Blocks.Types.Smoothness, .Extrapolation and .TimeEvents) from 1: a Modelica tool passes
 * those positions. */
#define ZR_SMOOTHNESS_LINEAR_SEGMENTS 1
#define ZR_SMOOTHNESS_CONTINUOUS_DERIVATIVE 2 /* Akima */
#define ZR_SMOOTHNESS_CONSTANT_SEGMENTS 3
#define ZR_SMOOTHNESS_MONOTONE_CONTINUOUS_DERIVATIVE1 4 /* Fritsch-Butland */
#define ZR_SMOOTHNESS_MONOTONE_CONTINUOUS_DERIVATIVE2 5 /* Steffen */
#define ZR_SMOOTHNESS_MODIFIED_CONTINUOUS_DERIVATIVE 6  /* modified Akima; not on a 2-D grid */
#define ZR_EXTRAPOLATION_HOLD_LAST_POINT 1
#define ZR_EXTRAPOLATION_LAST_TWO_POINTS 2
#define ZR_EXTRAPOLATION_PERIODIC 3
#define ZR_EXTRAPOLATION_NO_EXTRAPOLATION 4
#define ZR_TIME_EVENTS_ALWAYS 1
#define ZR_TIME_EVENTS_AT_DISCONTINUITIES 2
#define ZR_TIME_EVENTS_NO_TIME_EVENTS 3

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

/* Tables that drive a model: time tables, 1-D and 2-D tables read once from a CSV file and
 * interpolated as the Modelica Standard Library's CombiTimeTable, CombiTable1Ds and CombiTable2Ds
 * blocks interpolate their table matrix. The integer options are the positions of that library's
 * enumerations (Modelica.Blocks.Types), from 1: smoothness: 1 LinearSegments, 2
 * ContinuousDerivative (Akima), 3 ConstantSegments, 4 MonotoneContinuousDerivative1
 * (Fritsch-Butland), 5 MonotoneContinuousDerivative2 (Steffen), 6 ModifiedContinuousDerivative
 * (modified Akima); 2-D tables take 1, 2 (Akima's surface) and 3, as the reference blocks compute
 * no monotone or modified Akima surface; extrapolation: 1 HoldLastPoint, 2 LastTwoPoints, 3
 * Periodic, 4 NoExtrapolation; timeEvents: 1 Always, 2 AtDiscontinuities, 3 NoTimeEvents. The file
 * is read after headerLines lines with a one-character delimiter and '"' as the quotation; blank
 * lines are skipped, and every row must have as many fields as the first. The first field of each
 * row is its abscissa, which must not decrease (1-D and 2-D: must increase). Only the abscissa and
 * the columns asked for are read as numbers: the other fields may hold any text. A cubic
 * smoothness on fewer than three rows is linear, as in the reference blocks. Every fault of the
 * file or the arguments raises at create, naming the file and the line; a lookup raises only for
 * an output number out of range and for a point outside the table under NoExtrapolation. A
 * message about a field or the fields of a row ends in one hint ("Hint: ...") when the file shows
 * how to mend it: another delimiter, a header line to skip, a decimal comma, a byte order mark, a
 * UTF-16 file. A table may be looked up from several threads at once. */

/* Time table: the first column is time, columns[] (from 1) name the outputs. The table's time
 * is (time - shiftTime) / timeScale; before startTime every output is 0. */
ZR_CSVFILE_API void *ZR_createTimeTable(const char *fileName, const char *delimiter,
                                        int headerLines, const int *columns, int nColumns,
                                        int smoothness, int extrapolation, double startTime,
                                        double shiftTime, double timeScale, int timeEvents,
                                        int verbose);
/* The same, with the columns also by name: when nColumnNames > 0, columnNames[] name the outputs'
 * columns by the fields of the last header line (blanks around a field, then a quotation
 * character at both its ends, are not part of its name), and columns is not read. A name that no
 * field has, a name that two fields have, and names without a header line raise at create; the
 * message of an unknown name lists the header's names, the nearest first.
 * givenName (here, in ZR_createTable1DNamed and in ZR_createTable2D): the name that fileName was
 * resolved from, such as a modelica:// URI that a tool resolved to a file in an FMU's resources;
 * a file that does not open is then reported by both, "Not possible to open file "<givenName>"
 * (looked for at "<fileName>"): <reason>". NULL, or the same text, means fileName itself. */
ZR_CSVFILE_API void *ZR_createTimeTableNamed(const char *fileName, const char *delimiter,
                                             int headerLines, const int *columns, int nColumns,
                                             const char **columnNames, int nColumnNames,
                                             int smoothness, int extrapolation, double startTime,
                                             double shiftTime, double timeScale, int timeEvents,
                                             int verbose, const char *givenName);
ZR_CSVFILE_API void ZR_destroyTimeTable(void *table);
/* The first and last time of the table's first column times timeScale (not shifted). */
ZR_CSVFILE_API double ZR_getTimeTableTmin(void *table);
ZR_CSVFILE_API double ZR_getTimeTableTmax(void *table);
/* The first and last time as the table's first column holds them, not times timeScale: a block's
 * t_minScaled and t_maxScaled, the file's numbers bit for bit (ZR_getTimeTableTmin divided by
 * timeScale may be one unit in the last place off them). */
ZR_CSVFILE_API double ZR_getTimeTableTminScaled(void *table);
ZR_CSVFILE_API double ZR_getTimeTableTmaxScaled(void *table);
/* The next time event after time, in model time; DBL_MAX when none comes. It advances the table's
 * event state: call it from one thread at a time for a table, as a block's when-clause does
 * (at the initial time and whenever time reaches the event it returned). A call at the time of the
 * call before returns the same event; a call at an earlier time starts over. */
ZR_CSVFILE_API double ZR_getTimeTableNextEvent(void *table, double time);
/* Output icol (1..nColumns) at time; nextTimeEvent is the block's variable that holds what
 * ZR_getTimeTableNextEvent returned, preNextTimeEvent its value before the current event
 * (pre(nextTimeEvent)), so that at an event the lookup takes the interval on the right side; an
 * event argument at or past 1e60 counts as none (a block may hold its own infinity there).
 * derTime and der2Time are the derivatives of time (1 and 0 when time is the model's). */
ZR_CSVFILE_API double ZR_getTimeTableValue(void *table, int icol, double time, double nextTimeEvent,
                                           double preNextTimeEvent);
ZR_CSVFILE_API double ZR_getTimeTableDerValue(void *table, int icol, double time,
                                              double nextTimeEvent, double preNextTimeEvent,
                                              double derTime);
ZR_CSVFILE_API double ZR_getTimeTableDer2Value(void *table, int icol, double time,
                                               double nextTimeEvent, double preNextTimeEvent,
                                               double derTime, double der2Time);
/* The same for the outputs 1 to n at once into y[0] to y[n - 1] (n at most the table's outputs),
 * as a block asks for all of them at each step: one call in place of n. */
ZR_CSVFILE_API void ZR_getTimeTableValues(void *table, double time, double nextTimeEvent,
                                          double preNextTimeEvent, double *y, int n);
ZR_CSVFILE_API void ZR_getTimeTableDerValues(void *table, double time, double nextTimeEvent,
                                             double preNextTimeEvent, double derTime, double *y,
                                             int n);
ZR_CSVFILE_API void ZR_getTimeTableDer2Values(void *table, double time, double nextTimeEvent,
                                              double preNextTimeEvent, double derTime,
                                              double der2Time, double *y, int n);

/* 1-D table: the first column is the abscissa u (strictly increasing), columns[] the outputs. */
ZR_CSVFILE_API void *ZR_createTable1D(const char *fileName, const char *delimiter, int headerLines,
                                      const int *columns, int nColumns, int smoothness,
                                      int extrapolation, int verbose);
/* The same, with the columns also by name and the given name, as ZR_createTimeTableNamed takes
 * them. */
ZR_CSVFILE_API void *ZR_createTable1DNamed(const char *fileName, const char *delimiter,
                                           int headerLines, const int *columns, int nColumns,
                                           const char **columnNames, int nColumnNames,
                                           int smoothness, int extrapolation, int verbose,
                                           const char *givenName);
ZR_CSVFILE_API void ZR_destroyTable1D(void *table);
ZR_CSVFILE_API double ZR_getTable1DUmin(void *table);
ZR_CSVFILE_API double ZR_getTable1DUmax(void *table);
ZR_CSVFILE_API double ZR_getTable1DValue(void *table, int icol, double u);
ZR_CSVFILE_API double ZR_getTable1DDerValue(void *table, int icol, double u, double derU);
ZR_CSVFILE_API double ZR_getTable1DDer2Value(void *table, int icol, double u, double derU,
                                             double der2U);
/* The outputs 1 to n at once into y[0] to y[n - 1], as for a time table. */
ZR_CSVFILE_API void ZR_getTable1DValues(void *table, double u, double *y, int n);
ZR_CSVFILE_API void ZR_getTable1DDerValues(void *table, double u, double derU, double *y, int n);
ZR_CSVFILE_API void ZR_getTable1DDer2Values(void *table, double u, double derU, double der2U,
                                            double *y, int n);

/* 2-D table: the file holds the matrix with its first row (from its second field) the u2 axis
 * and its first column (from its second row) the u1 axis, both strictly increasing; the top-left
 * field is not read. */
ZR_CSVFILE_API void *ZR_createTable2D(const char *fileName, const char *delimiter, int headerLines,
                                      int smoothness, int extrapolation, int verbose,
                                      const char *givenName);
ZR_CSVFILE_API void ZR_destroyTable2D(void *table);
ZR_CSVFILE_API void ZR_getTable2DBounds(void *table, double uMin[2], double uMax[2]);
ZR_CSVFILE_API double ZR_getTable2DValue(void *table, double u1, double u2);
ZR_CSVFILE_API double ZR_getTable2DDerValue(void *table, double u1, double u2, double derU1,
                                            double derU2);
ZR_CSVFILE_API double ZR_getTable2DDer2Value(void *table, double u1, double u2, double derU1,
                                             double derU2, double der2U1, double der2U2);

#ifdef __cplusplus
}
#endif

#endif
