// SPDX-License-Identifier: BSD-3-Clause
// Unloading a library with handles still alive: its registry's entries are freed, the handles stay
// allocated as the caller left them, nothing crashes, and loading it again works.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "failing_allocator.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

constexpr int kLeftHandles = 5;

// Handles left undestroyed stay reachable from here, as they would from a caller's globals.
void *leftHandles[2][kLeftHandles];

struct Library {
    const char *path;
    const char *create;
    const char *destroy;
    const char *content;
    void *(*open)(void *create, const char *file);
};

void *openIni(void *create, const char *file)
{
    return reinterpret_cast<void *(*)(const char *, int, int)>(create)(file, 0, 3);
}

void *openCsv(void *create, const char *file)
{
    return reinterpret_cast<void *(*)(const char *, const char *, const char *, int, int)>(create)(
        file, ",", "\"", 0, 0);
}

const Library kLibraries[] = {
    {ZR_INIFILE_PATH, "ZR_createINI", "ZR_destroyINI", "k = 1\n", openIni},
    {ZR_CSVFILE_PATH, "ZR_createCSV", "ZR_destroyCSV", "1,2\n", openCsv},
};

class Unload : public ::testing::TestWithParam<int> {};

TEST_P(Unload, FreesTheRegistryAndKeepsTheHandles)
{
    const Library &library = kLibraries[GetParam()];
    zrtest::CapturingHost host;  // the host functions the loaded libraries bind to
    zrtest::TempFolder folder;
    const std::string file = folder.write("f", library.content);
    const bool tracking = zrtest::allocationTrackingWorks();

    void *loaded = dlopen(library.path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, loaded) << dlerror();
    void *create = dlsym(loaded, library.create);
    ASSERT_NE(nullptr, create);

    // Everything allocated from here on is tracked, through the unload.
    if (tracking) zrtest::armAllocations(0);
    for (void *&handle : leftHandles[GetParam()]) handle = library.open(create, file.c_str());
    const long liveWithHandles = tracking ? zrtest::disarmAllocations().live : 0;
    if (tracking) zrtest::resumeAllocations();
    EXPECT_EQ(0, dlclose(loaded));
    const long liveAfterUnload = tracking ? zrtest::disarmAllocations().live : 0;
    if (tracking) {
        // The unload frees one entry per handle, the hash table and its bucket array, and not the
        // handles, which the caller never destroyed.
        EXPECT_EQ(kLeftHandles + 2, liveWithHandles - liveAfterUnload);
        EXPECT_GT(liveAfterUnload, 0);
    }

    // Loading again gives a fresh registry that works, and knows none of the old handles.
    void *reloaded = dlopen(library.path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, reloaded) << dlerror();
    void *recreate = dlsym(reloaded, library.create);
    auto destroy = reinterpret_cast<void (*)(void *)>(dlsym(reloaded, library.destroy));
    void *handle = library.open(recreate, file.c_str());
    ASSERT_NE(nullptr, handle);
    destroy(handle);
    destroy(leftHandles[GetParam()][0]);  // not registered in the new registry: nothing happens
    EXPECT_EQ(0, dlclose(reloaded));
}

std::string libraryName(const ::testing::TestParamInfo<int> &info)
{
    return info.param == 0 ? "Ini" : "Csv";
}

INSTANTIATE_TEST_SUITE_P(Libraries, Unload, ::testing::Values(0, 1), libraryName);

}  // namespace
