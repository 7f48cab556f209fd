// SPDX-License-Identifier: BSD-3-Clause
// The handle registry: a set of addresses, and the slots of handles confirmed live in front of it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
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

// A handle found many times (and so answered from the slots) is not found once removed, whether
// it was the last one found or one of many since.
TEST(HandleRegistry, ARemovedHandleIsNotFoundHoweverOftenItWasFoundBefore)
{
    std::vector<int> objects(40);
    for (size_t others = 0; others < objects.size(); ++others) {
        int &subject = objects[0];
        ASSERT_TRUE(zr::registryAdd(&subject));
        for (int i = 0; i < 3; ++i) ASSERT_EQ(&subject, zr::registryFind(&subject));
        for (size_t k = 1; k <= others; ++k) {
            ASSERT_TRUE(zr::registryAdd(&objects[k]));
            ASSERT_EQ(&objects[k], zr::registryFind(&objects[k]));
        }
        ASSERT_TRUE(zr::registryRemove(&subject));
        EXPECT_EQ(nullptr, zr::registryFind(&subject)) << "after " << others << " others";
        for (size_t k = 1; k <= others; ++k) {
            ASSERT_EQ(&objects[k], zr::registryFind(&objects[k]));
            ASSERT_TRUE(zr::registryRemove(&objects[k]));
            ASSERT_EQ(nullptr, zr::registryFind(&objects[k]));
        }
    }
}

// Addresses never registered: none, neighbours of live handles, and arbitrary values, asked while
// the slots hold live handles.
TEST(HandleRegistry, AnAddressNeverAddedIsNotFoundWhateverTheSlotsHold)
{
    int live[3] = {0, 0, 0};
    for (int &object : live) {
        ASSERT_TRUE(zr::registryAdd(&object));
        ASSERT_EQ(&object, zr::registryFind(&object));
    }
    EXPECT_EQ(nullptr, zr::registryFind(nullptr));
    EXPECT_EQ(nullptr, zr::registryFind(reinterpret_cast<const char *>(&live[0]) + 1));
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 1000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const auto *random = reinterpret_cast<const void *>(static_cast<uintptr_t>(state));
        ASSERT_EQ(nullptr, zr::registryFind(random));
    }
    for (int &object : live) ASSERT_TRUE(zr::registryRemove(&object));
}

// One thread asks one handle all along while others add, find and remove their own: the one
// handle is always found, and each thread's removed handles are never found again.
TEST(HandleRegistry, OneHandleStaysFoundWhileOtherThreadsAddAndRemoveTheirs)
{
    int subject = 0;
    ASSERT_TRUE(zr::registryAdd(&subject));
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread asker([&] {
        while (!done.load()) {
            if (zr::registryFind(&subject) != &subject) ++wrong;
        }
    });
    constexpr int kOthers = 6;
    std::vector<std::thread> others;
    std::vector<std::vector<int>> objects(kOthers, std::vector<int>(16));
    for (int t = 0; t < kOthers; ++t) {
        others.emplace_back([&, t] {
            std::vector<int> &mine = objects[static_cast<size_t>(t)];
            for (int round = 0; round < 2000; ++round) {
                for (int &object : mine) {
                    if (!zr::registryAdd(&object) || zr::registryFind(&object) != &object) ++wrong;
                }
                for (int &object : mine) {
                    if (!zr::registryRemove(&object) || zr::registryFind(&object) != nullptr)
                        ++wrong;
                }
            }
        });
    }
    for (std::thread &thread : others) thread.join();
    done = true;
    asker.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_TRUE(zr::registryRemove(&subject));
}

}  // namespace
