// SPDX-License-Identifier: BSD-3-Clause
// The record array: append-only storage that grows geometrically and keeps new slots zeroed.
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

int recordArrayGrow(RecordArray *array, uint64_t minimum)
{
    if (minimum < array->capacity) return 0;
    // Here minimum + 1 would wrap to 0.
    if (minimum == UINT64_MAX) return kOutOfMemory;
    // Keeps capacity * elementSize below from wrapping to a too small allocation.
    const uint64_t limit = array->elementSize != 0 ? SIZE_MAX / array->elementSize : UINT64_MAX;
    const uint64_t capacity = capacityToHold(array->capacity, minimum + 1, 1, limit);
    if (capacity == 0) return kOutOfMemory;
    void *items = realloc(array->items, capacity * array->elementSize);
    if (items == nullptr) return kOutOfMemory;
    // realloc leaves the added bytes indeterminate; clearing them from the old capacity on keeps
    // unused slots zero.
    char *oldEnd = static_cast<char *>(items) + array->capacity * array->elementSize;
    memset(oldEnd, 0, (capacity - array->capacity) * array->elementSize);
    array->items = items;
    array->capacity = capacity;
    return 0;
}

// The returned pointer holds only until a later growth, since realloc may move the records.
void *recordArrayAppend(RecordArray *array)
{
    const uint64_t index = array->count;
    // With count and capacity both 4, this passes 5, so growth asks for room for at least 6
    // records.
    if (index + 1 > array->capacity && recordArrayGrow(array, index + 1) != 0) return nullptr;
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
