/* SPDX-License-Identifier: BSD-3-Clause */
/* Shaped like the C code a Modelica tool generates for a model that uses ZRFile: the text of the
 * Include annotations, then the tool's own prototypes of the external functions, written from the
 * Modelica declarations (inputs const, arrays as pointers, sizes as size_t), then the calls.
 *   generated_model INI_FILE CSV_FILE   (INI_FILE holds [controller] gain; CSV_FILE a header line
 *                                        and a table of two columns)
 * It also hands each library the other's handle: with a registry of its own, each must answer as
 * for a handle it never made; and it reads the same values again with the one-call functions. */
#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"

#include <stdio.h>

extern void *ZR_createINI(const char *fileName, int verbose, int severity);
extern void ZR_destroyINI(void *ini);
extern double ZR_getDoubleFromINI(void *ini, const char *key, const char *section, int strict,
                                  int *exist);
extern void *ZR_createCSV(const char *fileName, const char *delimiter, const char *quotation,
                          int headerLines, int verbose);
extern void ZR_destroyCSV(void *csv);
extern void ZR_getArray2DDimensionsFromCSV(void *csv, int *rows, int *columns);
extern void ZR_getDoubleArray2DFromCSV(void *csv, const int *start, double *values, size_t m,
                                       size_t n);
extern double ZR_readDoubleFromINI(const char *fileName, const char *key, const char *section,
                                   int strict);
extern const char *ZR_readStringFromINI(const char *fileName, const char *key, const char *section);
extern void ZR_readArray2DDimensionsFromCSV(const char *fileName, const char *delimiter,
                                            const char *quotation, int headerLines, int *rows,
                                            int *columns);
extern void ZR_readDoubleArray2DFromCSV(const char *fileName, const char *delimiter,
                                        const char *quotation, int headerLines, const int *start,
                                        double *values, size_t m, size_t n);

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: generated_model INI_FILE CSV_FILE\n", stderr);
        return 2;
    }
    void *ini = ZR_createINI(argv[1], 0, 1);
    void *csv = ZR_createCSV(argv[2], ",", "\"", 1, 0);
    int exist = 0;
    const double gain = ZR_getDoubleFromINI(ini, "gain", "controller", 1, &exist);
    int rows = 0, columns = 0;
    ZR_getArray2DDimensionsFromCSV(csv, &rows, &columns);
    const int start[2] = {rows, 2};
    double last = 0;
    ZR_getDoubleArray2DFromCSV(csv, start, &last, 1, 1);

    int crossedExist = -1, crossedRows = -1, crossedColumns = -1;
    ZR_getDoubleFromINI(csv, "gain", "controller", 1, &crossedExist);
    ZR_getArray2DDimensionsFromCSV(ini, &crossedRows, &crossedColumns);
    ZR_destroyCSV(csv);
    ZR_destroyINI(ini);

    /* The functions that read a file in one call. */
    const double readGain = ZR_readDoubleFromINI(argv[1], "gain", "controller", 1);
    const char *gainText = ZR_readStringFromINI(argv[1], "gain", "controller");
    int readRows = 0, readColumns = 0;
    ZR_readArray2DDimensionsFromCSV(argv[2], ",", "\"", 1, &readRows, &readColumns);
    double readLast = 0;
    ZR_readDoubleArray2DFromCSV(argv[2], ",", "\"", 1, start, &readLast, 1, 1);
    printf("gain %g exist %d rows %d columns %d last %g crossed %d %d %d read %g %s %d %d %g\n",
           gain, exist, rows, columns, last, crossedExist, crossedRows, crossedColumns, readGain,
           gainText, readRows, readColumns, readLast);
    return 0;
}
