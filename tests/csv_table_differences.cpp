// SPDX-License-Identifier: BSD-3-Clause
// The differential of the CSV library against the reference reader.
#include "csv_table_differences.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ZR_CSVFile.h"
#include "csv_block_check.h"
#include "csv_reference_reader.h"
#include "csv_tables.h"
#include "csv_test_support.h"
#include "temp_files.h"
#include "test_host.h"

namespace zrtest {
namespace {

// Marks elements that a read left alone: a NaN whose payload no conversion produces.
double unwrittenMark()
{
    const uint64_t bits = 0x7FF4DEAD0000BEEFu;
    double value;
    // Copying the bytes keeps the exact bit pattern, which a numeric conversion from the integer
    // would not.
    memcpy(&value, &bits, sizeof value);
    return value;
}

std::string escaped(const std::string &text)
{
    // Line ends and tabs are spelled out so that a whole file fits on one line of a report; other
    // characters pass unchanged.
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Puts the settings and the full file content next to the finding, so that a failing case can be
// rebuilt from the report alone.
std::string describe(const CsvTableCase &table, const std::string &what)
{
    return what + " [delimiter '" + escaped(std::string(1, table.delimiter)) + "' quotation '" +
           escaped(std::string(1, table.quotation)) + "' header lines " +
           std::to_string(table.headerLines) + "] file \"" + escaped(table.content) + "\"";
}

void noteDifference(TableComparison *result, const std::string &description)
{
    // The old count is tested, so only the first description is kept while later differences are
    // just counted.
    if (result->differences++ == 0) result->firstDifference = description;
}

void compareBlock(CapturingHost &host, void *handle, const zrref::ReferenceTable &reference,
                  const CsvTableCase &table, const CsvBlockRequest &request, bool oneThread,
                  TableComparison *result)
{
    const double mark = unwrittenMark();
    // The reference runs first because its result goes into the check that sets the length of the
    // array for the library's call.
    const zrref::ReferenceBlock expected =
        zrref::referenceBlock(reference, request.start, request.rows, request.columns, mark);
    const BlockCheck check =
        blockCheck(reference, expected, request.start, request.rows, request.columns, oneThread);
    GuardedArray ours(check.length, mark);
    const std::string ourError = host.errorOf([&] {
        // The call names the full rows and columns even though the array has only check.length
        // elements, which need not be their product.
        ZR_getDoubleArray2DFromCSV(handle, request.start, ours.data(), request.rows,
                                   request.columns);
    });
    ++result->blocks;
    result->fields += ours.size();
    if (!ourError.empty()) ++result->errors;
    // Counts requests whose size in bytes exceeds size_t. Dividing avoids the very overflow being
    // tested: with 64 bits, 2^60 rows of 2 columns need 2^64 bytes, which would wrap to 0. The
    // first condition keeps the division from dividing by zero.
    if (request.columns > 0 && request.rows > SIZE_MAX / sizeof(double) / request.columns)
        ++result->wrapping;
    const bool sameValues = sameAsReference(ours, check, expected, mark);
    // Values are compared even when both sides report the same error, because elements read before
    // a failure are part of the expected result.
    if (ourError != expected.error || !sameValues) {
        noteDifference(result, describe(table, "block (" + std::to_string(request.start[0]) + ", " +
                                                   std::to_string(request.start[1]) + ") " +
                                                   std::to_string(request.rows) + " x " +
                                                   std::to_string(request.columns) + ": error \"" +
                                                   escaped(ourError) + "\", expected \"" +
                                                   escaped(expected.error) + "\"" +
                                                   (sameValues ? "" : ", values differ")));
    }
}

void compareTable(CapturingHost &host, const TempFolder &folder, CsvTables &tables, bool oneThread,
                  TableComparison *result)
{
    const CsvTableCase table = tables.next();
    const std::string path = folder.write("table.csv", table.content);
    const char delimiter[2] = {table.delimiter, '\0'};
    const char quotation[2] = {table.quotation, '\0'};
    void *handle = nullptr;
    const std::string createError = host.errorOf([&] {
        handle = zrtest::createCsv(path.c_str(), delimiter, quotation, table.headerLines, 0);
    });
    // Reads the same file with the same settings, so that both the error text and the later
    // queries can be compared.
    const zrref::ReferenceTable reference =
        zrref::referenceLoad(path, delimiter, table.quotation, table.headerLines);
    ++result->tables;
    if (createError != reference.error) {
        noteDifference(result,
                       describe(table, "create: \"" + escaped(createError) + "\", expected \"" +
                                           escaped(reference.error) + "\""));
        // Only a successful create leaves a handle to release. Without agreement on loading there
        // is nothing to compare further, so the table ends here.
        if (createError.empty()) ZR_destroyCSV(handle);
        return;
    }
    // Both sides failed with the same text: a match, with no handle to query or destroy.
    if (!createError.empty()) return;
    // The reference never gives a negative size, so a query that leaves these untouched shows up
    // as a difference.
    int rows = -1;
    int columns = -1;
    ZR_getArray2DDimensionsFromCSV(handle, &rows, &columns);
    int expectedRows = -1;
    int expectedColumns = -1;
    zrref::referenceDimensions(reference, &expectedRows, &expectedColumns);
    // A wrong size is noted but does not stop the table; the blocks below still run, using the
    // library's own numbers.
    if (rows != expectedRows || columns != expectedColumns) {
        noteDifference(result, describe(table, "size " + std::to_string(rows) + " x " +
                                                   std::to_string(columns) + ", expected " +
                                                   std::to_string(expectedRows) + " x " +
                                                   std::to_string(expectedColumns)));
    }
    // The whole table as the size query gives it, one column past the first row's fields, and
    // random blocks.
    const auto sizeRows = static_cast<size_t>(rows);
    const auto sizeColumns = static_cast<size_t>(columns);
    // If a later row has fewer fields than the first, this request runs into a missing field, and
    // both sides must fail at the same place.
    compareBlock(host, handle, reference, table, {{1, 1}, sizeRows, sizeColumns}, oneThread,
                 result);
    // With three fields in the first row this asks for column 4, where the reference reports a
    // missing value. A table without rows gets a request for zero rows instead.
    compareBlock(host, handle, reference, table, {{1, columns + 1}, rows > 0 ? 1u : 0u, 1},
                 oneThread, result);
    // All blocks of a table go through the same handle, so anything a failed read leaves behind
    // can show in the next one.
    for (int k = 0; k < 4; ++k) {
        compareBlock(host, handle, reference, table, tables.block(rows, columns), oneThread,
                     result);
    }
    ZR_destroyCSV(handle);
    host.clear();
}

}  // namespace

TableComparison compareTables(uint64_t count, uint64_t seed, const LoadingPath &path)
{
    // Declared first and therefore destroyed last, so it outlives the host, the folder and every
    // table compared below.
    const OnLoadingPath onPath(path);
    TableComparison result;
    CapturingHost host;
    TempFolder folder;
    CsvTables tables(seed);
    // One host, folder and generator serve all tables, and the counts add up in one result. A
    // count of zero compares nothing.
    for (uint64_t n = 0; n < count; ++n)
        compareTable(host, folder, tables, path.threads == 1, &result);
    return result;
}

}  // namespace zrtest
