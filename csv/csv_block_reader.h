// SPDX-License-Identifier: BSD-3-Clause
// Private header: reads a block of a table's rows into the caller's array, on one thread or
// several, without calling the host: a failure comes back as a record for the caller to raise.
#ifndef ZR_CSV_BLOCK_READER_H
#define ZR_CSV_BLOCK_READER_H

#include <cstddef>
#include <cstdint>

#include "csv_file.h"

namespace zr {

// Rows of the block are stored lines firstLine, firstLine + 1, ...; each row's fields are read
// from field startColumn (from 1) into columns elements of values, row after row: row i, column
// j at values[i * columns + j]. The caller asked for rows rows, which may reach past the table.
struct CsvBlock {
    const CsvFile *file;
    uint64_t firstLine;  // index of the block's first row among the stored lines
    int startColumn;     // at least 1
    double *values;
    size_t rows;
    size_t columns;
    size_t batchElements;  // kCsvBlockBatchElements but where a test makes batches small
};

// The first element, in row order, that could not be read: its field is missing (the line ran
// out; the element is not written) or is no number (the element is 0).
struct CsvBlockFailure {
    bool failed;
    size_t row;     // within the block
    size_t column;  // within the block
};

// Elements of the caller's array mapped for writing at a time (memoryPrepareForWriting), just
// before a batch of rows of plain numbers is read into them: the array is most often fresh from
// the allocator, and one call maps its pages for less than a fault each. Tests give blocks fewer,
// so that small tables cross batches.
constexpr size_t kCsvBlockBatchElements = 32768;

// How a block is read: on how many threads, and whether the caller's array surely holds all its
// rows x columns elements (which a read ahead of a failure, on threads or a batch of pages mapped
// ahead, needs). Made once per read by csvBlockPlanFor, which counts the first row's fields.
struct CsvBlockPlan {
    unsigned threads;
    bool wholeArray;
};

// The plan for the first stored rows of block. One thread, so that the rows are read strictly in
// order and nothing is written past the first failure, wherever the caller's array may be smaller
// than rows x columns: where rows x columns reals overflow the address space (no array holds them,
// and offsets past the failure would wrap), or where the first row holds fewer than columns fields
// from startColumn on (the read must fail there, and no array need hold the rows after it).
// Otherwise csvThreadsFor, never so many that a thread gets fewer than a few ten thousand
// elements, so that a small table never starts one.
CsvBlockPlan csvBlockPlanFor(const CsvBlock &block, size_t stored);

// Reads rows [0, stored) of block, all of them stored lines (stored <= block.rows), as plan (made
// for this block and stored) says. Every element before the first failure is written, the failing
// one as it says; on one thread nothing after it. On more threads the rows after the failing one
// may be read too. A thread that cannot be started leaves its rows to the calling thread.
CsvBlockFailure csvBlockRead(const CsvBlock &block, size_t stored, const CsvBlockPlan &plan);

}  // namespace zr

#endif
