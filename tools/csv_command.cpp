// SPDX-License-Identifier: BSD-3-Clause
// zrfile csv: a table checked row by row as a model's read of the whole table would go, with its
// first rows shown, or one block of it read as a model asks for it.
#include "csv_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "command_line.h"
#include "csv_hints.h"
#include "file_lines.h"
#include "text_forms.h"
#include "tool_support.h"

namespace zrfile {
namespace {

// Reads the csv command's words into a CsvRequest, loads the file through the CSV library and then
// either reads one block or goes through every row in stretches. The table's handle is owned by
// runCsvCommand and passed on, with the settings it was loaded with, in a CsvTable. A LibraryError
// from loading or from a reported read is caught just long enough to print hints and is then
// thrown on, so a normal return means that the requested reads succeeded. Values are kept row
// after row in one flat array.
constexpr size_t kDefaultShownRows = 10;
constexpr uint64_t kShownHeaderLines = 10;
constexpr size_t kValuesPerRead = 1 << 16;  // how many reals one read of whole rows fills at most

// The initial values are what the command does without options. start and size are used only when
// block is set; start counts from 1 and both hold the row part before the column part.
struct CsvRequest {
    std::string file;
    std::string delimiter = ",";
    std::string quotation = "\"";
    int headerLines = 0;
    size_t shownRows = kDefaultShownRows;
    uint64_t copyLimit = kDefaultCopyLimit;
    bool block = false;
    int start[2] = {1, 1};
    size_t size[2] = {0, 0};
    bool json = false;
};

using CsvHandle = std::unique_ptr<void, void (*)(void *)>;

// The order must match kCsvOptions: CommandLine reports an option by its position in that list,
// and readOption switches on these values.
enum CsvOption { kDelimiter, kQuotation, kHeaderLines, kRows, kBlock, kCopyLimit, kJson };

const std::vector<OptionDefinition> kCsvOptions = {
    {"delimiter", 'd', true}, {"quotation", 'q', true}, {"header-lines", 'H', true},
    {"rows", 'n', true},      {"block", 'b', true},     {"copy-limit", 0, true},
    {"json", 'j', false},
};

void readBlockArgument(CommandLine *arguments, const GivenOption &option, CsvRequest *request)
{
    // getopt has already taken ROW as the option's value, so three words remain. "--block 2 1 5 3"
    // gives start {2, 1} and size {5, 3}.
    const std::vector<std::string> more = arguments->moreValues(option, 3);
    request->start[0] = parseInt(option.value, "--block ROW");
    request->start[1] = parseInt(more[0], "--block COLUMN");
    request->size[0] = parseCount(more[1], "--block ROWS");
    request->size[1] = parseCount(more[2], "--block COLUMNS");
    request->block = true;
}

// An option given twice overwrites its earlier value: "-n 5 -n 20" shows 20 rows.
void readOption(CommandLine *arguments, const GivenOption &option, CsvRequest *request)
{
    switch (option.index) {
    case kDelimiter: request->delimiter = parseCharacter(option.value, option.name, true); break;
    case kQuotation: request->quotation = parseCharacter(option.value, option.name, false); break;
    case kHeaderLines: request->headerLines = parseNonNegativeInt(option.value, option.name); break;
    case kRows: request->shownRows = parseCount(option.value, option.name); break;
    case kBlock: readBlockArgument(arguments, option, request); break;
    case kCopyLimit: request->copyLimit = parseByteCount(option.value, option.name); break;
    // Stands for kJson, the one position without a case; a new option needs its own case or it
    // would switch JSON on.
    default: request->json = true; break;
    }
}

CsvRequest readRequest(int count, char **words)
{
    CsvRequest request;
    CommandLine arguments(count, words, kCsvOptions);
    GivenOption option;
    while (arguments.next(&option)) readOption(&arguments, option, &request);
    // plain() is filled only when next() has returned false, so this check has to follow the whole
    // loop.
    if (arguments.plain().empty()) throw UsageError{"missing FILE"};
    if (arguments.plain().size() > 1)
        throw UsageError{"too many arguments: " + arguments.plain()[1]};
    request.file = arguments.plain()[0];
    return request;
}

CsvHandle loadCsv(const InputFile &file, const CsvRequest &request)
{
    flushBeforeLibraryCall();
    try {
        // The handle gets its deleter at once, so it is released on every way out of the command,
        // exceptions included.
        return CsvHandle(ZR_createCSV(file.path(), request.delimiter.c_str(),
                                      request.quotation.c_str(), request.headerLines, 0),
                         ZR_destroyCSV);
    } catch (const LibraryError &) {
        // The hints are given while the error is held; the bare throw then passes on the same
        // exception.
        hintWhyNotReadable(file);
        explainFailedLoad(file.path(), request.headerLines);
        throw;
    }
}

// The skipped lines go to standard error, so that a count one too high shows a data line there.
void showHeaderLines(const InputFile &file, int headerLines)
{
    // Returning here for zero or less also keeps the cast to unsigned below from turning a
    // negative number into a huge one.
    if (headerLines <= 0) return;
    const uint64_t count = static_cast<uint64_t>(headerLines);
    // With 25 header lines, 10 are shown and the closing note counts the other 15.
    const uint64_t shown = count < kShownHeaderLines ? count : kShownHeaderLines;
    const std::vector<std::string> lines = readFileLines(file.path(), 1, shown);
    // Goes by the lines actually returned, which may be fewer than were asked for.
    for (size_t index = 0; index < lines.size(); ++index) {
        fprintf(stderr, "header line %zu: %s\n", index + 1, quoted(lines[index]).c_str());
    }
    if (count > shown)
        fprintf(stderr, "... and %llu more header lines\n",
                static_cast<unsigned long long>(count - shown));
}

std::string rowText(const double *values, size_t columns)
{
    std::string text;
    for (size_t column = 0; column < columns; ++column) {
        if (column > 0) text += '\t';
        text += formatReal(values[column]);
    }
    return text;
}

std::string jsonRow(const double *values, size_t columns)
{
    std::string text = "[";
    for (size_t column = 0; column < columns; ++column) {
        // The separator precedes each value but the first, so none trails, and a row of no columns
        // gives "[]".
        if (column > 0) text += ", ";
        text += jsonReal(values[column]);
    }
    return text + "]";
}

void printJson(const InputFile &file, const CsvTable &table, const int start[2],
               const std::vector<double> &values, size_t rows, size_t columns)
{
    // "rows" and "columns" describe the whole table even when a block is printed; the block's own
    // size shows only in "values".
    printf("{\n  \"file\": %s,\n  \"rows\": %d,\n  \"columns\": %d,\n  \"start\": [%d, %d],\n  "
           "\"values\": [",
           jsonString(file.name()).c_str(), table.rows, table.columns, start[0], start[1]);
    for (size_t row = 0; row < rows; ++row) {
        printf("%s\n    %s", row == 0 ? "" : ",",
               jsonRow(values.data() + row * columns, columns).c_str());
    }
    // Without rows the bracket closes on the same line, giving "values": [].
    printf("%s]\n}\n", rows == 0 ? "" : "\n  ");
}

// Reads rows first .. first + count - 1, all columns, into values; false when one of them fails.
bool readRowsQuietly(const CsvTable &table, int first, size_t count, double *values)
{
    const QuietLibrary quiet;
    int start[2] = {first, 1};
    try {
        ZR_getDoubleArray2DFromCSV(table.handle, start, values, count,
                                   static_cast<size_t>(table.columns));
        return true;
    } catch (const LibraryError &) {
        // Says only that the stretch failed, not which row; values may be partly filled, so the
        // caller reads the rows again one by one.
        return false;
    }
}

// Shows the rows of a stretch that are still to be shown.
void showRows(const double *values, size_t count, size_t columns, size_t *shown, size_t shownRows)
{
    // *shown carries over from one stretch to the next, so the limit holds for the table as a
    // whole. A limit of 0 prints nothing.
    for (size_t row = 0; row < count && *shown < shownRows; ++row, ++*shown) {
        puts(rowText(values + row * columns, columns).c_str());
    }
}

// Reads a stretch that failed once more, row by row, showing the rows before the failing one;
// that row raises the library's error as a read of the whole table does, and its hints follow.
void rereadFailedRows(const CsvTable &table, int first, size_t count, double *values, size_t *shown,
                      size_t shownRows)
{
    const auto columns = static_cast<size_t>(table.columns);
    for (size_t offset = 0; offset < count; ++offset) {
        // Rows count from 1 and offset from 0: in a stretch that begins at row 101, offset 4 reads
        // row 105.
        int start[2] = {first + static_cast<int>(offset), 1};
        flushBeforeLibraryCall();
        try {
            ZR_getDoubleArray2DFromCSV(table.handle, start, values + offset * columns, 1, columns);
        } catch (const LibraryError &) {
            // Only the single failing row is described, so the hints point at it and not at the
            // whole stretch.
            explainFailedRead(table, start[0], 1, 1, columns);
            throw;
        }
        showRows(values + offset * columns, 1, columns, shown, shownRows);
    }
}

// Every row is read as a read of the whole table reads it, a stretch of rows at a time; the first
// rows are shown as they come, or all of them kept for JSON.
int checkTable(const InputFile &file, const CsvRequest &request, const CsvTable &table)
{
    if (!request.json) printf("rows: %d\ncolumns: %d\n", table.rows, table.columns);
    const auto columns = static_cast<size_t>(table.columns);
    // Three columns give 65536 / 3 = 21845 rows a read. A table at least as wide as the limit is
    // read one row at a time, and the test for 0 columns avoids a division by zero.
    const size_t rowsPerRead =
        columns == 0 || columns >= kValuesPerRead ? 1 : kValuesPerRead / columns;
    // JSON is printed after the last read and needs the whole table in memory; otherwise one
    // stretch's buffer is reused.
    std::vector<double> values(request.json ? static_cast<size_t>(table.rows) * columns
                                            : rowsPerRead * columns);
    // No text rows are printed in JSON mode, as they would mix with the JSON on standard output.
    const size_t shownRows = request.json ? 0 : request.shownRows;
    size_t shown = 0;
    // The 64-bit counter can step past INT_MAX without overflow when the table's row count is
    // close to it.
    for (int64_t first = 1; first <= table.rows; first += static_cast<int64_t>(rowsPerRead)) {
        // The last stretch is cut to what is left: with 50000 rows in stretches of 21845, the
        // third starts at row 43691 and holds 6310.
        const size_t count = std::min(rowsPerRead, static_cast<size_t>(table.rows - first + 1));
        // For JSON each stretch lands at its own place in the full array; for text each one
        // overwrites the last.
        double *target =
            request.json ? values.data() + static_cast<size_t>(first - 1) * columns : values.data();
        const auto row = static_cast<int>(first);  // at most rows, an int
        if (!readRowsQuietly(table, row, count, target)) {
            rereadFailedRows(table, row, count, target, &shown, shownRows);
        }
        showRows(target, count, columns, &shown, shownRows);
    }
    const int start[2] = {1, 1};
    if (request.json) {
        printJson(file, table, start, values, static_cast<size_t>(table.rows), columns);
    } else if (static_cast<size_t>(table.rows) > shown) {
        // Standard output is buffered, so it is flushed to keep the note after the rows when both
        // streams go to the same place.
        fflush(stdout);
        fprintf(stderr, "... %zu more rows, all read\n", static_cast<size_t>(table.rows) - shown);
    }
    return kFound;
}

int readBlock(const InputFile &file, const CsvRequest &request, const CsvTable &table)
{
    const size_t rows = request.size[0];
    const size_t columns = request.size[1];
    // Dividing instead of multiplying finds a size in bytes that would wrap around size_t. Zero
    // columns are tested first, as they would divide by zero.
    if (columns != 0 && rows > SIZE_MAX / sizeof(double) / columns)
        throw ToolFailure{"the block is too large"};
    std::vector<double> values(rows * columns);
    int start[2] = {request.start[0], request.start[1]};
    flushBeforeLibraryCall();
    try {
        // The block is not compared with the table's dimensions beforehand; judging its position
        // and size is left to this call.
        ZR_getDoubleArray2DFromCSV(table.handle, start, values.data(), rows, columns);
    } catch (const LibraryError &) {
        explainFailedRead(table, start[0], rows, start[1], columns);
        throw;
    }
    if (request.json) {
        printJson(file, table, request.start, values, rows, columns);
        return kFound;
    }
    for (size_t row = 0; row < rows; ++row)
        puts(rowText(values.data() + row * columns, columns).c_str());
    return kFound;
}

}  // namespace

int runCsvCommand(int count, char **arguments)
{
    const CsvRequest request = readRequest(count, arguments);
    // Declared before the handle and so destroyed after it: the input outlives the table loaded
    // from it.
    const InputFile file(request.file, request.copyLimit);
    const CsvHandle handle = loadCsv(file, request);
    showHeaderLines(file, request.headerLines);
    explainHeaderLines(file.path(), request.delimiter, request.quotation, request.headerLines);
    // Only borrows the handle. The two zeros are placeholders for rows and columns until the
    // dimensions call below fills them, so nothing that needs the table's size may run before it.
    CsvTable table{
        handle.get(), file.path(), request.delimiter, request.quotation, request.headerLines, 0, 0};
    flushBeforeLibraryCall();
    ZR_getArray2DDimensionsFromCSV(handle.get(), &table.rows, &table.columns);
    explainFirstRow(table);
    return request.block ? readBlock(file, request, table) : checkTable(file, request, table);
}

}  // namespace zrfile
