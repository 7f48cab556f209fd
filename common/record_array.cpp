// SPDX-License-Identifier: BSD-3-Clause
// The record array: storage that grows geometrically and keeps the slots past its records zeroed.
#include "record_array.h"

#include "capacity_growth.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zr {

RecordArray *recordArrayCreate(uint64_t initialCapacity, uint64_t elementSize)
{
    auto *array = static_cast<RecordArray *>(malloc(sizeof(RecordArray)));
    if (array == nullptr) return nullptr;
    void *items = calloc(initialCapacity, elementSize);
    // calloc may return null for a request of zero bytes, so null counts as failure only when both
    // factors are nonzero.
    if (items == nullptr && initialCapacity != 0 && elementSize != 0) {
        free(array);
        return nullptr;
    }
    *array = RecordArray{0, initialCapacity, items, elementSize};
    return array;
}

bool recordArrayReserve(RecordArray *array, uint64_t records)
{
    if (records <= array->capacity) return true;
    const uint64_t limit = array->elementSize != 0 ? SIZE_MAX / array->elementSize : UINT64_MAX;
    const uint64_t capacity = capacityToHold(array->capacity, records, 1, limit);
    if (capacity == 0) return false;
    void *items = realloc(array->items, capacity * array->elementSize);
    if (items == nullptr) return false;
    char *oldEnd = static_cast<char *>(items) + array->capacity * array->elementSize;
    memset(oldEnd, 0, (capacity - array->capacity) * array->elementSize);
    array->items = items;
    array->capacity = capacity;
    return true;
}

bool recordArrayResize(RecordArray *array, uint64_t count)
{
    if (!recordArrayReserve(array, count)) return false;
    if (count < array->count) {
        char *dropped = static_cast<char *>(array->items) + count * array->elementSize;
        memset(dropped, 0, (array->count - count) * array->elementSize);
    }
    array->count = count;
    return true;
}

void recordArrayTake(RecordArray *array, void *items, uint64_t count)
{
    free(array->items);
    array->items = items;
    array->count = count;
    array->capacity = count;
}

void *recordArrayAppend(RecordArray *array)
{
    const uint64_t index = array->count;
    if (!recordArrayReserve(array, index + 1)) return nullptr;
    array->count = index + 1;
    return static_cast<char *>(array->items) + index * array->elementSize;
}

void *recordArrayAt(const RecordArray *array, uint64_t index)
{
    // Bounded by count, not capacity: spare slots are not records yet.
    if (index >= array->count) return nullptr;
    return static_cast<char *>(array->items) + index * array->elementSize;
}

void recordArrayDestroy(RecordArray *array)
{
    if (array == nullptr) return;
    free(array->items);
    free(array);
}

}  // namespace zr
