/* SPDX-License-Identifier: BSD-3-Clause */
/* Loads the two shared libraries at run time, as a tool that loads them does, and reads a value
 * and a table through them:
 *   load_libraries INI_LIBRARY CSV_LIBRARY INI_FILE CSV_FILE
 * (INI_FILE holds [controller] gain; CSV_FILE a header line and a table of at least two columns.)
 * On Linux the host functions come from this program (linked with the stand-in host and exported);
 * on Windows the DLLs import them from a ModelicaExternalC.dll beside this program. */
#include <stddef.h>
#include <stdio.h>

#if defined(_WIN32)
#include <windows.h>
typedef HMODULE Library;
static Library openLibrary(const char *path) { return LoadLibraryA(path); }
static void *symbol(Library library, const char *name)
{
    return (void *)(size_t)GetProcAddress(library, name);
}
static void closeLibrary(Library library) { FreeLibrary(library); }
#else
#include <dlfcn.h>
typedef void *Library;
static Library openLibrary(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *symbol(Library library, const char *name) { return dlsym(library, name); }
static void closeLibrary(Library library) { dlclose(library); }
#endif

typedef void *(*CreateIni)(const char *, int, int);
typedef double (*GetDouble)(void *, const char *, const char *, int, int *);
typedef void *(*CreateCsv)(const char *, const char *, const char *, int, int);
typedef void (*GetSize)(void *, int *, int *);
typedef void (*GetBlock)(void *, const int *, double *, size_t, size_t);
typedef void (*Destroy)(void *);

int main(int argc, char **argv)
{
    if (argc != 5) {
        fputs("usage: load_libraries INI_LIBRARY CSV_LIBRARY INI_FILE CSV_FILE\n", stderr);
        return 2;
    }
    Library ini = openLibrary(argv[1]), csv = openLibrary(argv[2]);
    if (ini == NULL || csv == NULL) {
        fprintf(stderr, "cannot load %s\n", ini == NULL ? argv[1] : argv[2]);
        return 1;
    }
    CreateIni createIni = (CreateIni)(size_t)symbol(ini, "ZR_createINI");
    GetDouble getDouble = (GetDouble)(size_t)symbol(ini, "ZR_getDoubleFromINI");
    Destroy destroyIni = (Destroy)(size_t)symbol(ini, "ZR_destroyINI");
    CreateCsv createCsv = (CreateCsv)(size_t)symbol(csv, "ZR_createCSV");
    GetSize getSize = (GetSize)(size_t)symbol(csv, "ZR_getArray2DDimensionsFromCSV");
    GetBlock getBlock = (GetBlock)(size_t)symbol(csv, "ZR_getDoubleArray2DFromCSV");
    Destroy destroyCsv = (Destroy)(size_t)symbol(csv, "ZR_destroyCSV");
    if (!createIni || !getDouble || !destroyIni || !createCsv || !getSize || !getBlock ||
        !destroyCsv) {
        fputs("a ZR_ function is missing\n", stderr);
        return 1;
    }
    void *document = createIni(argv[3], 0, 4);
    int exist = 0;
    const double gain = getDouble(document, "gain", "controller", 1, &exist);
    destroyIni(document);
    void *table = createCsv(argv[4], ",", "\"", 1, 0);
    int rows = 0, columns = 0;
    getSize(table, &rows, &columns);
    const int start[2] = {rows, 2};
    double last = 0;
    getBlock(table, start, &last, 1, 1);
    destroyCsv(table);
    closeLibrary(csv);
    closeLibrary(ini);
    printf("gain %g exist %d rows %d columns %d last %g\n", gain, exist, rows, columns, last);
    return 0;
}
