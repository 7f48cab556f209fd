// SPDX-License-Identifier: BSD-3-Clause
/* Reads one value of an INI file and the size of a CSV table through the installed libraries:
 *   consumer INI_FILE CSV_FILE */
#include <stdio.h>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "ZR_ModelicaHost.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: consumer INI_FILE CSV_FILE\n", stderr);
        return 2;
    }
    void *ini = ZR_createINI(argv[1], 0, 3);
    int exist = 0;
    const double gain = ZR_getDoubleFromINI(ini, "gain", "controller", 1, &exist);
    ZR_destroyINI(ini);

    void *csv = ZR_createCSV(argv[2], ",", "\"", 1, 0);
    int rows = 0;
    int columns = 0;
    ZR_getArray2DDimensionsFromCSV(csv, &rows, &columns);
    ZR_destroyCSV(csv);

    ZRHost_freeStrings();
    printf("gain %g exist %d rows %d columns %d\n", gain, exist, rows, columns);
    return 0;
}
