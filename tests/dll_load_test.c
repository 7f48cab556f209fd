// SPDX-License-Identifier: BSD-3-Clause
/* Loads and unloads the Windows DLLs twice in one process, as a simulation environment may:
 *   dll_load_test INI_DLL INI_FILE [CSV_DLL CSV_FILE]
 * (INI_FILE holds [model] gain = 2.5; CSV_FILE holds a header line and the rows 0,1.5 and 1,2.5.)
 * Each load must create the registry lock before the first call, and each unload must run the
 * library's termination hook then, not at process exit when the DLL's code is gone: a hook left
 * for exit would crash this program after main returns. A handle is left undestroyed on purpose,
 * so the hook has a registry entry to free. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

typedef void *(*CreateIni)(const char *, int, int);
typedef void (*DestroyHandle)(void *);
typedef double (*GetDouble)(void *, const char *, const char *, int, int *);
typedef void *(*CreateCsv)(const char *, const char *, const char *, int, int);
typedef void (*GetCsvBlock)(void *, int[2], double *, size_t, size_t);

/* An exported function, as a plain function pointer that every signature can be cast from. */
typedef void (*Function)(void);
static Function function(HMODULE library, const char *name)
{
    FARPROC address = GetProcAddress(library, name);
    if (address == NULL) fprintf(stderr, "missing export %s\n", name);
    return (Function)address;
}

/* The DLL's file name without its folder, as GetModuleHandle knows it once loaded. */
static const char *baseName(const char *path)
{
    const char *name = path;
    for (const char *c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\') name = c + 1;
    return name;
}

static int unload(HMODULE library, const char *path)
{
    if (!FreeLibrary(library) || GetModuleHandleA(baseName(path)) != NULL) {
        fprintf(stderr, "%s stayed loaded\n", path);
        return 0;
    }
    return 1;
}

static int useIni(const char *dll, const char *file)
{
    HMODULE library = LoadLibraryA(dll);
    if (library == NULL) {
        fprintf(stderr, "cannot load %s (error %lu)\n", dll, GetLastError());
        return 0;
    }
    CreateIni create = (CreateIni)function(library, "ZR_createINI");
    DestroyHandle destroy = (DestroyHandle)function(library, "ZR_destroyINI");
    GetDouble getDouble = (GetDouble)function(library, "ZR_getDoubleFromINI");
    if (!create || !destroy || !getDouble) return 0;
    void *kept = create(file, 0, 3);
    void *handle = create(file, 0, 3);
    int exist = 0;
    const double gain = getDouble(handle, "gain", "model", 1, &exist);
    destroy(handle);
    (void)kept;
    if (gain != 2.5 || exist != 1) {
        fprintf(stderr, "%s: gain %g, exist %d\n", dll, gain, exist);
        return 0;
    }
    return unload(library, dll);
}

static int useCsv(const char *dll, const char *file)
{
    HMODULE library = LoadLibraryA(dll);
    if (library == NULL) {
        fprintf(stderr, "cannot load %s (error %lu)\n", dll, GetLastError());
        return 0;
    }
    CreateCsv create = (CreateCsv)function(library, "ZR_createCSV");
    DestroyHandle destroy = (DestroyHandle)function(library, "ZR_destroyCSV");
    GetCsvBlock getBlock = (GetCsvBlock)function(library, "ZR_getDoubleArray2DFromCSV");
    if (!create || !destroy || !getBlock) return 0;
    void *kept = create(file, ",", "\"", 1, 0);
    void *handle = create(file, ",", "\"", 1, 0);
    double values[4] = {0, 0, 0, 0};
    int start[2] = {1, 1};
    getBlock(handle, start, values, 2, 2);
    destroy(handle);
    (void)kept;
    if (values[0] != 0 || values[1] != 1.5 || values[2] != 1 || values[3] != 2.5) {
        fprintf(stderr, "%s: read %g %g %g %g\n", dll, values[0], values[1], values[2], values[3]);
        return 0;
    }
    return unload(library, dll);
}

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 5) {
        fprintf(stderr, "usage: %s INI_DLL INI_FILE [CSV_DLL CSV_FILE]\n", argv[0]);
        return 2;
    }
    for (int round = 1; round <= 2; ++round) {
        if (!useIni(argv[1], argv[2])) return 1;
        if (argc == 5 && !useCsv(argv[3], argv[4])) return 1;
    }
    printf("loaded, used and unloaded twice\n");
    return 0;
}
