// SPDX-License-Identifier: BSD-3-Clause
// ZR_createTimeTable, ZR_createTable1D, ZR_createTable2D and their destroy functions: the
// arguments checked, the file read into a table object (table_reading.h) and prepared, the object
// registered; every fault raised through the host after all that was allocated is released.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "checks.h"
#include "csv_lifecycle.h"
#include "csv_mending.h"
#include "handle_registry.h"
#include "host_functions.h"
#include "platform.h"
#include "table_columns.h"
#include "table_lifecycle.h"
#include "table_objects.h"
#include "table_reading.h"

namespace {

// What a grid too small to be one lacks, after its size.
const char *const kGridSize = "a 2-D table needs its two axes and at least one value (2 x 2).\n";

// The arguments every create shares, checked before anything is allocated.
struct ReadArguments {
    const char *fileName;   // what is opened
    const char *givenName;  // the name the caller was given, resolved to fileName; not null
    char delimiter;
    int headerLines;
    int verbose;
    const zr::CsvLoadOptions *options;
};

ReadArguments checkedArguments(const char *fileName, const char *givenName, const char *delimiter,
                               int headerLines, int verbose, const zr::CsvLoadOptions &options)
{
    if (fileName == nullptr) fileName = "";
    if (givenName == nullptr) givenName = fileName;
    if (delimiter == nullptr || strlen(delimiter) != 1) {
        ModelicaError("Invalid column delimiter, must be a single character.\n");
    }
    if (headerLines < 0) {
        ModelicaFormatError("Invalid number of header lines (%d), must be zero or more.\n",
                            headerLines);
    }
    return {fileName, givenName, delimiter[0], headerLines, verbose, &options};
}

zr::TableSmoothness checkedSmoothness(int smoothness, bool surface)
{
    if (smoothness < 1 || smoothness > 6) {
        ModelicaFormatError("Unknown smoothness %d: it must be 1 to 6.\n", smoothness);
    }
    // As the reference blocks: no monotone or modified Akima surface on a grid.
    if (surface && smoothness > 3) {
        ModelicaError("A 2-D table takes the smoothness LinearSegments, ContinuousDerivative or "
                      "ConstantSegments only.\n");
    }
    return static_cast<zr::TableSmoothness>(smoothness);
}

zr::TableExtrapolation checkedExtrapolation(int extrapolation)
{
    if (extrapolation < 1 || extrapolation > 4) {
        ModelicaFormatError("Unknown extrapolation %d: it must be 1 to 4.\n", extrapolation);
    }
    return static_cast<zr::TableExtrapolation>(extrapolation);
}

// The arguments checked, in the order every create checks them, before anything is allocated.
struct CheckedCreate {
    ReadArguments arguments;
    zr::TableSmoothness smoothness;
    zr::TableExtrapolation extrapolation;
};

CheckedCreate checkedCreate(const char *fileName, const char *givenName, const char *delimiter,
                            int headerLines, int verbose, const zr::CsvLoadOptions &options,
                            int smoothness, int extrapolation, bool surface)
{
    const ReadArguments arguments =
        checkedArguments(fileName, givenName, delimiter, headerLines, verbose, options);
    const zr::TableSmoothness smooth = checkedSmoothness(smoothness, surface);
    const zr::TableExtrapolation extrapolate = checkedExtrapolation(extrapolation);
    return {arguments, smooth, extrapolate};
}

void checkColumns(const int *columns, int nColumns)
{
    if (nColumns < 0 || (nColumns > 0 && columns == nullptr)) {
        ModelicaError("Invalid columns: a count below zero, or no array for them.\n");
    }
}

// Opens the file, or raises after release(object) with the system's reason. The message names the
// name the caller was given and, when that was resolved to another (a URI to a file, in an FMU's
// resources), where it was looked for; for a relative name, which folder it was looked for in (the
// simulation's, or an FMU host's).
template <typename Object>
FILE *openOrRaise(const ReadArguments &arguments, Object *object, void (*release)(Object *))
{
    if (arguments.verbose == 1) ModelicaFormatMessage(ZR_LOADING_NOTICE, arguments.fileName);
    FILE *stream = fopen(arguments.fileName, "r");
    if (stream != nullptr) return stream;
    char reason[256];
    zr::errorText(errno, reason, sizeof reason);
    release(object);
    if (strcmp(arguments.givenName, arguments.fileName) != 0) {
        ModelicaFormatError("Not possible to open file \"%s\" (looked for at \"%s\"): %s\n",
                            arguments.givenName, arguments.fileName, reason);
    }
    char folder[4096];
    if (zr::fileNameIsRelative(arguments.fileName) && zr::currentFolder(folder, sizeof folder)) {
        ModelicaFormatError("Not possible to open file \"%s\" (looked for in the folder \"%s\"): "
                            "%s\n",
                            arguments.fileName, folder, reason);
    }
    ModelicaFormatError("Not possible to open file \"%s\": %s\n", arguments.fileName, reason);
}

// Where a fault of the read lies: its file line, and its row (the line counted after the header
// lines, as readTable counts rows) when it lies past them.
zr::CsvErrorLine errorLineOf(const zr::TableReadResult &result, int headerLines)
{
    const auto headerCount = static_cast<uint64_t>(static_cast<uint32_t>(headerLines));
    return {result.line, result.line > headerCount ? result.line - headerCount : 0};
}

// The line fault of a status that is one (the four that reading lines meets).
bool lineFaultOf(zr::TableReadStatus status, zr::CsvLineFault *fault)
{
    switch (status) {
    case zr::TableReadStatus::missingHeaderLine:
        *fault = zr::CsvLineFault::missingHeaderLine;
        break;
    case zr::TableReadStatus::readError: *fault = zr::CsvLineFault::readError; break;
    case zr::TableReadStatus::nulByte: *fault = zr::CsvLineFault::nulByte; break;
    case zr::TableReadStatus::tooLong: *fault = zr::CsvLineFault::tooLong; break;
    default: return false;
    }
    return true;
}

// One hint after a message about a row: "Hint: ...\n", or "" (hint holds size bytes).
void rowHint(const zr::TableReadResult &result, const char *fileName, const zr::TableReadPlan &plan,
             char *hint, size_t size)
{
    hint[0] = '\0';
    uint64_t field = 0;
    switch (result.status) {
    case zr::TableReadStatus::notANumber: field = result.field; break;
    case zr::TableReadStatus::fieldCount:
    case zr::TableReadStatus::columnBeyond:
    case zr::TableReadStatus::nulByte: break;
    default: return;
    }
    char text[400];
    const zr::CsvRowFault fault{fileName,
                                plan.delimiter,
                                plan.quotation,
                                plan.headerLines,
                                result.line,
                                field,
                                result.status == zr::TableReadStatus::nulByte};
    zr::csvMendingHint(fault, zr::CsvHintAudience::block, text, sizeof text);
    if (text[0] != '\0') zr::formatText(hint, size, "Hint: %s.\n", text);
}

// Raises the error of a read that failed. Every text comes from the caller's arguments, but the
// hint, made on the stack from the file (and handed to the host as an argument, never as a
// format). column: columnBeyond's column index.
[[noreturn]] void raiseReadError(const zr::TableReadResult &result, const char *fileName,
                                 const zr::TableReadPlan &plan, const zr::CsvLimits &limits,
                                 int column)
{
    const zr::CsvErrorLine at = errorLineOf(result, plan.headerLines);
    char hint[512];
    rowHint(result, fileName, plan, hint, sizeof hint);
    zr::CsvLineFault fault{};
    if (lineFaultOf(result.status, &fault)) {
        zr::csvRaiseLineFault(fileName, at, fault, limits.lineLength, hint);
    }
    const auto field = static_cast<unsigned long>(result.field);
    const auto fields = static_cast<unsigned long>(result.fields);
    char reason[160];
    switch (result.status) {
    case zr::TableReadStatus::noRows:
        ModelicaFormatError("Error reading file \"%s\": The file holds no table rows.\n", fileName);
    case zr::TableReadStatus::notANumber:
        zr::formatText(reason, sizeof reason, "Field %lu is not a number.", field);
        break;
    case zr::TableReadStatus::nanInAxis:
        zr::formatText(reason, sizeof reason, "Field %lu is an abscissa and must not be NaN.",
                       field);
        break;
    case zr::TableReadStatus::infiniteAxis:
        zr::formatText(reason, sizeof reason, "Field %lu is an abscissa and must not be infinite.",
                       field);
        break;
    case zr::TableReadStatus::narrowGrid:
        ModelicaFormatError("The table of file \"%s\" has 1 column: %s", fileName, kGridSize);
    case zr::TableReadStatus::fieldCount:
        zr::formatText(reason, sizeof reason, "The row has %lu fields, the first row %lu.", fields,
                       field);
        break;
    case zr::TableReadStatus::columnBeyond:
        zr::formatText(reason, sizeof reason,
                       "The column index %d is out of range: the table has %lu columns.", column,
                       fields);
        break;
    case zr::TableReadStatus::axisOrder:
        zr::formatText(reason, sizeof reason,
                       "The abscissa in field %lu (%.17g) is %s the one before it (%.17g).", field,
                       result.value, plan.strict ? "not greater than" : "less than", result.before);
        break;
    default: ModelicaError(ZR_MEMORY_ERROR);
    }
    zr::csvRaiseAtLine(fileName, at, reason, hint);
}

// Reads the open stream of arguments by plan into matrix and closes it, or raises after
// release(object).
template <typename Object>
void readOpenOrRaise(FILE *stream, const ReadArguments &arguments, const zr::TableReadPlan &plan,
                     Object *object, void (*release)(Object *), zr::TableMatrix *matrix)
{
    const zr::TableReadResult result = zr::tableRead(stream, plan, *arguments.options, matrix);
    fclose(stream);
    if (result.status == zr::TableReadStatus::read) return;
    // The plan's columns may be the object's own (resolved from names): read before the release.
    const int column =
        result.status == zr::TableReadStatus::columnBeyond ? plan.columns[result.field - 1] : 0;
    release(object);
    raiseReadError(result, arguments.fileName, plan, arguments.options->limits, column);
}

// Reads the file of arguments by plan into matrix, or raises after release(object).
template <typename Object>
void readOrRaise(const ReadArguments &arguments, const zr::TableReadPlan &plan, Object *object,
                 void (*release)(Object *), zr::TableMatrix *matrix)
{
    FILE *stream = openOrRaise(arguments, object, release);
    readOpenOrRaise(stream, arguments, plan, object, release, matrix);
}

// An object with its own copy of the file name; raises when memory ran out, with nothing left
// allocated.
template <typename Object> Object *newObject(const char *fileName, char **copy)
{
    auto *object = static_cast<Object *>(calloc(1, sizeof(Object)));
    if (object == nullptr) ModelicaError(ZR_MEMORY_ERROR);
    *copy = strdup(fileName);
    if (*copy == nullptr) {
        free(object);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    return object;
}

// Goes on when a step that allocates succeeded, or raises after release(object).
template <typename Object>
void preparedOrRaise(bool prepared, Object *object, void (*release)(Object *))
{
    if (prepared) return;
    release(object);
    ModelicaError(ZR_MEMORY_ERROR);
}

// Registers object, or raises after releasing it.
template <typename Object> Object *registered(Object *object, void (*release)(Object *))
{
    preparedOrRaise(zr::registryAdd(object), object, release);
    return object;
}

uint64_t kindOf(const zr::TimeTable &table) { return table.outputs.kind; }
uint64_t kindOf(const zr::Table1D &table) { return table.outputs.kind; }
uint64_t kindOf(const zr::Table2D &table) { return table.kind; }

// Unregisters and releases the object behind handle when it is a live one of kind; any other
// handle is let be.
template <typename Object>
void destroyOfKind(void *handle, uint64_t kind, void (*release)(Object *))
{
    auto *live = static_cast<Object *>(zr::registryFind(handle));
    if (live == nullptr || kindOf(*live) != kind) return;
    zr::registryRemove(handle);
    release(live);
}

zr::TableReadPlan outputsPlan(const ReadArguments &arguments, const int *columns, int nColumns,
                              bool strict)
{
    return {arguments.delimiter,
            '"',
            arguments.headerLines,
            columns,
            static_cast<size_t>(nColumns),
            false,
            strict};
}

// The file of a time or 1-D table must have an abscissa and at least one column beside it.
template <typename Object>
void checkOutputColumns(const zr::TableOutputs &outputs, Object *object, void (*release)(Object *),
                        const char *fileName)
{
    const auto fields = static_cast<unsigned long>(outputs.matrix.fileColumns);
    if (fields >= 2) return;
    release(object);
    ModelicaFormatError("The table of file \"%s\" has %lu column: it needs an abscissa and at "
                        "least one column of values.\n",
                        fileName, fields);
}

// A time or 1-D table with its kind, file name and extrapolation; raises when memory ran out.
template <typename Object> Object *newOutputsTable(const CheckedCreate &checked, uint64_t kind)
{
    char *copy = nullptr;
    auto *table = newObject<Object>(checked.arguments.fileName, &copy);
    table->outputs.kind = kind;
    table->outputs.fileName = copy;
    table->outputs.extrapolation = checked.extrapolation;
    return table;
}

// The columns a block asks for: by number, or by the names of the last header line when it
// gives any (they then replace the numbers).
struct ColumnChoice {
    const int *columns;
    int count;
    const char *const *names;
    int nameCount;
};

void checkColumnChoice(const ColumnChoice &choice)
{
    checkColumns(choice.columns, choice.count);
    if (choice.nameCount < 0 || (choice.nameCount > 0 && choice.names == nullptr)) {
        ModelicaError("Invalid column names: a count below zero, or no array for them.\n");
    }
}

// Raises the fault of resolving column names, after release(object).
template <typename Object>
[[noreturn]] void raiseNamesError(const zr::TableColumnsResult &result, const char *nearest,
                                  const ReadArguments &arguments, const ColumnChoice &choice,
                                  Object *object, void (*release)(Object *))
{
    release(object);
    const auto line = static_cast<unsigned long>(result.line);
    const char *name = result.status == zr::TableColumnsStatus::unknownName ||
                               result.status == zr::TableColumnsStatus::repeatedName
                           ? choice.names[result.name]
                           : "";
    if (name == nullptr) name = "";
    switch (result.status) {
    case zr::TableColumnsStatus::noHeaderLine:
        ModelicaFormatError("Error reading file \"%s\": The columns are asked for by name, but "
                            "no header line is read to hold the names.\n",
                            arguments.fileName);
    case zr::TableColumnsStatus::unknownName:
        ModelicaFormatError("Error reading line %lu from file \"%s\": No column of the header "
                            "line is named \"%s\"; it has %s.\n",
                            line, arguments.fileName, name, nearest);
    case zr::TableColumnsStatus::repeatedName:
        ModelicaFormatError("Error reading line %lu from file \"%s\": The column name \"%s\" "
                            "is the header line's field %lu and field %lu.\n",
                            line, arguments.fileName, name,
                            static_cast<unsigned long>(result.field),
                            static_cast<unsigned long>(result.otherField));
    default: {
        const zr::TableReadPlan plan = outputsPlan(arguments, nullptr, 0, false);
        raiseReadError(result.read, arguments.fileName, plan, arguments.options->limits, 0);
    }
    }
}

// Resolves the names of choice into outputs' own columns, reading the header lines of stream
// (rewound after), or raises after closing it and release(table).
template <typename Object>
void resolveNamesOrRaise(FILE *stream, const ReadArguments &arguments, const ColumnChoice &choice,
                         Object *table, void (*release)(Object *))
{
    const auto count = static_cast<size_t>(choice.nameCount);
    table->outputs.namedColumns = static_cast<int *>(malloc(count * sizeof(int)));
    if (table->outputs.namedColumns == nullptr) {
        fclose(stream);
        release(table);
        ModelicaError(ZR_MEMORY_ERROR);
    }
    const zr::TableHeaderSource source{stream, arguments.delimiter, '"', arguments.headerLines,
                                       arguments.options->limits.lineLength};
    char nearest[1024];
    const zr::TableColumnsResult result = zr::tableResolveColumnNames(
        source, choice.names, count, table->outputs.namedColumns, nearest, sizeof nearest);
    if (result.status == zr::TableColumnsStatus::resolved) {
        rewind(stream);
        return;
    }
    fclose(stream);
    raiseNamesError(result, nearest, arguments, choice, table, release);
}

// Reads the abscissa and the columns of a time or 1-D table, or raises after release(table).
template <typename Object>
void readOutputsOrRaise(const ReadArguments &arguments, const ColumnChoice &choice, bool strict,
                        Object *table, void (*release)(Object *))
{
    FILE *stream = openOrRaise(arguments, table, release);
    const int *columns = choice.columns;
    int count = choice.count;
    if (choice.nameCount > 0) {
        resolveNamesOrRaise(stream, arguments, choice, table, release);
        columns = table->outputs.namedColumns;
        count = choice.nameCount;
    }
    const zr::TableReadPlan plan = outputsPlan(arguments, columns, count, strict);
    readOpenOrRaise(stream, arguments, plan, table, release, &table->outputs.matrix);
    checkOutputColumns(table->outputs, table, release, arguments.fileName);
}

// The block's rule: events as asked for linear segments, always for steps, none for a cubic.
zr::TableTimeEvents blockTimeEvents(zr::TableSmoothness smoothness, int timeEvents)
{
    if (smoothness == zr::TableSmoothness::linearSegments) {
        return static_cast<zr::TableTimeEvents>(timeEvents);
    }
    if (smoothness == zr::TableSmoothness::constantSegments) return zr::TableTimeEvents::always;
    return zr::TableTimeEvents::none;
}

}  // namespace

void *zr::timeTableCreate(const char *fileName, const char *delimiter, int headerLines,
                          const int *columns, int nColumns, int smoothness, int extrapolation,
                          double startTime, double shiftTime, double timeScale, int timeEvents,
                          int verbose, const CsvLoadOptions &options)
{
    return timeTableCreateNamed(fileName, delimiter, headerLines, columns, nColumns, nullptr, 0,
                                smoothness, extrapolation, startTime, shiftTime, timeScale,
                                timeEvents, verbose, nullptr, options);
}

void *zr::timeTableCreateNamed(const char *fileName, const char *delimiter, int headerLines,
                               const int *columns, int nColumns, const char *const *columnNames,
                               int nColumnNames, int smoothness, int extrapolation,
                               double startTime, double shiftTime, double timeScale, int timeEvents,
                               int verbose, const char *givenName, const CsvLoadOptions &options)
{
    const CheckedCreate checked = checkedCreate(fileName, givenName, delimiter, headerLines,
                                                verbose, options, smoothness, extrapolation, false);
    const ColumnChoice choice{columns, nColumns, columnNames, nColumnNames};
    checkColumnChoice(choice);
    if (timeEvents < 1 || timeEvents > 3) {
        ModelicaFormatError("Unknown time events choice %d: it must be 1 to 3.\n", timeEvents);
    }
    if (!(timeScale > 0) || !std::isfinite(timeScale)) {
        ModelicaFormatError("The time scale (%g) must be a finite number greater than zero.\n",
                            timeScale);
    }
    // Either one infinite or NaN would make every output NaN, or none ever change.
    if (!std::isfinite(startTime)) {
        ModelicaFormatError("The start time (%g) must be a finite number.\n", startTime);
    }
    if (!std::isfinite(shiftTime)) {
        ModelicaFormatError("The shift time (%g) must be a finite number.\n", shiftTime);
    }
    auto *table = newOutputsTable<zr::TimeTable>(checked, zr::kTimeTableKind);
    table->timeScale = timeScale;
    // Scaled as the reference block scales them.
    table->startTime = startTime / timeScale;
    table->shiftTime = shiftTime / timeScale;
    readOutputsOrRaise(checked.arguments, choice, zr::tableSmoothnessIsCubic(checked.smoothness),
                       table, zr::timeTableRelease);
    const zr::TableMatrix &matrix = table->outputs.matrix;
    const double tMin = matrix.values[0];
    const double tMax = matrix.values[(matrix.rows - 1) * matrix.columns];
    if (checked.extrapolation == zr::TableExtrapolation::periodic && matrix.rows > 1 &&
        !(tMax > tMin)) {
        zr::timeTableRelease(table);
        ModelicaFormatError("The times of the table of file \"%s\" span no period (%.17g to "
                            "%.17g), which periodic extrapolation needs.\n",
                            checked.arguments.fileName, tMin, tMax);
    }
    preparedOrRaise(zr::tableOutputsPrepare(&table->outputs, checked.smoothness), table,
                    zr::timeTableRelease);
    table->timeEvents = blockTimeEvents(table->outputs.smoothness, timeEvents);
    preparedOrRaise(zr::timeTablePrepareEvents(table), table, zr::timeTableRelease);
    return registered(table, zr::timeTableRelease);
}

extern "C" void *ZR_createTimeTable(const char *fileName, const char *delimiter, int headerLines,
                                    const int *columns, int nColumns, int smoothness,
                                    int extrapolation, double startTime, double shiftTime,
                                    double timeScale, int timeEvents, int verbose)
{
    return zr::timeTableCreate(fileName, delimiter, headerLines, columns, nColumns, smoothness,
                               extrapolation, startTime, shiftTime, timeScale, timeEvents, verbose,
                               zr::kCsvLoadDefaults);
}

extern "C" void *ZR_createTimeTableNamed(const char *fileName, const char *delimiter,
                                         int headerLines, const int *columns, int nColumns,
                                         const char **columnNames, int nColumnNames, int smoothness,
                                         int extrapolation, double startTime, double shiftTime,
                                         double timeScale, int timeEvents, int verbose,
                                         const char *givenName)
{
    return zr::timeTableCreateNamed(fileName, delimiter, headerLines, columns, nColumns,
                                    columnNames, nColumnNames, smoothness, extrapolation, startTime,
                                    shiftTime, timeScale, timeEvents, verbose, givenName,
                                    zr::kCsvLoadDefaults);
}

extern "C" void ZR_destroyTimeTable(void *table)
{
    destroyOfKind(table, zr::kTimeTableKind, zr::timeTableRelease);
}

void *zr::table1DCreate(const char *fileName, const char *delimiter, int headerLines,
                        const int *columns, int nColumns, int smoothness, int extrapolation,
                        int verbose, const CsvLoadOptions &options)
{
    return table1DCreateNamed(fileName, delimiter, headerLines, columns, nColumns, nullptr, 0,
                              smoothness, extrapolation, verbose, nullptr, options);
}

void *zr::table1DCreateNamed(const char *fileName, const char *delimiter, int headerLines,
                             const int *columns, int nColumns, const char *const *columnNames,
                             int nColumnNames, int smoothness, int extrapolation, int verbose,
                             const char *givenName, const CsvLoadOptions &options)
{
    const CheckedCreate checked = checkedCreate(fileName, givenName, delimiter, headerLines,
                                                verbose, options, smoothness, extrapolation, false);
    const ColumnChoice choice{columns, nColumns, columnNames, nColumnNames};
    checkColumnChoice(choice);
    auto *table = newOutputsTable<zr::Table1D>(checked, zr::kTable1DKind);
    readOutputsOrRaise(checked.arguments, choice, true, table, zr::table1DRelease);
    // One row is one value everywhere, whatever the extrapolation, as in the reference block.
    preparedOrRaise(zr::tableOutputsPrepare(&table->outputs, checked.smoothness), table,
                    zr::table1DRelease);
    return registered(table, zr::table1DRelease);
}

extern "C" void *ZR_createTable1D(const char *fileName, const char *delimiter, int headerLines,
                                  const int *columns, int nColumns, int smoothness,
                                  int extrapolation, int verbose)
{
    return zr::table1DCreate(fileName, delimiter, headerLines, columns, nColumns, smoothness,
                             extrapolation, verbose, zr::kCsvLoadDefaults);
}

extern "C" void *ZR_createTable1DNamed(const char *fileName, const char *delimiter, int headerLines,
                                       const int *columns, int nColumns, const char **columnNames,
                                       int nColumnNames, int smoothness, int extrapolation,
                                       int verbose, const char *givenName)
{
    return zr::table1DCreateNamed(fileName, delimiter, headerLines, columns, nColumns, columnNames,
                                  nColumnNames, smoothness, extrapolation, verbose, givenName,
                                  zr::kCsvLoadDefaults);
}

extern "C" void ZR_destroyTable1D(void *table)
{
    destroyOfKind(table, zr::kTable1DKind, zr::table1DRelease);
}

void *zr::table2DCreate(const char *fileName, const char *delimiter, int headerLines,
                        int smoothness, int extrapolation, int verbose, const char *givenName,
                        const CsvLoadOptions &options)
{
    const CheckedCreate checked = checkedCreate(fileName, givenName, delimiter, headerLines,
                                                verbose, options, smoothness, extrapolation, true);
    char *copy = nullptr;
    auto *table = newObject<zr::Table2D>(checked.arguments.fileName, &copy);
    table->kind = zr::kTable2DKind;
    table->fileName = copy;
    table->smoothness = checked.smoothness;
    table->extrapolation = checked.extrapolation;
    const zr::TableReadPlan plan{
        checked.arguments.delimiter, '"', checked.arguments.headerLines, nullptr, 0, true, true};
    readOrRaise(checked.arguments, plan, table, zr::table2DRelease, &table->matrix);
    const auto rows = static_cast<unsigned long>(table->matrix.rows);
    const auto columns = static_cast<unsigned long>(table->matrix.columns);
    if (rows < 2 || columns < 2) {
        zr::table2DRelease(table);
        ModelicaFormatError("The table of file \"%s\" is %lu x %lu: %s", checked.arguments.fileName,
                            rows, columns, kGridSize);
    }
    preparedOrRaise(zr::table2DPrepare(table, checked.smoothness), table, zr::table2DRelease);
    return registered(table, zr::table2DRelease);
}

extern "C" void *ZR_createTable2D(const char *fileName, const char *delimiter, int headerLines,
                                  int smoothness, int extrapolation, int verbose,
                                  const char *givenName)
{
    return zr::table2DCreate(fileName, delimiter, headerLines, smoothness, extrapolation, verbose,
                             givenName, zr::kCsvLoadDefaults);
}

extern "C" void ZR_destroyTable2D(void *table)
{
    destroyOfKind(table, zr::kTable2DKind, zr::table2DRelease);
}
