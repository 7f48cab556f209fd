// SPDX-License-Identifier: BSD-3-Clause
/* A C program written against the public headers' names alone, as a C developer writes one: the
 * version macros, the INI severities, the table options and what a handle that is not live gets.
 * Built strict C99 against the build's headers and against those of the released packages.
 *   header_names SCRATCH_DIR
 * Writes three small files into SCRATCH_DIR, prints "header names: ... checked" and exits 0, or
 * names each answer that differs from the headers' word and exits 1. */
#include <float.h>
#include <setjmp.h>
#include <stdio.h>
#include <string.h>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "ZR_ModelicaHost.h"

/* Both headers carry the version; a program may include either or both. */
#if ZRFILE_VERSION_NUMBER !=                                                                       \
    ZRFILE_VERSION_MAJOR * 10000 + ZRFILE_VERSION_MINOR * 100 + ZRFILE_VERSION_PATCH
#error "ZRFILE_VERSION_NUMBER does not match its parts"
#endif

static int failures = 0;

static void expect(int holds, const char *what)
{
    if (!holds) {
        printf("header names: %s does not hold\n", what);
        ++failures;
    }
}

/* The kind of the last text the host handed over (-1 for none); an error leaves by longjmp. */
static int lastKind = -1;
static jmp_buf afterError;

static void capture(ZRHostKind kind, const char *text, void *context)
{
    (void)text;
    (void)context;
    lastKind = (int)kind;
    if (kind == ZR_HOST_ERROR) longjmp(afterError, 1);
}

static int writeFile(const char *path, const char *text)
{
    FILE *file = fopen(path, "wb");
    if (file == NULL) return 0;
    fputs(text, file);
    return fclose(file) == 0;
}

/* The kind of report that a lookup of a missing key gives on a handle of severity. */
static int reportOfMissingKey(const char *iniPath, int severity)
{
    void *volatile ini = ZR_createINI(iniPath, 0, severity);
    int exist = 1;
    lastKind = -1;
    if (setjmp(afterError) == 0) (void)ZR_getDoubleFromINI(ini, "missing", "", 0, &exist);
    ZR_destroyINI(ini);
    return lastKind;
}

static void checkSeverities(const char *iniPath)
{
    expect(reportOfMissingKey(iniPath, ZR_INI_SEVERITY_SILENT) == -1, "SILENT says nothing");
    expect(reportOfMissingKey(iniPath, ZR_INI_SEVERITY_MESSAGE) == ZR_HOST_MESSAGE,
           "MESSAGE reports a message");
    expect(reportOfMissingKey(iniPath, ZR_INI_SEVERITY_WARNING) == ZR_HOST_WARNING,
           "WARNING reports a warning");
    expect(reportOfMissingKey(iniPath, ZR_INI_SEVERITY_ERROR) == ZR_HOST_ERROR,
           "ERROR raises an error");
}

/* The table 0 -> 0, 1 -> 10, 2 -> 0 read by a 1-D table of the given options, at u. */
static double table1DAt(const char *csvPath, int smoothness, int extrapolation, double u)
{
    const int columns[1] = {2};
    void *table = ZR_createTable1D(csvPath, ",", 0, columns, 1, smoothness, extrapolation, 0);
    const double value = ZR_getTable1DValue(table, 1, u);
    ZR_destroyTable1D(table);
    return value;
}

/* Whether a lookup outside a table without extrapolation raises; the table is released after. */
static int outsideRaises(const char *csvPath)
{
    const int columns[1] = {2};
    void *table = ZR_createTable1D(csvPath, ",", 0, columns, 1, ZR_SMOOTHNESS_LINEAR_SEGMENTS,
                                   ZR_EXTRAPOLATION_NO_EXTRAPOLATION, 0);
    lastKind = -1;
    if (setjmp(afterError) == 0) (void)ZR_getTable1DValue(table, 1, 3.0);
    ZR_destroyTable1D(table);
    return lastKind == ZR_HOST_ERROR;
}

/* Whether a 2-D table of the file (its first row and column the axes) refuses the smoothness. */
static int gridRefuses(const char *csvPath, int smoothness)
{
    void *volatile table = NULL;
    lastKind = -1;
    if (setjmp(afterError) == 0) {
        table = ZR_createTable2D(csvPath, ",", 0, smoothness, ZR_EXTRAPOLATION_HOLD_LAST_POINT, 0,
                                 NULL);
    }
    ZR_destroyTable2D(table);
    return lastKind == ZR_HOST_ERROR;
}

static void checkTableOptions(const char *csvPath)
{
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_LINEAR_SEGMENTS, ZR_EXTRAPOLATION_HOLD_LAST_POINT,
                     0.5) == 5.0,
           "LINEAR_SEGMENTS interpolates linearly");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_CONSTANT_SEGMENTS, ZR_EXTRAPOLATION_HOLD_LAST_POINT,
                     0.5) == 0.0,
           "CONSTANT_SEGMENTS holds the row before");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_CONTINUOUS_DERIVATIVE, ZR_EXTRAPOLATION_HOLD_LAST_POINT,
                     1.0) == 10.0,
           "CONTINUOUS_DERIVATIVE passes through the knots");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_MONOTONE_CONTINUOUS_DERIVATIVE1,
                     ZR_EXTRAPOLATION_HOLD_LAST_POINT, 1.0) == 10.0,
           "MONOTONE_CONTINUOUS_DERIVATIVE1 passes through the knots");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_MONOTONE_CONTINUOUS_DERIVATIVE2,
                     ZR_EXTRAPOLATION_HOLD_LAST_POINT, 1.0) == 10.0,
           "MONOTONE_CONTINUOUS_DERIVATIVE2 passes through the knots");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_LINEAR_SEGMENTS, ZR_EXTRAPOLATION_HOLD_LAST_POINT,
                     3.0) == 0.0,
           "HOLD_LAST_POINT holds the last value");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_LINEAR_SEGMENTS, ZR_EXTRAPOLATION_LAST_TWO_POINTS,
                     3.0) == -10.0,
           "LAST_TWO_POINTS continues the last slope");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_LINEAR_SEGMENTS, ZR_EXTRAPOLATION_PERIODIC, 2.5) == 5.0,
           "PERIODIC repeats the table");

    expect(outsideRaises(csvPath), "NO_EXTRAPOLATION raises an error outside the table");
    expect(table1DAt(csvPath, ZR_SMOOTHNESS_MODIFIED_CONTINUOUS_DERIVATIVE,
                     ZR_EXTRAPOLATION_HOLD_LAST_POINT, 1.0) == 10.0,
           "MODIFIED_CONTINUOUS_DERIVATIVE passes through the knots");
    expect(gridRefuses(csvPath, ZR_SMOOTHNESS_MODIFIED_CONTINUOUS_DERIVATIVE),
           "a 2-D table refuses MODIFIED_CONTINUOUS_DERIVATIVE");
    expect(!gridRefuses(csvPath, ZR_SMOOTHNESS_CONTINUOUS_DERIVATIVE),
           "a 2-D table takes CONTINUOUS_DERIVATIVE");
}

/* The first time event after time 0 of a linear time table with the given time events, on the
 * table of eventsPath: a kink at 1, a jump at 2, its end at 3. */
static double firstEvent(const char *eventsPath, int timeEvents)
{
    const int columns[1] = {2};
    void *table =
        ZR_createTimeTable(eventsPath, ",", 0, columns, 1, ZR_SMOOTHNESS_LINEAR_SEGMENTS,
                           ZR_EXTRAPOLATION_HOLD_LAST_POINT, 0.0, 0.0, 1.0, timeEvents, 0);
    const double event = ZR_getTimeTableNextEvent(table, 0.0);
    ZR_destroyTimeTable(table);
    return event;
}

static void checkTimeEvents(const char *eventsPath)
{
    expect(firstEvent(eventsPath, ZR_TIME_EVENTS_ALWAYS) == 1.0, "ALWAYS stops at every row");
    expect(firstEvent(eventsPath, ZR_TIME_EVENTS_AT_DISCONTINUITIES) == 2.0,
           "AT_DISCONTINUITIES stops at the jump alone");
    expect(firstEvent(eventsPath, ZR_TIME_EVENTS_NO_TIME_EVENTS) == 3.0,
           "NO_TIME_EVENTS stops at the table's end alone");
}

/* Each function given a handle that is not live of its kind answers as the headers say, silently.
 */
static void checkHandlesNotLive(const char *iniPath, const char *csvPath)
{
    void *ini = ZR_createINI(iniPath, 0, ZR_INI_SEVERITY_ERROR);
    void *csv = ZR_createCSV(csvPath, ",", "\"", 0, 0);
    const int columns[1] = {2};
    void *table = ZR_createTable1D(csvPath, ",", 0, columns, 1, ZR_SMOOTHNESS_LINEAR_SEGMENTS,
                                   ZR_EXTRAPOLATION_HOLD_LAST_POINT, 0);
    void *destroyed = ZR_createCSV(csvPath, ",", "\"", 0, 0);
    const int start[2] = {1, 1};
    double block[1] = {-1.0};
    double low[2] = {-1.0, -1.0};
    double high[2] = {-1.0, -1.0};
    int rows = -1;
    int cols = -1;
    int exist = 1;
    ZR_destroyCSV(destroyed);
    lastKind = -1;
    if (setjmp(afterError) == 0) {
        expect(ZR_getDoubleFromINI(csv, "gain", "", 1, &exist) == 0.0 && exist == 0,
               "a CSV handle in ZR_getDoubleFromINI gives 0 and exist 0");
        expect(strcmp(ZR_getStringFromINI(destroyed, "gain", "", &exist), "") == 0 && exist == 0,
               "a destroyed handle in ZR_getStringFromINI gives \"\" and exist 0");
        ZR_getArray2DDimensionsFromCSV(ini, &rows, &cols);
        expect(rows == 0 && cols == 0,
               "an INI handle in ZR_getArray2DDimensionsFromCSV gives 0, 0");
        ZR_getArray2DDimensionsFromCSV(table, &rows, &cols);
        expect(rows == 0 && cols == 0,
               "a table handle in ZR_getArray2DDimensionsFromCSV gives 0, 0");
        ZR_getDoubleArray2DFromCSV(destroyed, start, block, 1, 1);
        expect(block[0] == -1.0, "a destroyed handle's block copies nothing");
        expect(ZR_getTable1DValue(csv, 1, 0.5) == 0.0, "a CSV handle's 1-D value is 0");
        expect(ZR_getTimeTableTmax(table) == 0.0, "a 1-D table's Tmax is 0");
        expect(ZR_getTimeTableNextEvent(table, 0.0) == DBL_MAX, "a 1-D table's next event is none");
        ZR_getTable2DBounds(table, low, high);
        expect(low[0] == 0.0 && low[1] == 0.0 && high[0] == 0.0 && high[1] == 0.0,
               "a 1-D table's 2-D bounds are 0");
        ZR_destroyTimeTable(table);
        ZR_destroyTable2D(csv);
        ZR_destroyINI(csv);
        ZR_destroyCSV(ini);
        ZR_destroyCSV(destroyed);
        expect(ZR_getTable1DValue(table, 1, 0.5) == 5.0, "a destroy of another kind lets be");
    }
    expect(lastKind == -1, "handles that are not live are answered without a report");
    ZR_destroyTable1D(table);
    ZR_destroyCSV(csv);
    ZR_destroyINI(ini);
}

int main(int argc, char **argv)
{
    char iniPath[4096];
    char csvPath[4096];
    char eventsPath[4096];
    if (argc != 2 || strlen(argv[1]) > 4000) {
        fputs("usage: header_names SCRATCH_DIR\n", stderr);
        return 2;
    }
    sprintf(iniPath, "%s/header_names.ini", argv[1]);
    sprintf(csvPath, "%s/header_names.csv", argv[1]);
    sprintf(eventsPath, "%s/header_names_events.csv", argv[1]);
    if (!writeFile(iniPath, "gain = 2.5\n") || !writeFile(csvPath, "0,0\n1,10\n2,0\n") ||
        !writeFile(eventsPath, "0,0\n1,10\n2,10\n2,20\n3,20\n")) {
        fprintf(stderr, "header names: cannot write into %s\n", argv[1]);
        return 2;
    }
    ZRHost_setHandler(capture, NULL);
    checkSeverities(iniPath);
    checkTableOptions(csvPath);
    checkTimeEvents(eventsPath);
    checkHandlesNotLive(iniPath, csvPath);
    ZRHost_setHandler(NULL, NULL);
    ZRHost_freeStrings();
    remove(iniPath);
    remove(csvPath);
    remove(eventsPath);
    if (failures != 0) return 1;
    printf("header names: version %s, severities, table options and handles not live checked\n",
           ZRFILE_VERSION_STRING);
    return 0;
}
