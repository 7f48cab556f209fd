// Block reads: each thread reads its own range of rows into its own part of the caller's array.
#include "csv_block_reader.h"

#include <cstdlib>

#include "csv_field_reader.h"
#include "platform.h"

namespace zr {
namespace {

// Below this many elements a thread costs more to start than it saves (measured with
// bench/csv_bench on 8-column rows: a thread pays from about 20,000 short fields on).
constexpr size_t kElementsPerThread = 32768;
constexpr unsigned kMostThreads = 64;

// Reads rows [begin, end) of block; the first failure among them, if any.
CsvBlockFailure readRows(const CsvBlock &block, size_t begin, size_t end)
{
    CsvFieldReader reader = csvFieldReaderFor(block.file);
    const char *line = nullptr;
    for (size_t i = begin; i < end; ++i) {
        line = i == begin ? csvLineStoreAt(&block.file->lines, block.firstLine + i) : csvFieldReaderNextLine(reader, line);
        csvFieldReaderStartLine(&reader, line);
        // Stepping stops with the line, so a far start column costs no more than the line's fields.
        for (int skipped = 1; skipped < block.startColumn && reader.next != nullptr; ++skipped) csvFieldReaderSkip(&reader);
        double *row = block.values + i * block.columns;
        for (size_t j = 0; j < block.columns; ++j) {
            if (reader.next == nullptr || csvFieldReaderRead(&reader, &row[j]) != CsvNumberStatus::converted) {
                return {true, i, j};
            }
        }
    }
    return {false, 0, 0};
}

struct RowRange {
    const CsvBlock *block;
    size_t begin;
    size_t end;
    CsvBlockFailure failure;
};

void readRange(void *context)
{
    auto *range = static_cast<RowRange *>(context);
    range->failure = readRows(*range->block, range->begin, range->end);
}

}  // namespace

CsvBlockFailure csvBlockRead(const CsvBlock &block, size_t rows, unsigned threads)
{
    if (threads <= 1 || rows < 2) return readRows(block, 0, rows);
    if (threads > kMostThreads) threads = kMostThreads;
    if (threads > rows) threads = static_cast<unsigned>(rows);
    // Fixed records on the stack: no allocation, so no failure, for the threads' bookkeeping.
    RowRange ranges[kMostThreads];
    Thread workers[kMostThreads];
    bool started[kMostThreads] = {};
    for (unsigned t = 0; t < threads; ++t) {
        ranges[t] = {&block, rows * t / threads, rows * (t + 1) / threads, {false, 0, 0}};
        workers[t] = {ThreadId{}, readRange, &ranges[t]};
        // The calling thread takes the first range itself, and any range no thread could take.
        started[t] = t > 0 && threadStart(&workers[t]);
    }
    for (unsigned t = 0; t < threads; ++t) {
        if (!started[t]) readRange(&ranges[t]);
    }
    for (unsigned t = 0; t < threads; ++t) {
        if (started[t]) threadJoin(&workers[t]);
    }
    // The ranges are in row order, so the first range that failed holds the first failure.
    for (unsigned t = 0; t < threads; ++t) {
        if (ranges[t].failure.failed) return ranges[t].failure;
    }
    return {false, 0, 0};
}

unsigned csvBlockThreads(size_t rows, size_t columns)
{
    const size_t elements = rows * (columns > 0 ? columns : 1);
    const size_t worthwhile = elements / kElementsPerThread;
    if (const char *setting = getenv("ZR_CSV_THREADS")) {
        const long asked = strtol(setting, nullptr, 10);
        if (asked >= 1) return asked < static_cast<long>(kMostThreads) ? static_cast<unsigned>(asked) : kMostThreads;
    }
    const unsigned processors = threadProcessorCount();
    if (worthwhile < 2) return 1;
    return worthwhile < processors ? static_cast<unsigned>(worthwhile) : processors;
}

}  // namespace zr
