// SPDX-License-Identifier: BSD-3-Clause
// Block reads: each thread reads its own range of rows into its own part of the caller's array.
#include "csv_block_reader.h"

#include "csv_field_reader.h"
#include "parallel_tasks.h"
#include "platform.h"

namespace zr {

size_t csvBlockBatchElements = 32768;

namespace {

// Below this many elements a thread costs more to start than it saves (bench/csv_bench: a thread
// pays from about 20,000 short fields on).
constexpr unsigned long long kElementsPerThread = 32768;

// Reads rows [row, end) of block as far as they are rows of plain numbers read from their first
// field, as csvFieldReaderReadRows does, a batch at a time, each batch's elements mapped for
// writing first. *read is the number of rows read; returns the line after them.
const char *readPlainRows(const CsvFieldReader &reader, const char *line, const CsvBlock &block,
                          size_t row, size_t end, size_t *read)
{
    const size_t batch = csvBlockBatchElements / block.columns + 1;
    size_t done = 0;
    for (;;) {
        const size_t left = end - row - done;
        const size_t rows = left < batch ? left : batch;
        double *values = block.values + (row + done) * block.columns;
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
CsvBlockFailure readRows(const CsvBlock &block, size_t begin, size_t end)
{
    if (begin == end) return {false, 0, 0};  // the block may start past the table
    CsvFieldReader reader = csvFieldReaderFor(block.file);
    const bool wholeRows = block.startColumn == 1 && block.columns > 0;
    const char *line = csvLineStoreAt(&block.file->lines, block.firstLine + begin);
    for (size_t i = begin; i < end; ++i) {
        if (wholeRows) {
            size_t read = 0;
            line = readPlainRows(reader, line, block, i, end, &read);
            i += read;
            if (i == end) break;
        }
        csvFieldReaderStartLine(&reader, line);
        // Stepping stops with the line, so a far start column costs no more than the line's fields.
        for (int skipped = 1; skipped < block.startColumn && reader.next != nullptr; ++skipped)
            csvFieldReaderSkip(&reader);
        double *row = block.values + i * block.columns;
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

struct RowRanges {
    const CsvBlock *block;
    size_t rows;
    unsigned count;
    CsvBlockFailure failures[kMostParallelTasks];
};

void readRange(void *context, unsigned task)
{
    auto *ranges = static_cast<RowRanges *>(context);
    const size_t begin = ranges->rows * task / ranges->count;
    const size_t end = ranges->rows * (task + 1) / ranges->count;
    ranges->failures[task] = readRows(*ranges->block, begin, end);
}

}  // namespace

CsvBlockFailure csvBlockRead(const CsvBlock &block, size_t rows, unsigned threads)
{
    if (threads > kMostParallelTasks) threads = kMostParallelTasks;
    if (threads > rows) threads = static_cast<unsigned>(rows);
    if (threads <= 1) return readRows(block, 0, rows);
    RowRanges ranges{&block, rows, threads, {}};
    parallelTasksRun(threads, readRange, &ranges);
    // The ranges are in row order, so the first range that failed holds the first failure.
    for (unsigned t = 0; t < threads; ++t) {
        if (ranges.failures[t].failed) return ranges.failures[t];
    }
    return {false, 0, 0};
}

unsigned csvBlockThreads(size_t rows, size_t columns)
{
    return parallelTasksFor(static_cast<unsigned long long>(rows) * (columns > 0 ? columns : 1),
                            kElementsPerThread);
}

}  // namespace zr
