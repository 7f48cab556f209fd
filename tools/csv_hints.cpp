// SPDX-License-Identifier: BSD-3-Clause
// Explanations after a CSV library error. The library is asked again, quietly, which row and column
// fail; the field is cut from the stored line by the library's own splitter (both through
// csv_inspection.h); the file's raw line shows what reading trimmed away.
#include "csv_hints.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "ZR_CSVFile.h"
#include "csv_inspection.h"
#include "file_lines.h"
#include "text_forms.h"
#include "tool_support.h"

namespace zrfile {
namespace {

// Probes one stretch of a row into a scratch buffer that is then dropped. A LibraryError means no;
// any other exception passes through.
bool reads(const CsvTable &table, int row, int column, size_t columns)
{
    const QuietLibrary quiet;
    std::vector<double> values(columns);
    int start[2] = {row, column};
    try {
        ZR_getDoubleArray2DFromCSV(table.handle, start, values.data(), 1, columns);
        return true;
    } catch (const LibraryError &) {
        return false;
    }
}

// The first failing column of a failing row: reading the first k columns fails from k on.
int failingColumn(const CsvTable &table, int row, int firstColumn, size_t columnCount)
{
    // Invariant of the bisection: reading good columns succeeds and reading bad columns fails. It
    // holds at the start only if the caller has already seen the read of all columnCount columns
    // fail. With firstColumn 5, columnCount 8 and column 7 failing, the probes of 4, 2 and 3
    // columns leave bad at 3, and 5 + 3 - 1 gives 7.
    size_t good = 0;  // reading this many columns succeeds
    size_t bad = columnCount;
    while (bad - good > 1) {
        const size_t middle = good + (bad - good) / 2;
        (reads(table, row, firstColumn, middle) ? good : bad) = middle;
    }
    return firstColumn + static_cast<int>(bad) - 1;
}

// The stored line of a row of the table (from 1), as the queries read it.
std::string storedLine(const CsvTable &table, int row)
{
    // Rows count from 1 here but from 0 in the inspection call; a line it does not return becomes
    // empty text.
    return zr::csvInspectStoredLine(table.handle, static_cast<uint64_t>(row - 1)).value_or("");
}

std::string delimiterName(char c)
{
    if (c == '\t') return "tab ('\\t')";
    if (c == ' ') return "blank (' ')";
    return std::string("'") + c + "'";
}

// The blanks that reading trimmed off the end of the line, when the raw line is the stored one and
// more.
std::string trimmedTail(const std::string &raw, const std::string &stored)
{
    // A raw line shorter than the stored one compares unequal, so substr never starts past its
    // end. Raw "1\t2\t\t" with stored "1\t2" gives the two tabs.
    return raw.compare(0, stored.size(), stored) == 0 ? raw.substr(stored.size()) : std::string();
}

void hintShortRow(const CsvTable &table, int row, size_t fieldCount, const std::string &tail)
{
    printHint("row " + std::to_string(row) + " has " + std::to_string(fieldCount) +
              " fields, while the first row has " + std::to_string(table.columns) +
              ": every row needs as many, since the columns are counted on the first row");
    if (tail.find(table.delimiter[0]) != std::string::npos) {
        printHint(
            "the line ends in empty fields separated by " + delimiterName(table.delimiter[0]) +
            ", which reading trims away with the trailing white space; write 0 in the last field");
    }
}

void explainField(const CsvTable &table, int row, int column)
{
    const int fileLine = table.headerLines + row;
    const std::vector<std::string> raw =
        readFileLines(table.path, static_cast<uint64_t>(fileLine), 1);
    const std::string line = raw.empty() ? std::string() : raw[0];
    const std::string stored = storedLine(table, row);
    printHint("row " + std::to_string(row) + " is line " + std::to_string(fileLine) +
              " of the file: " + quoted(line));
    const std::vector<std::string> fields =
        zr::csvInspectFields(stored, table.delimiter[0], table.quotation[0]);
    if (fields.size() < static_cast<size_t>(table.columns) &&
        static_cast<size_t>(column) > fields.size()) {
        hintShortRow(table, row, fields.size(), trimmedTail(line, stored));
        return;
    }
    if (static_cast<size_t>(column) > fields.size()) {
        printHint("the table has " + std::to_string(table.columns) +
                  " columns, counted on its first row; row " + std::to_string(row) +
                  " has no column " + std::to_string(column));
        return;
    }
    const std::string &field = fields[static_cast<size_t>(column) - 1];
    printHint("column " + std::to_string(column) + " is the field " + quoted(field));
    // How to mend the file: the library's own hint, the one a table block's message ends in.
    const std::string mending = zr::csvInspectMendingHint(
        table.path, table.delimiter[0], table.quotation[0], table.headerLines,
        static_cast<uint64_t>(fileLine), static_cast<uint64_t>(column), false);
    if (!mending.empty()) printHint(mending);
    if (!field.empty() && isspace(static_cast<unsigned char>(field.back()))) {
        printHint("a number must reach the end of its field: remove the blanks after it");
    }
}

}  // namespace

void explainFirstRow(const CsvTable &table)
{
    if (table.rows == 0) return;
    const std::vector<std::string> raw =
        readFileLines(table.path, static_cast<uint64_t>(table.headerLines) + 1, 1);
    if (raw.empty()) return;
    const std::string tail = trimmedTail(raw[0], storedLine(table, 1));
    // Each delimiter in the trimmed tail stands for one lost field. With tabs, raw "1\t2\t\t"
    // stored as "1\t2" loses 2, so the hint says 2 columns, not 4.
    const auto lost = std::count(tail.begin(), tail.end(), table.delimiter[0]);
    if (lost == 0) return;
    printHint("row 1 ends in " + std::to_string(lost) + " empty field" + (lost == 1 ? "" : "s") +
              " after a " + delimiterName(table.delimiter[0]) +
              ", which reading trims away with the trailing white space, so the table has " +
              std::to_string(table.columns) + " columns, not " +
              std::to_string(table.columns + lost) + "; write 0 in the last field");
}

void explainFailedRead(const CsvTable &table, int firstRow, size_t rowCount, int firstColumn,
                       size_t columnCount)
{
    if (firstRow < 1 || firstColumn < 1) return;
    for (size_t offset = 0; offset < rowCount; ++offset) {
        const int row = firstRow + static_cast<int>(offset);
        // Tested before the probe, so a block reaching far past the table stops at the first row
        // beyond it. With 3 rows and a block from row 2, rows 2 and 3 are probed and row 4 ends
        // the loop.
        if (row > table.rows) {
            printHint("the table has " + std::to_string(table.rows) +
                      " rows, counted after the header lines");
            return;
        }
        if (reads(table, row, firstColumn, columnCount)) continue;
        // The probe above has just failed for the full width, which is what failingColumn() relies
        // on. Only this first failing row is explained.
        explainField(table, row, failingColumn(table, row, firstColumn, columnCount));
        return;
    }
}

// The last header line is read by the library alone, from a file of its own, so that the check
// costs nothing like a second load of a large table.
void explainHeaderLines(const char *path, const std::string &delimiter,
                        const std::string &quotation, int headerLines)
{
    if (headerLines <= 0) return;
    const std::vector<std::string> lines =
        readFileLines(path, static_cast<uint64_t>(headerLines), 1);
    if (lines.empty()) return;
    const TemporaryFile lastHeaderLine(lines[0] + "\n");
    if (lastHeaderLine.path().empty()) return;
    const QuietLibrary quiet;
    try {
        // Loaded with 0 header lines, so the copied line becomes row 1. The handle is released at
        // the end of the try block, before the temporary file goes out of scope.
        const std::unique_ptr<void, void (*)(void *)> handle(
            ZR_createCSV(lastHeaderLine.path().c_str(), delimiter.c_str(), quotation.c_str(), 0, 0),
            ZR_destroyCSV);
        int rows = 0;
        int columns = 0;
        ZR_getArray2DDimensionsFromCSV(handle.get(), &rows, &columns);
        std::vector<double> values(static_cast<size_t>(columns));
        int start[2] = {1, 1};
        ZR_getDoubleArray2DFromCSV(handle.get(), start, values.data(), 1, values.size());
    } catch (const LibraryError &) {
        // A refusal at any step, loading or reading, means the line is not a row of numbers, as
        // expected of a header, so no hint is due.
        return;
    }
    printHint("header line " + std::to_string(headerLines) +
              " reads as a row of numbers: with --header-lines " + std::to_string(headerLines - 1) +
              " it is the table's first row");
}

void explainFailedLoad(const char *path, int headerLines)
{
    // Handled first because the cast to uint64_t below would turn a negative count into a huge
    // one.
    if (headerLines < 0) {
        printHint(
            "--header-lines must not be negative: a negative count reads to the end of the file");
        return;
    }
    FILE *stream = fopen(path, "rb");
    if (headerLines == 0 || stream == nullptr)
        return;  // a file that cannot be opened has its own message
    fclose(stream);
    const uint64_t lines = countFileLines(path);
    // A file with exactly as many lines as are skipped gets no hint: 2 lines with 2 header lines
    // stay silent, with 3 they do not.
    if (lines < static_cast<uint64_t>(headerLines)) {
        printHint("the file has " + std::to_string(lines) + " lines, fewer than the " +
                  std::to_string(headerLines) + " header lines to skip");
    }
}

}  // namespace zrfile
