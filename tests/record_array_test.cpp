// SPDX-License-Identifier: BSD-3-Clause
// The record array: appends, growth, and what a failed growth leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "record_array.h"

namespace {

// Holds the record array to its promises, using a small pointer-and-int record: growth keeps the
// records already there, bytes past the count read as zero, and a refused size changes nothing.
// Each test creates and destroys its own array, and reads its fields directly to see what the
// calls left behind.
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
        const uint64_t before = array->capacity;
        auto *slot = static_cast<Named *>(zr::recordArrayAppend(array));
        ASSERT_NE(nullptr, slot);
        EXPECT_EQ(nullptr, slot->name);
        EXPECT_EQ(0, slot->payload);
        // Payloads start at 1, so a record lost in a growth, which would read as zero, cannot pass
        // for the first one below.
        slot->payload = i + 1;
        if (array->capacity != before) {
            ++growths;
            // Each growth at least doubles, so 1000 appends grow the array about ten times.
            EXPECT_GE(array->capacity, 2 * before);
        }
        EXPECT_GE(array->capacity, array->count);
    }
    EXPECT_LE(growths, 11);
    // An explicit growth makes room for more than the minimum asked for.
    ASSERT_TRUE(zr::recordArrayReserve(array, 5001));
    EXPECT_GE(array->capacity, 5001u);
    for (uint64_t i = 0; i < array->count; ++i) {
        EXPECT_EQ(static_cast<int>(i + 1),
                  static_cast<Named *>(zr::recordArrayAt(array, i))->payload);
    }
    const auto *items = static_cast<const unsigned char *>(array->items);
    // Walks bytes rather than fields, so that padding counts too, from 1000 records up to a
    // capacity of at least 5001.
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
    // Index 1 lies within the capacity of 4, but only one record was appended: the count is the
    // bound.
    EXPECT_EQ(nullptr, zr::recordArrayAt(array, 1));
    EXPECT_EQ(4u, array->capacity);
    zr::recordArrayDestroy(array);
}

// A caller that fills records in place sizes the array first; records it drops read as zero when
// they come back, as appended ones do.
TEST(RecordArray, ResizeKeepsTheSlotsPastTheRecordsZeroed)
{
    zr::RecordArray *array = zr::recordArrayCreate(1, sizeof(Named));
    // The order matters: 300 fills the slots, 7 and 0 drop records, and 40 takes back slots that
    // held payloads 1 to 40, which must have been cleared.
    for (const uint64_t count : {uint64_t{300}, uint64_t{7}, uint64_t{0}, uint64_t{40}}) {
        const uint64_t before = zr::recordArrayCount(array);
        ASSERT_TRUE(zr::recordArrayResize(array, count));
        ASSERT_EQ(count, zr::recordArrayCount(array));
        auto *records = static_cast<Named *>(zr::recordArrayItems(array));
        for (uint64_t i = before; i < count; ++i) {
            EXPECT_EQ(0, records[i].payload) << "record " << i << " after " << before;
            records[i].payload = static_cast<int>(i + 1);
        }
        const auto *bytes = static_cast<const unsigned char *>(zr::recordArrayItems(array));
        for (size_t byte = count * sizeof(Named); byte < array->capacity * sizeof(Named); ++byte)
            ASSERT_EQ(0, bytes[byte]) << "byte " << byte << " past " << count << " records";
    }
    // A shallow copy for comparing only: it shares items with the array, so it must not be
    // destroyed too.
    const zr::RecordArray before = *array;
    EXPECT_FALSE(zr::recordArrayResize(array, UINT64_MAX / 2));
    EXPECT_EQ(before.count, zr::recordArrayCount(array));
    EXPECT_EQ(before.items, zr::recordArrayItems(array));
    zr::recordArrayDestroy(array);
}

TEST(RecordArray, GrowRefusesSizesThatOverflow)
{
    zr::RecordArray *array = zr::recordArrayCreate(1, sizeof(Named));
    void *items = array->items;
    // With 16-byte records, as where pointers take 8 bytes, 2^62 records come to 2^66 bytes, which
    // wraps to 0 in 64 bits: an unchecked product would look like a tiny request.
    EXPECT_FALSE(zr::recordArrayReserve(array, UINT64_MAX / 4 + 1));
    EXPECT_FALSE(zr::recordArrayReserve(array, UINT64_MAX));
    EXPECT_EQ(items, array->items);
    EXPECT_EQ(1u, array->capacity);
    zr::recordArrayDestroy(array);
}

}  // namespace
