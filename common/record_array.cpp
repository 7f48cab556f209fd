// The record array: append-only storage that grows geometrically and keeps new slots zeroed.
#include "record_array.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zr {

RecordArray *recordArrayCreate(uint64_t initialCapacity, uint64_t elementSize)
{
    auto *array = static_cast<RecordArray *>(malloc(sizeof(RecordArray)));
    if (array == nullptr) return nullptr;
    void *items = calloc(initialCapacity, elementSize);
    if (items == nullptr && initialCapacity != 0 && elementSize != 0) {
        free(array);
        return nullptr;
    }
    *array = RecordArray{0, initialCapacity, items, elementSize, nullptr};
    return array;
}

// Doubling (and never less than minimum + 1) keeps appends amortised constant even where realloc
// has to move the storage every time.
static uint64_t grownCapacity(uint64_t capacity, uint64_t minimum)
{
    const uint64_t doubled = capacity > UINT64_MAX / 2 ? UINT64_MAX : capacity * 2;
    const uint64_t needed = minimum == UINT64_MAX ? minimum : minimum + 1;
    return doubled > needed ? doubled : needed;
}

int recordArrayGrow(RecordArray *array, uint64_t minimum)
{
    if (minimum < array->capacity) return 0;
    const uint64_t capacity = grownCapacity(array->capacity, minimum);
    if (array->elementSize != 0 && capacity > SIZE_MAX / array->elementSize) return kOutOfMemory;
    void *items = realloc(array->items, capacity * array->elementSize);
    if (items == nullptr) return kOutOfMemory;
    char *oldEnd = static_cast<char *>(items) + array->capacity * array->elementSize;
    memset(oldEnd, 0, (capacity - array->capacity) * array->elementSize);
    array->items = items;
    array->capacity = capacity;
    return 0;
}

void *recordArrayAppend(RecordArray *array)
{
    const uint64_t index = array->count;
    if (index + 1 > array->capacity && recordArrayGrow(array, index + 1) != 0) return nullptr;
    array->count = index + 1;
    array->sortedBy = nullptr;
    return static_cast<char *>(array->items) + index * array->elementSize;
}

void *recordArrayAt(const RecordArray *array, uint64_t index)
{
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
