// Private header: lookup in a record array by its first field, sorting it lazily.
#ifndef ZR_RECORD_SEARCH_H
#define ZR_RECORD_SEARCH_H

#include "record_array.h"

namespace zr {

// Orders two records that each begin with a pointer to a NUL-terminated string (never none), byte
// by byte as unsigned values: -1, 0 or 1. Case-sensitive; a prefix sorts first.
int compareFirstString(const void *left, const void *right);

// Returns a record that compares equal to key, or none. Sorts the array in place first unless it
// is already sorted by this comparison, so a document read many times is sorted once per array.
// key is a record of the array's kind; only the fields the comparison reads are looked at.
void *recordArrayFind(RecordArray *array, const void *key, RecordComparison comparison);

}  // namespace zr

#endif
