// SPDX-License-Identifier: BSD-3-Clause
// Both libraries behind one shape, for tests that run the same check on each: create a handle on
// a sample file, see that it answers, destroy it.
#ifndef ZR_LIBRARIES_UNDER_TEST_H
#define ZR_LIBRARIES_UNDER_TEST_H

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"

namespace zrtest {

struct LibraryUnderTest {
    const char *name;
    const char *extension;      // of its sample file
    const char *sampleContent;  // a file the library loads
    void *(*create)(const char *path);
    bool (*answers)(void *handle);  // whether a handle on the sample gives the sample's answer
    void (*destroy)(void *handle);
};

inline void *createIniSample(const char *path) { return ZR_createINI(path, 0, 3); }
inline bool iniSampleAnswers(void *handle)
{
    int exist = 0;
    return ZR_getIntFromINI(handle, "w", "", 1, &exist) == 7 && exist == 1;
}

inline void *createCsvSample(const char *path) { return ZR_createCSV(path, ";", "\"", 0, 0); }
inline bool csvSampleAnswers(void *handle)
{
    int rows = 0;
    int columns = 0;
    ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
    return rows == 1 && columns == 2;
}

constexpr LibraryUnderTest kIniLibrary{"INI",           ".ini",           "w = 7\n",
                                       createIniSample, iniSampleAnswers, ZR_destroyINI};
constexpr LibraryUnderTest kCsvLibrary{"CSV",           ".csv",           "7;8\n",
                                       createCsvSample, csvSampleAnswers, ZR_destroyCSV};
constexpr LibraryUnderTest kLibrariesUnderTest[] = {kIniLibrary, kCsvLibrary};

}  // namespace zrtest

#endif
