// SPDX-License-Identifier: BSD-3-Clause
// The record array: appends, growth, and what a failed growth leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "record_array.h"

namespace {

// The pointer and the int let the tests check zeroing field by field and, through sizeof, byte by
// byte with any padding included.
struct Named {
    const char *name;
    int payload;
};

TEST(RecordArray, GrowsGeometricallyAndKeepsNewSlotsZeroed)
{
    zr::RecordArray *array = zr::recordArrayCreate(1, sizeof(Named));
    ASSERT_NE(nullptr, array);
    int growths = 0;
    for (int i = 0; i < 1000; ++i) {
        // Read before the append, so that a changed capacity afterwards means this append grew the
        // array.
        const uint64_t before = array->capacity;
        auto *slot = static_cast<Named *>(zr::recordArrayAppend(array));
        ASSERT_NE(nullptr, slot);
        EXPECT_EQ(nullptr, slot->name);
        EXPECT_EQ(0, slot->payload);
        // Stores i + 1 rather than i, so even the first record is nonzero and can't pass for an
        // untouched slot when the payloads are read back below.
        slot->payload = i + 1;
        if (array->capacity != before) {
            ++growths;
            // Each growth at least doubles, so 1000 appends grow the array about ten times.
            EXPECT_GE(array->capacity, 2 * before);
        }
        EXPECT_GE(array->capacity, array->count);
    }
    // Doubling from 1 passes 1000 at 1024, which takes 10 growths; the bound leaves one to spare.
    EXPECT_LE(growths, 11);
    // An explicit growth makes room for more than the minimum asked for.
    ASSERT_EQ(0, zr::recordArrayGrow(array, 5000));
    EXPECT_GE(array->capacity, 5001u);
    // Runs after all growths, the explicit one included, so it shows that they kept the records
    // and their order.
    for (uint64_t i = 0; i < array->count; ++i) {
        EXPECT_EQ(static_cast<int>(i + 1),
                  static_cast<Named *>(zr::recordArrayAt(array, i))->payload);
    }
    const auto *items = static_cast<const unsigned char *>(array->items);
    for (size_t byte = array->count * sizeof(Named); byte < array->capacity * sizeof(Named);
         ++byte) {
        ASSERT_EQ(0, items[byte]) << "slot bytes beyond count must be zero";
    }
    zr::recordArrayDestroy(array);
}

TEST(RecordArray, AtIsNoneFromCountOn)
{
    zr::RecordArray *array = zr::recordArrayCreate(4, sizeof(Named));
    EXPECT_EQ(nullptr, zr::recordArrayAt(array, 0));
    zr::recordArrayAppend(array);
    EXPECT_NE(nullptr, zr::recordArrayAt(array, 0));
    // Index 1 lies within the capacity of 4 but equals count, and count is the limit.
    EXPECT_EQ(nullptr, zr::recordArrayAt(array, 1));
    EXPECT_EQ(4u, array->capacity);
    zr::recordArrayDestroy(array);
}

TEST(RecordArray, GrowRefusesSizesThatOverflow)
{
    zr::RecordArray *array = zr::recordArrayCreate(1, sizeof(Named));
    void *items = array->items;
    // With 16-byte records, UINT64_MAX / 4 of them need about 2^66 bytes, more than 64 bits hold.
    EXPECT_EQ(zr::kOutOfMemory, zr::recordArrayGrow(array, UINT64_MAX / 4));
    EXPECT_EQ(items, array->items);
    EXPECT_EQ(1u, array->capacity);
    zr::recordArrayDestroy(array);
}

}  // namespace
