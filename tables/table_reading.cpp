// SPDX-License-Identifier: BSD-3-Clause
// Reading a table's file into reals: header lines and the first row through the line reader,
// each line copied once into a small NUL-ended buffer (with the padding the fast number reader
// looks into); the other rows the same way on one thread, or in pieces on several
// (table_pieces.h).
#include "table_reading.h"

#include <cstdlib>
#include <cstring>

#include "csv_field_splitter.h"
#include "csv_file.h"
#include "csv_line_reader.h"
#include "csv_loading.h"
#include "csv_number.h"
#include "csv_threads.h"
#include "table_pieces.h"
#include "table_rows.h"

namespace zr {

namespace {

// Everything a read owns, released in one place.
struct Reading {
    CsvLineReader reader;
    char *text;  // the line being read, NUL-ended and padded
    size_t textSize;
    double *fields;   // the row being read
    bool *converted;  // the fields read as numbers (rules.converted)
    TableRowSink rows;
    TableRowRules rules;
};

void releaseReading(Reading *reading)
{
    csvLineReaderClose(&reading->reader);
    free(reading->text);
    free(reading->fields);
    free(reading->converted);
    free(reading->rows.values);
    reading->rows.values = nullptr;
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

// Copies line into the text buffer, right-trimmed as stored lines are, NUL-ended and padded; a
// UTF-8 byte order mark that starts the file is left out.
bool copyLine(Reading *reading, const CsvLineView &line, bool first)
{
    const char *text = line.text;
    size_t length = line.length;
    if (first && length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    return tableCopyRowText(&reading->text, &reading->textSize, text, length);
}

// The first row fixes the number of fields: the columns must lie among them. The reals get room
// for as many rows as the file would hold of lines like the first (a quarter more), so that they
// are seldom moved while they grow: a move holds the old and the new block at once.
TableReadResult startRows(Reading *reading, const TableReadPlan &plan, uint64_t line,
                          size_t lineLength, unsigned long long fileSize)
{
    const auto fields =
        static_cast<size_t>(csvSplitterCountFields(reading->text, plan.delimiter, plan.quotation));
    if (plan.grid && fields < 2) return {TableReadStatus::narrowGrid, line};
    if (!plan.grid) {
        for (size_t i = 0; i < plan.columnCount; ++i) {
            const int column = plan.columns[i];
            if (column < 1 || static_cast<size_t>(column) > fields) {
                return {TableReadStatus::columnBeyond, line, i + 1, fields};
            }
        }
    }
    reading->fields = static_cast<double *>(malloc(fields * sizeof(double)));
    if (reading->fields == nullptr) return {TableReadStatus::outOfMemory};
    if (!plan.grid) {
        reading->converted = static_cast<bool *>(malloc(fields * sizeof(bool)));
        if (reading->converted == nullptr) return {TableReadStatus::outOfMemory};
        tableRowMarkConverted(plan, fields, reading->converted);
        reading->rules.converted = reading->converted;
    }
    reading->rules.fields = fields;
    reading->rows.kept = plan.grid ? fields : 1 + plan.columnCount;
    const unsigned long long expected = fileSize / (lineLength + 1);
    if (expected > 1024 && expected < SIZE_MAX / 2 / sizeof(double) / reading->rows.kept) {
        // Only a saving: without the room, the rows grow as they come.
        (void)tableRowSinkReserve(&reading->rows, static_cast<size_t>(expected + expected / 4));
    }
    return {TableReadStatus::read};
}

TableReadResult appendRow(Reading *reading, const TableReadPlan &plan, uint64_t line)
{
    TableRowSink &rows = reading->rows;
    const bool axisRow = plan.grid && rows.rows == 0;
    const size_t firstAxisRow = plan.grid ? 1 : 0;
    const double *previous =
        rows.rows > firstAxisRow ? &rows.values[(rows.rows - 1) * rows.kept] : nullptr;
    const TableRowOutcome outcome =
        tableRowAppend(reading->rules, reading->text, axisRow, previous, reading->fields, &rows);
    if (outcome.status == TableReadStatus::outOfMemory) return {outcome.status};
    return {outcome.status, line, outcome.field, outcome.fields, outcome.value, outcome.before};
}

// Reads lines up to the end, or only up to the first row when the rest goes in pieces
// (*piecesFrom is then the next file line; 0 when the file ended first).
TableReadResult readLines(Reading *reading, const TableReadPlan &plan, bool firstRowOnly,
                          unsigned long long fileSize, uint64_t *piecesFrom)
{
    const auto headerCount = static_cast<uint64_t>(static_cast<uint32_t>(plan.headerLines));
    CsvLineView line{};
    uint64_t number = 0;
    *piecesFrom = 0;
    for (;;) {
        const CsvReadStatus status = csvLineReaderNext(&reading->reader, &line);
        ++number;
        if (status == CsvReadStatus::endOfInput) {
            if (number <= headerCount) return {TableReadStatus::missingHeaderLine, number};
            break;
        }
        if (status != CsvReadStatus::line) return {statusOfLineRead(status), number};
        if (number <= headerCount) continue;
        if (!copyLine(reading, line, number == 1)) return {TableReadStatus::outOfMemory};
        if (tableLineIsBlank(reading->text)) continue;
        if (reading->fields == nullptr) {
            const TableReadResult started = startRows(reading, plan, number, line.length, fileSize);
            if (started.status != TableReadStatus::read) return started;
        }
        const TableReadResult appended = appendRow(reading, plan, number);
        if (appended.status != TableReadStatus::read) return appended;
        // A grid's first row is its axis: the pieces start after its first row of values.
        if (firstRowOnly && reading->rows.rows > (plan.grid ? 1u : 0u)) {
            *piecesFrom = number + 1;
            return {TableReadStatus::read};
        }
    }
    if (reading->rows.rows == 0) return {TableReadStatus::noRows, number};
    return {TableReadStatus::read};
}

// The size of the file behind stream, or 0 when it cannot be told (a pipe, say).
unsigned long long fileSizeOf(FILE *stream)
{
    if (fseek(stream, 0, SEEK_END) != 0) return 0;
    const long size = ftell(stream);
    rewind(stream);
    return size > 0 ? static_cast<unsigned long long>(size) : 0;
}

}  // namespace

TableReadResult tableRead(FILE *stream, const TableReadPlan &plan, const CsvLoadOptions &options,
                          TableMatrix *matrix)
{
    *matrix = {nullptr, 0, 0, 0};
    const unsigned long long size = fileSizeOf(stream);
    // As many threads as loading the file into the CSV library's store would take.
    const unsigned threads = size > 0 ? csvThreadsFor(size, options.bytesPerThread) : 1;
    Reading reading{};
    reading.rules.plan = &plan;
    reading.rules.fast = csvNumberFastAllowed(plan.delimiter, plan.quotation);
    if (!csvLineReaderOpen(&reading.reader, stream, kCsvReadBlockSize, options.limits.lineLength)) {
        return {TableReadStatus::outOfMemory};
    }
    uint64_t piecesFrom = 0;
    TableReadResult result = readLines(&reading, plan, threads > 1, size, &piecesFrom);
    if (result.status == TableReadStatus::read && piecesFrom > 0) {
        const TablePiecesStart start{csvLineReaderRest(&reading.reader), reading.reader.streamEnded,
                                     stream, piecesFrom};
        const auto pieceBytes = static_cast<size_t>(options.bytesPerThread);
        result = tableReadPieces(start, reading.rules, threads, pieceBytes,
                                 options.limits.lineLength, &reading.rows);
    }
    if (result.status != TableReadStatus::read) {
        releaseReading(&reading);
        return result;
    }
    // The rows' block shrinks to what they fill; a failed shrink keeps the larger block.
    TableRowSink &rows = reading.rows;
    void *shrunk = realloc(rows.values, rows.rows * rows.kept * sizeof(double));
    if (shrunk != nullptr) rows.values = static_cast<double *>(shrunk);
    *matrix = {rows.values, rows.rows, rows.kept, reading.rules.fields};
    rows.values = nullptr;
    releaseReading(&reading);
    return result;
}

}  // namespace zr
