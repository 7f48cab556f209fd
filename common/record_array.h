// SPDX-License-Identifier: BSD-3-Clause
// Private header: a growable array of fixed-size records.
//
// Every slot at or beyond count is zero-filled, so a new record starts out zeroed. The array owns
// its storage, not what the records point to. Its fields are this module's: other code reads the
// records through recordArrayAt, recordArrayCount and recordArrayItems, and changes the array only
// through the functions below.
#ifndef ZR_RECORD_ARRAY_H
#define ZR_RECORD_ARRAY_H

#include <cstdint>

namespace zr {

struct RecordArray {
    uint64_t count;        // records in use, always <= capacity
    uint64_t capacity;     // records for which storage exists
    void *items;           // capacity * elementSize bytes; slots from count on are zero
    uint64_t elementSize;  // bytes of one record
};

// A new empty array with zeroed storage for initialCapacity records, or none when memory ran out
// (nothing stays allocated then).
RecordArray *recordArrayCreate(uint64_t initialCapacity, uint64_t elementSize);

// Appends a zero-filled record and returns it, or none when the array cannot grow; the array is
// unchanged then and the caller must not write through the result.
void *recordArrayAppend(RecordArray *array);

// Makes room for at least records records, growing geometrically so that n appends copy O(n)
// bytes. False when memory ran out or the size would overflow, with the array and its storage
// untouched.
bool recordArrayReserve(RecordArray *array, uint64_t records);

// Makes count records in use, for a caller that fills them in place: records added are zero-filled,
// records dropped are zeroed again. False when the array cannot grow, with it unchanged.
bool recordArrayResize(RecordArray *array, uint64_t count);

// Makes items, a block from malloc of count records that its caller filled, the array's storage
// in place of its own, which is freed; the array then holds those records and no slot past them.
// Needs no memory.
void recordArrayTake(RecordArray *array, void *items, uint64_t count);

// The record at index, or none when index >= count.
void *recordArrayAt(const RecordArray *array, uint64_t index);

// How many records are in use.
inline uint64_t recordArrayCount(const RecordArray *array) { return array->count; }

// The records in use, one after another (none or any address when there are none).
inline void *recordArrayItems(const RecordArray *array) { return array->items; }

// Frees the storage, then the array record. Accepts none.
void recordArrayDestroy(RecordArray *array);

}  // namespace zr

#endif
