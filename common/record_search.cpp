// Sorted lookup in record arrays: the first-string comparison, qsort once, then bsearch.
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

void *recordArrayFind(RecordArray *array, const void *key, RecordComparison comparison)
{
    if (array->count == 0) return nullptr;
    if (array->sortedBy != comparison) {
        qsort(array->items, array->count, array->elementSize, comparison);
        array->sortedBy = comparison;
    }
    return bsearch(key, array->items, array->count, array->elementSize, comparison);
}

}  // namespace zr
