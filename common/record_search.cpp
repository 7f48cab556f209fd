// SPDX-License-Identifier: BSD-3-Clause
// Sorted lookup in record arrays: the first-string comparison, qsort once, then a binary search for
// the first match.
#include "record_search.h"

#include <cstdlib>
#include <cstring>

namespace zr {

int compareFirstString(const void *left, const void *right)
{
    const char *a = *static_cast<const char *const *>(left);
    const char *b = *static_cast<const char *const *>(right);
    const int order = strcmp(a, b);  // strcmp compares bytes as unsigned char
    return (order > 0) - (order < 0);
}

void recordArraySort(RecordArray *array, RecordComparison order)
{
    if (array->sortedBy == order) return;
    if (array->count > 1) qsort(array->items, array->count, array->elementSize, order);
    array->sortedBy = order;
}

void *recordArrayFindFirst(const RecordArray *array, const void *key, RecordComparison comparison)
{
    // The lowest index whose record is not less than key; bsearch may land on any of equal ones.
    uint64_t low = 0;
    uint64_t high = array->count;
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (comparison(recordArrayAt(array, middle), key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    void *found = recordArrayAt(array, low);
    return found != nullptr && comparison(found, key) == 0 ? found : nullptr;
}

void *recordArrayFind(RecordArray *array, const void *key, RecordComparison comparison)
{
    recordArraySort(array, comparison);
    return recordArrayFindFirst(array, key, comparison);
}

}  // namespace zr
