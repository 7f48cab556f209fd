// SPDX-License-Identifier: BSD-3-Clause
// The handle registry: a set of addresses.
#include <gtest/gtest.h>

#include <vector>

#include "handle_registry.h"

namespace {

TEST(HandleRegistry, AddsAnAddressOnce)
{
    int object = 0;
    EXPECT_EQ(nullptr, zr::registryFind(&object));
    EXPECT_TRUE(zr::registryAdd(&object));
    // Adding an address that is already held also reports success, but nothing counts the adds, so
    // a caller that adds twice loses the entry at the first remove.
    EXPECT_TRUE(zr::registryAdd(&object));
    EXPECT_EQ(&object, zr::registryFind(&object));
    EXPECT_TRUE(zr::registryRemove(&object));
    EXPECT_EQ(nullptr, zr::registryFind(&object)) << "one remove unregisters it";
    EXPECT_FALSE(zr::registryRemove(&object));
}

TEST(HandleRegistry, KeepsManyAddressesAndBuildsAnewAfterEmptying)
{
    std::vector<int> objects(5000);
    // The second round starts from a registry that the first one emptied. Each pass ends before
    // the next begins, so all 5000 addresses are held at once.
    for (int round = 0; round < 2; ++round) {
        for (int &object : objects) ASSERT_TRUE(zr::registryAdd(&object));
        for (int &object : objects) ASSERT_EQ(&object, zr::registryFind(&object));
        for (int &object : objects) ASSERT_TRUE(zr::registryRemove(&object));
        for (int &object : objects) ASSERT_EQ(nullptr, zr::registryFind(&object));
    }
    EXPECT_FALSE(zr::registryRemove(nullptr));
    EXPECT_EQ(nullptr, zr::registryFind(nullptr));
}

}  // namespace
