// Every allocation of a create fails once: the create either raises with nothing left allocated,
// or returns a registered handle that answers correctly.
#include <gtest/gtest.h>

#include <string>

#include "ZR_INIFile.h"
#include "failing_allocator.h"
#include "ini_test_support.h"

namespace {

using zrtest::printToString;

class IniAllocationFailure : public zrtest::IniTest {};

TEST_F(IniAllocationFailure, EveryFailedAllocationOfCreateRaisesOrIsHarmless)
{
    const std::string file = folder_.write("walk.ini", "top = 1\n[a]\nk = 1.5\n  more\nflag\n[b]\nj = 2\n");
    const std::string lineError = "Error in line ";
    long failAt = 1;
    for (;; ++failAt) {
        zrtest::armAllocations(failAt);
        void *handle = nullptr;
        const std::string error = host_.errorOf([&] { handle = ZR_createINI(file.c_str(), 0, 3); });
        const zrtest::AllocationReport report = zrtest::disarmAllocations();
        if (!error.empty()) {
            EXPECT_TRUE(error == "Memory allocation error\n" || error.rfind(lineError, 0) == 0)
                << "allocation " << failAt << ": " << error;
            EXPECT_EQ(0, report.live) << "allocation " << failAt << " left blocks allocated";
            continue;
        }
        // Some failures are absorbed by the C library (stdio falls back to an unbuffered stream);
        // a handle that comes back must be registered and whole.
        int exist = 0;
        EXPECT_EQ(1.5, ZR_getDoubleFromINI(handle, "k", "a", 1, &exist)) << "allocation " << failAt;
        EXPECT_EQ(1, exist) << "allocation " << failAt << ": handle returned unregistered";
        EXPECT_EQ(2, ZR_getIntFromINI(handle, "j", "b", 1, &exist));
        EXPECT_EQ(1, ZR_getIntFromINI(handle, "top", "", 1, &exist));
        ZR_destroyINI(handle);
        if (!report.failed) break;
    }
    EXPECT_GT(failAt, 20) << "the walk reached every allocation of a create";
}

TEST_F(IniAllocationFailure, ARegistryWithoutMemoryFailsTheCreate)
{
    const std::string file = folder_.write("one.ini", "k = 1\n");
    // Count the allocations of a create that succeeds, then fail its last one: the registry's entry.
    zrtest::armAllocations(0);
    void *handle = ZR_createINI(file.c_str(), 0, 3);
    const long allocations = zrtest::disarmAllocations().allocations;
    ZR_destroyINI(handle);

    zrtest::armAllocations(allocations);
    const std::string error = host_.errorOf([&] { ZR_createINI(file.c_str(), 0, 3); });
    const zrtest::AllocationReport report = zrtest::disarmAllocations();
    EXPECT_TRUE(report.failed);
    EXPECT_EQ("Memory allocation error\n", error);
    EXPECT_EQ(0, report.live);
}

}  // namespace
