// SPDX-License-Identifier: BSD-3-Clause
// Block reads: each thread reads its own range of rows into its own part of the caller's array.
#include "csv_block_reader.h"

#include <cstdint>

#include "checks.h"
#include "csv_field_reader.h"
#include "csv_threads.h"
#include "parallel_tasks.h"
#include "platform.h"

namespace zr {
namespace {

// Below this many elements a thread costs more to start than it saves (bench/csv_bench: a thread
// pays from about 20,000 short fields on).
constexpr unsigned long long kElementsPerThread = 32768;

// The most elements whose offsets in bytes fit a size_t.
constexpr size_t kMostElements = SIZE_MAX / sizeof(double);

// Whether every element of the rows x columns block has an offset in the address space, so that
// no row's place wraps round.
bool fitsAddressSpace(const CsvBlock &block)
{
    return block.columns == 0 || block.rows <= kMostElements / block.columns;
}

// Whether the block's first row (a stored line) has columns fields from startColumn on.
bool firstRowHolds(const CsvBlock &block)
{
    const uint64_t fields =
        csvFileFieldsOf(block.file, csvLineStoreAt(&block.file->lines, block.firstLine));
    const auto skipped = static_cast<uint64_t>(block.startColumn - 1);
    return fields >= skipped && fields - skipped >= block.columns;
}

// Row i of the block. A row is reached only after every row before it gave columns fields, so
// the elements before it exist and their offsets cannot have wrapped.
double *rowAt(const CsvBlock &block, size_t i)
{
    ZR_EXPECTS(i == 0 || block.columns <= kMostElements / i);
    return block.values + i * block.columns;
}

// Whether the block's stored rows are more than one batch.
bool crossesBatches(const CsvBlock &block, size_t stored)
{
    return block.columns > 0 && stored > block.batchElements / block.columns;
}

// Whether the caller's array is mapped a batch of rows ahead of the rows read into it: for a block
// of more than one batch, and only where the array surely holds every element (as for reads on
// threads), since a batch may reach past a row that fails.
bool preparesPages(const CsvBlock &block, size_t stored, const CsvBlockPlan &plan)
{
    return crossesBatches(block, stored) && plan.wholeArray;
}

// Reads rows [row, end) of block as far as they are rows of plain numbers read from their first
// field, as csvFieldReaderReadRows does, a batch at a time, each batch's elements mapped for
// writing first where prepare says. *read is the number of rows read; returns the line after them.
const char *readPlainRows(const CsvFieldReader &reader, const char *line, const CsvBlock &block,
                          size_t row, size_t end, bool prepare, size_t *read)
{
    if (!prepare)
        return csvFieldReaderReadRows(reader, line, rowAt(block, row), block.columns, end - row,
                                      read);
    const size_t batch = block.batchElements / block.columns + 1;
    size_t done = 0;
    for (;;) {
        const size_t left = end - row - done;
        const size_t rows = left < batch ? left : batch;
        double *values = rowAt(block, row + done);
        memoryPrepareForWriting(values, rows * block.columns * sizeof(double));
        size_t got = 0;
        line = csvFieldReaderReadRows(reader, line, values, block.columns, rows, &got);
        done += got;
        if (got < rows || done == end - row) break;
    }
    *read = done;
    return line;
}

// Reads rows [begin, end) of block; the first failure among them, if any. Rows of plain numbers
// read from their first field go many in one call; any other row goes field by field.
CsvBlockFailure readRows(const CsvBlock &block, size_t begin, size_t end, bool prepare)
{
    if (begin == end) return {false, 0, 0};  // the block may start past the table
    // Made here, on the thread that reads, not once by the caller: the fast reader is right only
    // in round-to-nearest, and the rounding mode is each thread's own (whether a new thread takes
    // its creator's differs between platforms), so it is asked on the thread whose arithmetic it
    // is about.
    CsvFieldReader reader = csvFieldReaderFor(block.file);
    const bool wholeRows = block.startColumn == 1 && block.columns > 0;
    const char *line = csvLineStoreAt(&block.file->lines, block.firstLine + begin);
    for (size_t i = begin; i < end; ++i) {
        if (wholeRows) {
            size_t read = 0;
            line = readPlainRows(reader, line, block, i, end, prepare, &read);
            i += read;
            if (i == end) break;
        }
        csvFieldReaderStartLine(&reader, line);
        // Stepping stops with the line, so a far start column costs no more than the line's fields.
        for (int skipped = 1; skipped < block.startColumn && reader.next != nullptr; ++skipped)
            csvFieldReaderSkip(&reader);
        double *row = rowAt(block, i);
        for (size_t j = 0; j < block.columns; ++j) {
            // Plain numbers in one call; the field after them, if any is needed, the general way.
            j += csvFieldReaderReadPlain(&reader, &row[j], block.columns - j);
            if (j == block.columns) break;
            if (reader.next == nullptr ||
                csvFieldReaderRead(&reader, &row[j]) != CsvNumberStatus::converted) {
                return {true, i, j};
            }
        }
        if (i + 1 < end) line = csvFieldReaderNextLine(reader, line);
    }
    return {false, 0, 0};
}

// Each task reads its own range of rows and keeps its failure in its own record; the caller
// reads the records after the join.
struct RowRanges {
    const CsvBlock *block;
    size_t rows;
    unsigned count;
    bool prepare;
    CsvBlockFailure failures[kMostParallelTasks];
};

void readRange(void *context, unsigned task)
{
    auto *ranges = static_cast<RowRanges *>(context);
    const size_t begin = ranges->rows * task / ranges->count;
    const size_t end = ranges->rows * (task + 1) / ranges->count;
    ranges->failures[task] = readRows(*ranges->block, begin, end, ranges->prepare);
}

}  // namespace

CsvBlockFailure csvBlockRead(const CsvBlock &block, size_t stored, const CsvBlockPlan &plan)
{
    unsigned threads = plan.threads;
    ZR_EXPECTS(block.startColumn >= 1);
    ZR_EXPECTS(stored <= block.rows);
    ZR_EXPECTS(stored == 0 || (block.firstLine < block.file->lines.lineCount &&
                               stored <= block.file->lines.lineCount - block.firstLine));
    ZR_EXPECTS(stored == 0 || block.columns == 0 || block.values != nullptr);
    if (threads > kMostParallelTasks) threads = kMostParallelTasks;
    if (threads > stored) threads = static_cast<unsigned>(stored);
    const bool prepare = preparesPages(block, stored, plan);
    if (threads <= 1) return readRows(block, 0, stored, prepare);
    // Threads read ahead of a failure, which only an array of all rows x columns elements holds;
    // the range bounds are formed as rows x task.
    ZR_EXPECTS(plan.wholeArray);
    ZR_EXPECTS(stored <= SIZE_MAX / kMostParallelTasks);
    RowRanges ranges{&block, stored, threads, prepare, {}};
    parallelTasksRun(threads, readRange, &ranges);
    // The ranges are in row order, so the first range that failed holds the first failure.
    for (unsigned t = 0; t < threads; ++t) {
        if (ranges.failures[t].failed) return ranges.failures[t];
    }
    return {false, 0, 0};
}

CsvBlockPlan csvBlockPlanFor(const CsvBlock &block, size_t stored)
{
    if (stored == 0 || !fitsAddressSpace(block)) return {1, false};
    const unsigned threads = csvThreadsFor(static_cast<unsigned long long>(stored) *
                                               (block.columns > 0 ? block.columns : 1),
                                           kElementsPerThread);
    // The first row is counted once, and only for a block that would go on threads or cross
    // batches: a small read pays nothing for it.
    const bool wholeArray = (threads > 1 || crossesBatches(block, stored)) && firstRowHolds(block);
    return {wholeArray ? threads : 1, wholeArray};
}

}  // namespace zr
