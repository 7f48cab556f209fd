// SPDX-License-Identifier: BSD-3-Clause
// Fuzz target: a CSV file with create arguments, a dimension query and a block query drawn from
// the input. Bytes 0-6: delimiter, quotation (0 and 255 make invalid one-character arguments),
// header lines, start row, start column (all signed), rows and columns of the block (their low four
// bits, but one of the wrapping counts for rows where byte 5's bit 6 is set and its low bits are 13
// to 15, for columns from 0xF0 on); the rest is the file. Every answer is checked against the
// reference reader of the tests, each block read into a guarded array of just the elements it may
// touch. The table limits are small (200 rows, 50 columns, lines of 1000 bytes), so that NUL bytes,
// endless lines and counts past the limits are reached and their errors checked too. Half the
// inputs (byte 5's high bit) load and read on 2 to 5 threads (ZR_CSV_THREADS, the loading threshold
// lowered so that every file takes the whole-file path); of the others, those with byte 5's bit 4
// set load whole on one thread, the rest line by line. A threaded block read that fails may leave
// values in the elements after the failing one, so only those up to it are compared there, unless
// the block must be read row after row.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZR_CSVFile.h"
#include "csv_block_check.h"
#include "csv_file.h"
#include "csv_lifecycle.h"
#include "csv_loading.h"
#include "csv_reference_reader.h"
#include "fuzz_file.h"
#include "fuzz_target.h"
#include "guarded_array.h"
#include "longjmp_host.h"

namespace {

struct Create {
    const char *path;
    char delimiter[3];
    char quotation[3];
    int headerLines;
    void *handle;
};

struct Read {
    void *handle;
    int start[2];
    double *values;
    size_t rows;
    size_t columns;
};

// The loading options of this input: its limits and its loading path.
zr::CsvLoadOptions loadOptions = zr::kCsvLoadDefaults;

void create(void *context)
{
    auto *c = static_cast<Create *>(context);
    c->handle = zr::csvCreate(c->path, c->delimiter, c->quotation, c->headerLines, 0, loadOptions);
}

void read(void *context)
{
    auto *r = static_cast<Read *>(context);
    ZR_getDoubleArray2DFromCSV(r->handle, r->start, r->values, r->rows, r->columns);
}

// A one-character argument, or an invalid one: empty for 0, two characters for 255.
void argument(char *out, uint8_t byte)
{
    out[0] = static_cast<char>(byte);
    out[1] = byte == 255 ? static_cast<char>(byte) : '\0';
    out[2] = '\0';
}

// Marks elements that a read left alone.
constexpr double kFiller = -12345.678;

constexpr size_t kWrapping = sizeof zrtest::kWrappingCounts / sizeof zrtest::kWrappingCounts[0];

// Rows from byte 5, whose high bit and bits 4 and 5 choose the threads: its low four bits, but a
// wrapping count where bit 6 is set and the low bits are 13 to 15.
size_t rowsFrom(uint8_t byte)
{
    const unsigned low = byte & 0x0F;
    return (byte & 0x40) != 0 && low >= 16 - kWrapping
               ? zrtest::kWrappingCounts[low - (16 - kWrapping)]
               : low;
}

// Columns from byte 6: below 16, or from 0xF0 on a wrapping count.
size_t columnsFrom(uint8_t byte)
{
    return byte < 0xF0 ? byte % 16 : zrtest::kWrappingCounts[(byte & 0x0F) % kWrapping];
}

// Reads r's block into a guarded array of the elements the read may touch (first filled with
// kFiller) and traps unless the values, the elements left alone and the error text are the
// reference's: on threads only the elements up to the first failing one, unless the block must be
// read row after row. Without a reference only blocks whose m x n array can be had are read.
void readAndCompare(Read r, const zrref::ReferenceTable *reference, bool threaded)
{
    if (reference == nullptr) {
        if (r.columns > 0 && r.rows > 256 / r.columns) return;
        zrtest::GuardedArray values(r.rows * r.columns, kFiller);
        r.values = values.data();
        zrtest::raisedViaLongjmp(read, &r);
        return;
    }
    const zrref::ReferenceBlock expected =
        zrref::referenceBlock(*reference, r.start, r.rows, r.columns, kFiller);
    const zrtest::BlockCheck check =
        zrtest::blockCheck(*reference, expected, r.start, r.rows, r.columns, !threaded);
    zrtest::GuardedArray values(check.length, kFiller);
    r.values = values.data();
    const bool raised = zrtest::raisedViaLongjmp(read, &r);
    const std::string error = raised ? zrtest::lastLongjmpError() : "";
    if (error != expected.error) __builtin_trap();
    if (!zrtest::sameAsReference(values, check, expected, kFiller)) __builtin_trap();
}

constexpr zr::CsvLimits kLimits = {200, 50, 1000};

std::string loadError(const char *reason, uint64_t line, const char *path)
{
    char text[512];
    snprintf(text, sizeof text, "Error reading line %lu from file \"%s\": %s\n",
             static_cast<unsigned long>(line), path, reason);
    return text;
}

struct LineFault {
    uint64_t line;  // 0 for none
    const char *reason;
};

// The first line, in file order, that holds a NUL byte or is longer than the limit (whichever
// byte comes first), and the number of lines of the file.
LineFault firstLineFault(const uint8_t *text, size_t size, uint64_t *lines)
{
    uint64_t line = 1;
    size_t column = 0;
    *lines = size > 0 ? 1 : 0;
    for (size_t at = 0; at < size; ++at) {
        if (text[at] == '\n') {
            if (at + 1 < size) ++*lines;
            ++line;
            column = 0;
            continue;
        }
        if (text[at] == '\0') return {line, "The line holds a NUL byte (is the file UTF-16?)."};
        if (++column > kLimits.lineLength) return {line, "The line is longer than 1000 bytes."};
    }
    return {0, nullptr};
}

// The error create must raise for a file that breaks a limit, "" when it breaks none. A table
// past the row limit is refused at its first line too many, unless a bad line comes first.
// Without header lines a UTF-8 byte order mark at the start is no part of the first line, so its
// three bytes count toward no line's length.
std::string limitFault(const uint8_t *text, size_t size, int headerLines, const char *path)
{
    if (headerLines == 0 && size >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        size -= 3;
    }
    uint64_t lines = 0;
    const LineFault fault = firstLineFault(text, size, &lines);
    const auto headers = static_cast<uint64_t>(static_cast<uint32_t>(headerLines));
    const uint64_t firstTooMany = headers + kLimits.rows + 1;
    if (lines >= firstTooMany && (fault.line == 0 || firstTooMany < fault.line)) {
        return loadError("The table has more than 200 rows.", firstTooMany, path);
    }
    return fault.line != 0 ? loadError(fault.reason, fault.line, path) : "";
}

// The error for a first line with more fields than the limit, or "".
std::string columnFault(const zrref::ReferenceTable &table, int headerLines, const char *path)
{
    int rows = 0;
    int columns = 0;
    zrref::referenceDimensions(table, &rows, &columns);
    if (columns <= static_cast<int>(kLimits.columns)) return "";
    return loadError("The line has more than 50 fields.",
                     static_cast<uint64_t>(static_cast<uint32_t>(headerLines)) + 1, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 7) return 0;
    Create c{zrfuzz::asFile(data + 7, size - 7), {}, {}, static_cast<int8_t>(data[2]), nullptr};
    argument(c.delimiter, data[0]);
    argument(c.quotation, data[1]);
    loadOptions.limits = kLimits;
    const bool threaded = (data[5] & 0x80) != 0;
    // The others load line by line, or whole on one thread where byte 5's bit 4 is set.
    const bool whole = threaded || (data[5] & 0x10) != 0;
    loadOptions.bytesPerThread = whole ? 1 : UINT64_MAX;
    setenv("ZR_CSV_THREADS", threaded ? std::to_string(2 + ((data[5] >> 4) & 3)).c_str() : "1", 1);
    // The reference takes valid arguments only, and files that load within the limits.
    const bool validArguments = data[0] != 0 && data[0] != 255 && data[1] != 0 && data[1] != 255;
    std::string expectedError =
        validArguments ? limitFault(data + 7, size - 7, c.headerLines, c.path) : "";
    zrref::ReferenceTable reference;
    const bool comparable = validArguments && expectedError.empty();
    if (comparable) {
        reference = zrref::referenceLoad(c.path, c.delimiter, c.quotation[0], c.headerLines);
        expectedError = reference.error.empty() ? columnFault(reference, c.headerLines, c.path)
                                                : reference.error;
    }
    const zrref::ReferenceTable *expected =
        comparable && expectedError.empty() ? &reference : nullptr;
    const bool raised = zrtest::raisedViaLongjmp(create, &c);
    if (validArguments &&
        (raised ? std::string(zrtest::lastLongjmpError()) : std::string()) != expectedError) {
        __builtin_trap();
    }
    if (raised) return 0;

    int rows = -1;
    int columns = -1;
    ZR_getArray2DDimensionsFromCSV(c.handle, &rows, &columns);
    if (rows < 0 || columns < 0 || (rows == 0) != (columns == 0)) __builtin_trap();
    if (expected != nullptr) {
        int expectedRows = -1;
        int expectedColumns = -1;
        zrref::referenceDimensions(reference, &expectedRows, &expectedColumns);
        if (rows != expectedRows || columns != expectedColumns) __builtin_trap();
    }

    readAndCompare({c.handle,
                    {static_cast<int8_t>(data[3]), static_cast<int8_t>(data[4])},
                    nullptr,
                    rowsFrom(data[5]),
                    columnsFrom(data[6])},
                   expected, threaded);
    // The whole table as the dimension query sizes it.
    const auto allRows = static_cast<size_t>(rows);
    readAndCompare({c.handle, {1, 1}, nullptr, allRows, static_cast<size_t>(columns)}, expected,
                   threaded);
    // One column past the first row's fields is missing, whatever the other rows hold.
    if (rows > 0) {
        Read past{c.handle, {1, columns + 1}, nullptr, 1, 1};
        zrtest::GuardedArray values(1, kFiller);
        past.values = values.data();
        if (!zrtest::raisedViaLongjmp(read, &past)) __builtin_trap();
        readAndCompare(past, expected, threaded);
    }
    ZR_destroyCSV(c.handle);
    return 0;
}
