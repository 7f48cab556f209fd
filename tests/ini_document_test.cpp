#include <gtest/gtest.h>

#include "ZR_INIFile.h"
#include "temp_files.h"
#include "test_host.h"

TEST(IniSmoke, ReadsAValue)
{
    zrtest::CapturingHost host;
    zrtest::TempFolder folder;
    void *handle = ZR_createINI(folder.write("a.ini", "[s]\nx = 1.5\n").c_str(), 0, 3);
    int exist = 0;
    EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle, "x", "s", 1, &exist));
    EXPECT_EQ(1, exist);
    ZR_destroyINI(handle);
}
