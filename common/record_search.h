// SPDX-License-Identifier: BSD-3-Clause
// Private header: lookup in a record array by its first field, sorting it lazily.
#ifndef ZR_RECORD_SEARCH_H
#define ZR_RECORD_SEARCH_H

#include "record_array.h"

namespace zr {

// Orders two records that each begin with a pointer to a NUL-terminated string (never none), byte
// by byte as unsigned values: -1, 0 or 1. Case-sensitive; a prefix sorts first.
int compareFirstString(const void *left, const void *right);

// Sorts the array in place by order unless it is already sorted by it, so a document read many
// times is sorted once per array.
void recordArraySort(RecordArray *array, RecordComparison order);

// The first record, in the array's present order, that compares equal to key, or none. The array
// must be sorted by comparison or by an order that agrees with it and breaks its ties. key is a
// record of the array's kind; only the fields the comparison reads are looked at.
void *recordArrayFindFirst(const RecordArray *array, const void *key, RecordComparison comparison);

// Sorts by comparison, then finds the first record equal to key.
void *recordArrayFind(RecordArray *array, const void *key, RecordComparison comparison);

}  // namespace zr

#endif
