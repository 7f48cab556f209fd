// SPDX-License-Identifier: BSD-3-Clause
// Private header: a growable array of fixed-size records.
//
// Records are only appended, never removed, and every slot at or beyond count is zero-filled, so
// a new record starts out zeroed. The array owns its storage, not what the records point to.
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

// The C library's out-of-memory code, returned by recordArrayGrow.
constexpr int kOutOfMemory = 12;

// A new empty array with zeroed storage for initialCapacity records, or none when memory ran out
// (nothing stays allocated then).
RecordArray *recordArrayCreate(uint64_t initialCapacity, uint64_t elementSize);

// Appends a zero-filled record and returns it, or none when the array cannot grow; the array is
// unchanged then and the caller must not write through the result.
void *recordArrayAppend(RecordArray *array);

// Makes room for more than minimum records, growing geometrically so that n appends copy O(n)
// bytes. Returns 0, or kOutOfMemory with the array and its storage untouched.
int recordArrayGrow(RecordArray *array, uint64_t minimum);

// The record at index, or none when index >= count.
void *recordArrayAt(const RecordArray *array, uint64_t index);

// Frees the storage, then the array record. Accepts none.
void recordArrayDestroy(RecordArray *array);

}  // namespace zr

#endif
