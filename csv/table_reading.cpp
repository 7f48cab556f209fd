// SPDX-License-Identifier: BSD-3-Clause
// Reading a table's file into reals: lines from the line reader, each copied once into a small
// NUL-ended buffer (with the padding the fast number reader looks into), split by the quotation
// rule and converted, its kept fields appended to the matrix.
#include "table_reading.h"

#include <cstdlib>
#include <cstring>

#include "capacity_growth.h"
#include "csv_field_splitter.h"
#include "csv_file.h"
#include "csv_line_reader.h"
#include "csv_line_store.h"
#include "csv_number.h"

namespace zr {

namespace {

// One line made a NUL-ended string with padding after it, and the reals of the row it holds.
struct RowScratch {
    char *text;
    size_t textSize;
    double *fields;
    size_t fieldCapacity;
};

// Everything a read owns, released in one place.
struct Reading {
    CsvLineReader reader;
    RowScratch scratch;
    TableMatrix matrix;
    size_t rowCapacity;
};

void releaseReading(Reading *reading)
{
    csvLineReaderClose(&reading->reader);
    free(reading->scratch.text);
    free(reading->scratch.fields);
    free(reading->matrix.values);
    reading->matrix = {nullptr, 0, 0, 0};
}

TableReadStatus statusOfLineRead(CsvReadStatus status)
{
    switch (status) {
    case CsvReadStatus::readError: return TableReadStatus::readError;
    case CsvReadStatus::nulByte: return TableReadStatus::nulByte;
    case CsvReadStatus::tooLong: return TableReadStatus::tooLong;
    default: return TableReadStatus::outOfMemory;
    }
}

// Copies line into the scratch text, right-trimmed as stored lines are, NUL-ended and padded.
bool copyLine(RowScratch *scratch, const CsvLineView &line, bool first)
{
    const char *text = line.text;
    size_t length = line.length;
    if (first && length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    length = csvLineStoreTrimmedLength(text, length);
    const size_t needed = length + 1 + kCsvTextPadding;
    if (needed > scratch->textSize &&
        !capacityGrowBytes(&scratch->text, &scratch->textSize, needed, 256)) {
        return false;
    }
    memcpy(scratch->text, text, length);
    memset(scratch->text + length, 0, 1 + kCsvTextPadding);
    return true;
}

// A line of blanks alone (the trim keeps one) holds no row.
bool isBlank(const char *text)
{
    return text[0] == '\0' || (csvLineStoreIsTrailingBlank(text[0]) && text[1] == '\0');
}

size_t countFields(const char *text, char delimiter, char quotation)
{
    size_t count = 1;
    for (const char *end = csvSplitterFieldEnd(text, delimiter, quotation); *end != '\0';
         end = csvSplitterFieldEnd(end + 1, delimiter, quotation)) {
        ++count;
    }
    return count;
}

struct RowOutcome {
    TableReadStatus status;
    uint64_t field;   // notANumber: the field, from 1
    uint64_t fields;  // fieldCount: the fields the line has
};

// Converts the fields of text into fields[0, count): every one but the first when skipFirst (left
// 0). A line of another number of fields is fieldCount, counted whole.
RowOutcome convertRow(const char *text, const TableReadPlan &plan, bool fast, bool skipFirst,
                      double *fields, size_t count)
{
    const char *at = text;
    size_t index = 0;
    if (skipFirst) {
        const char *end = csvSplitterFieldEnd(at, plan.delimiter, plan.quotation);
        fields[index++] = 0.0;
        if (*end == '\0') return {TableReadStatus::fieldCount, 0, 1};
        at = end + 1;
    }
    for (;;) {
        if (index == count) {
            return {TableReadStatus::fieldCount, 0,
                    count + countFields(at, plan.delimiter, plan.quotation)};
        }
        if (fast) {
            size_t read = 0;
            const char *stop =
                csvNumberReadRun(at, plan.delimiter, fields + index, count - index, &read);
            if (read > 0) {
                index += read;
                if (*stop == '\0') break;
                at = stop + 1;
                continue;
            }
        }
        const char *end = csvSplitterFieldEnd(at, plan.delimiter, plan.quotation);
        if (csvNumberConvertField(at, end, plan.quotation, fields + index) !=
            CsvNumberStatus::converted) {
            return {TableReadStatus::notANumber, index + 1, 0};
        }
        ++index;
        if (*end == '\0') break;
        at = end + 1;
    }
    if (index != count) return {TableReadStatus::fieldCount, 0, index};
    return {TableReadStatus::read, 0, 0};
}

// The reals a row keeps, in order: every field of a grid; else the abscissa and the columns.
size_t keptPerRow(const TableReadPlan &plan, size_t fields)
{
    return plan.grid ? fields : 1 + plan.columnCount;
}

// Room for one more row in the matrix.
bool growMatrix(Reading *reading)
{
    TableMatrix &matrix = reading->matrix;
    if (matrix.rows < reading->rowCapacity) return true;
    const uint64_t limit = SIZE_MAX / sizeof(double) / matrix.columns;
    const uint64_t capacity = capacityToHold(reading->rowCapacity, matrix.rows + 1, 1024, limit);
    if (capacity == 0) return false;
    void *grown =
        realloc(matrix.values, static_cast<size_t>(capacity) * matrix.columns * sizeof(double));
    if (grown == nullptr) return false;
    matrix.values = static_cast<double *>(grown);
    reading->rowCapacity = static_cast<size_t>(capacity);
    return true;
}

// The first row fixes the number of fields: the columns must lie among them, and the scratch row
// holds them.
TableReadResult startMatrix(Reading *reading, const TableReadPlan &plan, uint64_t line)
{
    const size_t fields = countFields(reading->scratch.text, plan.delimiter, plan.quotation);
    if (!plan.grid) {
        for (size_t i = 0; i < plan.columnCount; ++i) {
            const int column = plan.columns[i];
            if (column < 1 || static_cast<size_t>(column) > fields) {
                return {TableReadStatus::columnBeyond, line, i + 1, fields};
            }
        }
    }
    reading->scratch.fields = static_cast<double *>(malloc(fields * sizeof(double)));
    if (reading->scratch.fields == nullptr) return {TableReadStatus::outOfMemory, 0, 0, 0};
    reading->scratch.fieldCapacity = fields;
    reading->matrix.columns = keptPerRow(plan, fields);
    reading->matrix.fileColumns = fields;
    return {TableReadStatus::read, 0, 0, 0};
}

bool isNaN(double value) { return value != value; }

bool inOrder(double before, double after, bool strict)
{
    return strict ? after > before : after >= before;
}

// Converts the row in the scratch text and appends what it keeps.
TableReadResult appendRow(Reading *reading, const TableReadPlan &plan, bool fast, uint64_t line)
{
    const bool axisRow = plan.grid && reading->matrix.rows == 0;
    double *fields = reading->scratch.fields;
    const size_t count = reading->scratch.fieldCapacity;
    const RowOutcome row = convertRow(reading->scratch.text, plan, fast, axisRow, fields, count);
    if (row.status == TableReadStatus::fieldCount) return {row.status, line, count, row.fields};
    if (row.status != TableReadStatus::read) return {row.status, line, row.field, row.fields};
    TableMatrix &matrix = reading->matrix;
    if (axisRow) {
        for (size_t i = 1; i < count; ++i) {
            if (isNaN(fields[i])) return {TableReadStatus::nanInAxis, line, i + 1, 0};
            if (i > 1 && !inOrder(fields[i - 1], fields[i], plan.strict)) {
                return {TableReadStatus::axisOrder, line, i + 1, 0, fields[i], fields[i - 1]};
            }
        }
    } else {
        if (isNaN(fields[0])) return {TableReadStatus::nanInAxis, line, 1, 0};
        const size_t firstAxisRow = plan.grid ? 1 : 0;
        if (matrix.rows > firstAxisRow) {
            const double before = matrix.values[(matrix.rows - 1) * matrix.columns];
            if (!inOrder(before, fields[0], plan.strict)) {
                return {TableReadStatus::axisOrder, line, 1, 0, fields[0], before};
            }
        }
    }
    if (!growMatrix(reading)) return {TableReadStatus::outOfMemory, 0, 0, 0};
    double *out = matrix.values + matrix.rows * matrix.columns;
    if (plan.grid) {
        memcpy(out, fields, count * sizeof(double));
    } else {
        out[0] = fields[0];
        for (size_t i = 0; i < plan.columnCount; ++i) {
            out[i + 1] = fields[static_cast<size_t>(plan.columns[i]) - 1];
        }
    }
    ++matrix.rows;
    return {TableReadStatus::read, 0, 0, 0};
}

TableReadResult readRows(Reading *reading, const TableReadPlan &plan)
{
    const bool fast = csvNumberFastAllowed(plan.delimiter, plan.quotation);
    const auto headerCount = static_cast<uint64_t>(static_cast<uint32_t>(plan.headerLines));
    CsvLineView line{};
    uint64_t number = 0;
    for (;;) {
        const CsvReadStatus status = csvLineReaderNext(&reading->reader, &line);
        ++number;
        if (status == CsvReadStatus::endOfInput) {
            if (number <= headerCount) return {TableReadStatus::missingHeaderLine, number, 0, 0};
            break;
        }
        if (status != CsvReadStatus::line) return {statusOfLineRead(status), number, 0, 0};
        if (number <= headerCount) continue;
        if (!copyLine(&reading->scratch, line, number == 1)) {
            return {TableReadStatus::outOfMemory, 0, 0, 0};
        }
        if (isBlank(reading->scratch.text)) continue;
        if (reading->scratch.fields == nullptr) {
            const TableReadResult started = startMatrix(reading, plan, number);
            if (started.status != TableReadStatus::read) return started;
        }
        const TableReadResult appended = appendRow(reading, plan, fast, number);
        if (appended.status != TableReadStatus::read) return appended;
    }
    if (reading->matrix.rows == 0) return {TableReadStatus::noRows, number, 0, 0};
    return {TableReadStatus::read, 0, 0, 0};
}

}  // namespace

TableReadResult tableRead(FILE *stream, const TableReadPlan &plan, TableMatrix *matrix)
{
    Reading reading{};
    *matrix = {nullptr, 0, 0, 0};
    if (!csvLineReaderOpen(&reading.reader, stream, kCsvReadBlockSize, csvLimits.lineLength)) {
        return {TableReadStatus::outOfMemory, 0, 0, 0};
    }
    const TableReadResult result = readRows(&reading, plan);
    if (result.status != TableReadStatus::read) {
        releaseReading(&reading);
        return result;
    }
    // The rows' block shrinks to what they fill; a failed shrink keeps the larger block.
    TableMatrix &read = reading.matrix;
    void *shrunk = realloc(read.values, read.rows * read.columns * sizeof(double));
    if (shrunk != nullptr) read.values = static_cast<double *>(shrunk);
    *matrix = read;
    reading.matrix = {nullptr, 0, 0, 0};
    releaseReading(&reading);
    return result;
}

}  // namespace zr
