// SPDX-License-Identifier: BSD-3-Clause
// zrfile table: the create a block makes (ZR_createTimeTableNamed, ZR_createTable1DNamed,
// ZR_createTable2D) decides whether the file reads, and says why not, hint and all; then the
// rows are shown as the file holds them (through the CSV library and its splitter), and the
// outputs as the block's lookups give them.
#include "table_command.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "command_line.h"
#include "csv_inspection.h"
#include "file_lines.h"
#include "table_plot.h"
#include "text_forms.h"
#include "tool_support.h"

namespace zrfile {
namespace {

// The kind picks the library functions for create, lookup and destroy. Where a switch here handles
// time and oneD by name, its default branch stands for twoD, so a fourth kind would be taken for a
// 2-D table there.
enum class Kind { time, oneD, twoD };

// The initial values stand for options that are not given. smoothness, extrapolation and
// timeEvents hold positions from 1 in the name arrays below, and go to the library as those same
// numbers.
struct TableRequest {
    std::string file;
    Kind kind = Kind::time;
    // Columns count from 1. The default 2 is the field right after the abscissa, which stands in
    // column 1.
    std::vector<int> columns{2};
    std::vector<std::string> names;
    // columns is never empty because of its default, so this flag is what tells a given --columns
    // from the default when readRequest looks for conflicts.
    bool columnsGiven = false;
    int smoothness = 1;
    int extrapolation = 2;  // LastTwoPoints, as the blocks
    int timeEvents = 1;
    int headerLines = 0;
    // The create gets the whole string, while readRows splits by its first character.
    std::string delimiter = ",";
    double timeScale = 1;
    double startTime = 0;
    std::optional<double> shiftTime;  // the start time unless given, as the block
    // Kept as text, because whether a point is one real or a pair U1,U2 depends on --kind, which
    // may come later on the command line. pointsOf parses them once the kind is settled.
    std::vector<std::string> at;
    bool derivatives = false;
    std::string plot;
    bool json = false;
    uint64_t copyLimit = kDefaultCopyLimit;
};

// The enumerators follow the order of kTableOptions, since readOption compares them with the
// option's index: kColumns is 1 and "columns" is entry 1. Insert a new option at the same place in
// both.
enum TableOption {
    kKind,
    kColumns,
    kColumnNames,
    kSmoothness,
    kExtrapolation,
    kTimeEvents,
    kHeaderLines,
    kDelimiter,
    kTimeScale,
    kShiftTime,
    kStartTime,
    kAt,
    kDerivatives,
    kPlot,
    kJson,
    kCopyLimit,
};

// An entry holds the long name, the short letter (0 for none) and whether a value follows.
// derivatives and json take none, and readOption just sets their flags.
const std::vector<OptionDefinition> kTableOptions = {
    {"kind", 'k', true},         {"columns", 'c', true},       {"column-names", 'C', true},
    {"smoothness", 's', true},   {"extrapolation", 'e', true}, {"time-events", 'E', true},
    {"header-lines", 'H', true}, {"delimiter", 'd', true},     {"time-scale", 0, true},
    {"shift-time", 0, true},     {"start-time", 0, true},      {"at", 'a', true},
    {"derivatives", 'D', false}, {"plot", 'p', true},          {"json", 'j', false},
    {"copy-limit", 0, true},
};

// The order is fixed by the numbers the library takes: the name at index i stands for the value i
// + 1, so optionsText and printJson subtract 1 to find it.
const char *const kSmoothnessNames[] = {"LinearSegments",
                                        "ContinuousDerivative",
                                        "ConstantSegments",
                                        "MonotoneContinuousDerivative1",
                                        "MonotoneContinuousDerivative2",
                                        "ModifiedContinuousDerivative"};
// Same order and length as the names above. These words must stay in lower case, because choiceOf
// lowers the user's text but compares the word as it is.
const char *const kSmoothnessWords[] = {"linear",          "akima",   "constant",
                                        "fritsch-butland", "steffen", "modified-akima"};
// Periodic has to stay third: printSummary tests for the value 3 to say that events repeat.
const char *const kExtrapolationNames[] = {"HoldLastPoint", "LastTwoPoints", "Periodic",
                                           "NoExtrapolation"};
const char *const kExtrapolationWords[] = {"hold", "last-two", "periodic", "none"};
// optionsText relies on this order too, using 1 for Always and 3 for NoTimeEvents.
const char *const kTimeEventsNames[] = {"Always", "AtDiscontinuities", "NoTimeEvents"};
const char *const kTimeEventsWords[] = {"always", "discontinuities", "none"};

std::string lowered(std::string text)
{
    // The cast to unsigned char matters for bytes above 0x7F: where char is signed they would
    // reach tolower as negative values, which it does not accept.
    for (char &c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// The position (from 1) of text among the enumeration's names or their short words.
template <size_t N>
int choiceOf(const std::string &text, const char *const (&names)[N], const char *const (&words)[N],
             const std::string &option)
{
    // Both arrays share the one deduced N, so a name without its word does not compile. The list
    // for the message grows during the search and is complete just when nothing matched.
    std::string list;
    for (size_t i = 0; i < N; ++i) {
        // Three spellings give the same choice: for smoothness, "Steffen" in any case, the full
        // name MonotoneContinuousDerivative2 in any case, and "5" stop at i = 4 and return 5.
        if (lowered(text) == lowered(names[i]) || lowered(text) == words[i] ||
            text == std::to_string(i + 1)) {
            return static_cast<int>(i + 1);
        }
        list += std::string(i == 0 ? "" : ", ") + words[i] + " (" + names[i] + ")";
    }
    throw UsageError{option + " is one of " + list + ", not \"" + text + "\""};
}

// Empty items are kept: "2,,3" gives "2", "" and "3", and an empty text gives one empty item. The
// result therefore has at least one item.
std::vector<std::string> splitList(const std::string &text)
{
    std::vector<std::string> items;
    size_t from = 0;
    for (size_t at; (at = text.find(',', from)) != std::string::npos; from = at + 1) {
        items.push_back(text.substr(from, at - from));
    }
    items.push_back(text.substr(from));
    return items;
}

// A repeated option replaces its earlier value, except --at, whose points add up. Checks that
// involve two options wait for readRequest, because the options may come in any order.
void readOption(CommandLine *arguments, const GivenOption &option, TableRequest *request)
{
    const std::string &value = option.value;
    switch (option.index) {
    case kKind:
        if (value == "time") {
            request->kind = Kind::time;
        } else if (value == "1d") {
            request->kind = Kind::oneD;
        } else if (value == "2d") {
            request->kind = Kind::twoD;
        } else {
            throw UsageError{option.name + " is time, 1d or 2d, not \"" + value + "\""};
        }
        break;
    case kColumns:
        // Drops the default column 2, or the columns of an earlier --columns, before the given
        // ones go in. splitList returns at least one item, so the list does not end up empty.
        request->columns.clear();
        for (const std::string &item : splitList(value)) {
            request->columns.push_back(parseInt(item, option.name));
        }
        request->columnsGiven = true;
        break;
    case kColumnNames: request->names = splitList(value); break;
    case kSmoothness:
        request->smoothness = choiceOf(value, kSmoothnessNames, kSmoothnessWords, option.name);
        break;
    case kExtrapolation:
        request->extrapolation =
            choiceOf(value, kExtrapolationNames, kExtrapolationWords, option.name);
        break;
    case kTimeEvents:
        request->timeEvents = choiceOf(value, kTimeEventsNames, kTimeEventsWords, option.name);
        break;
    case kHeaderLines: request->headerLines = parseNonNegativeInt(value, option.name); break;
    case kDelimiter: request->delimiter = parseCharacter(value, option.name, true); break;
    case kTimeScale: request->timeScale = parseReal(value, option.name); break;
    case kShiftTime: request->shiftTime = parseReal(value, option.name); break;
    case kStartTime: request->startTime = parseReal(value, option.name); break;
    case kAt: {
        request->at.push_back(value);
        // The further words that realsAfter hands over join the option's own value, so one --at
        // can bring several points. They keep their order, which is also the order of output.
        for (const std::string &more : arguments->realsAfter()) request->at.push_back(more);
        break;
    }
    case kDerivatives: request->derivatives = true; break;
    case kPlot: request->plot = value; break;
    case kJson: request->json = true; break;
    // kCopyLimit is the one enumerator without a case of its own. An option added without a case
    // would land here and be read as a byte count.
    default: request->copyLimit = parseByteCount(value, option.name); break;
    }
}

TableRequest readRequest(int count, char **words)
{
    TableRequest request;
    CommandLine arguments(count, words, kTableOptions);
    GivenOption option;
    while (arguments.next(&option)) readOption(&arguments, option, &request);
    // Exactly one plain argument is accepted; with more, the message names the second one.
    if (arguments.plain().empty()) throw UsageError{"missing FILE"};
    if (arguments.plain().size() > 1) {
        throw UsageError{"too many arguments: " + arguments.plain()[1]};
    }
    request.file = arguments.plain()[0];
    // Only reached when the loop has read every option, so the conflict is found whichever of the
    // two came first.
    if (!request.names.empty() && request.columnsGiven) {
        throw UsageError{"choose --columns or --column-names"};
    }
    if (request.kind == Kind::twoD && (!request.names.empty() || request.columnsGiven)) {
        throw UsageError{"a 2-D table has no columns to choose: it reads every field"};
    }
    return request;
}

// ---- the table -------------------------------------------------------------------------------

struct Table {
    // Must be the kind the handle was created with, as the destructor and lookUp choose the
    // library function by it.
    Kind kind = Kind::time;
    void *handle = nullptr;
    Table() = default;
    // The table owns its handle. A copy would hold the same pointer and destroy it a second time,
    // so copying is ruled out and createTable hands the table over in a unique_ptr.
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;
    ~Table()
    {
        if (kind == Kind::time) ZR_destroyTimeTable(handle);
        if (kind == Kind::oneD) ZR_destroyTable1D(handle);
        if (kind == Kind::twoD) ZR_destroyTable2D(handle);
    }
};

std::unique_ptr<Table> createTable(const InputFile &file, const TableRequest &request)
{
    // These pointers lead into request's strings. runTableCommand declares its request before the
    // table, so the strings are still there when the table is destroyed.
    std::vector<const char *> names;
    for (const std::string &name : request.names) names.push_back(name.c_str());
    // The columns go along even when names are given; they are then the default {2}. Without
    // names, nNames is 0.
    const int *columns = request.columns.data();
    const auto nColumns = static_cast<int>(request.columns.size());
    const auto nNames = static_cast<int>(names.size());
    const char *delimiter = request.delimiter.c_str();
    auto table = std::make_unique<Table>();
    // Set before the create, so that the destructor already has the right kind if the create
    // throws and the unique_ptr drops the table.
    table->kind = request.kind;
    flushBeforeLibraryCall();
    try {
        switch (request.kind) {
        case Kind::time:
            // Without --shift-time the start time is the shift as well: --start-time 5 alone
            // passes 5 for both.
            table->handle = ZR_createTimeTableNamed(
                file.path(), delimiter, request.headerLines, columns, nColumns, names.data(),
                nNames, request.smoothness, request.extrapolation, request.startTime,
                request.shiftTime.value_or(request.startTime), request.timeScale,
                request.timeEvents, 0, nullptr);
            break;
        case Kind::oneD:
            table->handle = ZR_createTable1DNamed(
                file.path(), delimiter, request.headerLines, columns, nColumns, names.data(),
                nNames, request.smoothness, request.extrapolation, 0, nullptr);
            break;
        // The 2-D create takes neither columns nor names, which is why readRequest refuses those
        // options for this kind.
        default:
            table->handle = ZR_createTable2D(file.path(), delimiter, request.headerLines,
                                             request.smoothness, request.extrapolation, 0, nullptr);
            break;
        }
    } catch (const LibraryError &) {
        // The bare throw below passes the same exception on after the hint, so the caller still
        // sees the library's own error.
        hintWhyNotReadable(file);
        throw;
    }
    return table;
}

// The file's rows as the CSV library stores and splits them (blank lines left out), with the
// last header line's fields: what the create has read, shown again.
struct FileRows {
    // Stays empty without header lines or when that line cannot be had; columnName then gives ""
    // for every column.
    std::vector<std::string> header;  // the last header line's names
    // Fields as text, split but not converted. In a 2-D table row 0 is the u2 axis and field 0 of
    // the later rows is u1.
    std::vector<std::vector<std::string>> rows;
};

bool isBlank(const std::string &line)
{
    // The one-character case covers the CR that a blank line with a CR LF end can leave behind. A
    // line of two spaces does not count as blank.
    return line.empty() || (line.size() == 1 && isspace(static_cast<unsigned char>(line[0])));
}

// A header field's name as the blocks match it: blanks around it, then quotation marks at both
// of its ends, dropped.
std::string headerName(std::string field)
{
    const size_t first = field.find_first_not_of(" \t");
    // A field of blanks alone ends here; substr with npos as its start would throw.
    if (first == std::string::npos) return "";
    field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
    // The size test keeps a lone quotation mark from serving as both ends. Blanks between the
    // marks stay: a field of two blanks and then " T" in quotation marks gives T with its leading
    // blank.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
    }
    return field;
}

// Reads the file again with a CSV handle of its own, apart from the table's. It runs after
// createTable, so a file the create refuses is reported by the create and does not get this far.
FileRows readRows(const InputFile &file, const TableRequest &request)
{
    FileRows rows;
    const char delimiter = request.delimiter[0];
    if (request.headerLines > 0) {
        const std::vector<std::string> last =
            readFileLines(file.path(), static_cast<uint64_t>(request.headerLines), 1);
        if (!last.empty()) {
            std::string line = last[0];
            if (request.headerLines == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
                line = line.substr(3);
            }
            for (const std::string &field : zr::csvInspectFields(line, delimiter, '"')) {
                rows.header.push_back(headerName(field));
            }
        }
    }
    // The unique_ptr destroys the CSV handle on return and also when splitting a line throws.
    const std::unique_ptr<void, void (*)(void *)> handle(
        ZR_createCSV(file.path(), request.delimiter.c_str(), "\"", request.headerLines, 0),
        ZR_destroyCSV);
    // row counts stored lines, blank ones included, so it can run ahead of the number of rows
    // kept. The first index without a line ends the loop.
    for (uint64_t row = 0;; ++row) {
        const std::optional<std::string> line = zr::csvInspectStoredLine(handle.get(), row);
        if (!line) break;
        if (isBlank(*line)) continue;
        rows.rows.push_back(zr::csvInspectFields(*line, delimiter, '"'));
    }
    return rows;
}

// column counts from 0 here, unlike the output columns. A row too short for it and a field that is
// no number both give NaN, so one odd field does not stop the summary or the plot.
double fieldValue(const std::vector<std::string> &row, size_t column)
{
    return column < row.size() ? zr::csvInspectNumber(row[column], '"').value_or(NAN) : NAN;
}

// The columns of the outputs (from 1), resolved from names as the blocks resolve them.
std::vector<int> outputColumns(const TableRequest &request, const FileRows &rows)
{
    if (request.names.empty()) return request.columns;
    std::vector<int> columns;
    for (const std::string &name : request.names) {
        // 0 means not found, which is free because columns count from 1. The first match ends the
        // search: with the header t,T,T the name T gives 2.
        int found = 0;
        for (size_t i = 0; i < rows.header.size() && found == 0; ++i) {
            // The asked name goes through headerName as the header's fields did, so blanks or
            // quotation marks around it make no difference.
            if (rows.header[i] == headerName(name)) found = static_cast<int>(i + 1);
        }
        columns.push_back(found);
    }
    return columns;
}

std::string columnName(const FileRows &rows, int column)
{
    // The lower bound catches the 0 that outputColumns gives for a name it did not find, before 1
    // is subtracted; columns past the header have no name either.
    return column >= 1 && static_cast<size_t>(column) <= rows.header.size()
               ? rows.header[static_cast<size_t>(column) - 1]
               : "";
}

// ---- lookups ---------------------------------------------------------------------------------

struct Point {
    // u2 counts for 2-D tables alone; for the other kinds it is set to 0 and not read.
    double u1, u2;
};

// An output's value and derivatives at x as the block gives them between events (its event
// variables both the next event after x).
struct Jet {
    // In a 2-D table first and second are the two partial derivatives, by u1 and by u2, and not a
    // first and a second derivative.
    double value, first, second;
};

// output counts from 1 and is ignored for a 2-D table, which has one output. A LibraryError passes
// through to the caller; quietValue is the variant that catches it.
Jet lookUp(const Table &table, int output, const Point &at)
{
    switch (table.kind) {
    case Kind::time: {
        // Asked anew at every point, so points may come in any order and no event state is carried
        // between lookups.
        const double next = ZR_getTimeTableNextEvent(table.handle, at.u1);
        // The trailing 1.0 and 0.0 are the first and second derivative of the input. With them the
        // chain rule leaves the plain derivatives of the output by time.
        return {ZR_getTimeTableValue(table.handle, output, at.u1, next, next),
                ZR_getTimeTableDerValue(table.handle, output, at.u1, next, next, 1.0),
                ZR_getTimeTableDer2Value(table.handle, output, at.u1, next, next, 1.0, 0.0)};
    }
    case Kind::oneD:
        return {ZR_getTable1DValue(table.handle, output, at.u1),
                ZR_getTable1DDerValue(table.handle, output, at.u1, 1.0),
                ZR_getTable1DDer2Value(table.handle, output, at.u1, 1.0, 0.0)};
    default:
        // The last two arguments are the direction: (1, 0) gives the partial derivative by u1 and
        // (0, 1) the one by u2.
        return {ZR_getTable2DValue(table.handle, at.u1, at.u2),
                ZR_getTable2DDerValue(table.handle, at.u1, at.u2, 1.0, 0.0),
                ZR_getTable2DDerValue(table.handle, at.u1, at.u2, 0.0, 1.0)};
    }
}

// The value where the block gives one, NaN where it raises (beyond a table without
// extrapolation).
double quietValue(const Table &table, int output, const Point &at)
{
    // Declared outside the try so that it lasts until the function returns, through the catch as
    // well.
    const QuietLibrary quiet;
    try {
        return lookUp(table, output, at).value;
    } catch (const LibraryError &) {
        return NAN;
    }
}

// Runs before the file is opened, so a malformed --at is reported without touching the file.
std::vector<Point> pointsOf(const TableRequest &request)
{
    std::vector<Point> points;
    for (const std::string &text : request.at) {
        const size_t comma = text.find(',');
        if (request.kind == Kind::twoD) {
            if (comma == std::string::npos) throw UsageError{"--at takes U1,U2 for a 2-D table"};
            // Splits at the first comma: "1.5,2" gives u1 = 1.5 and u2 = 2. A further comma stays
            // in the second part, which goes to parseReal whole.
            points.push_back({parseReal(text.substr(0, comma), "--at"),
                              parseReal(text.substr(comma + 1), "--at")});
        } else {
            points.push_back({parseReal(text, "--at"), 0});
        }
    }
    return points;
}

// ---- the summary -----------------------------------------------------------------------------

struct Summary {
    // Counts the rows kept by readRows, so in a 2-D table the axis row is included.
    size_t rows = 0;
    size_t fields = 0;
    std::vector<int> columns;
    std::vector<std::string> names;
    double bounds[4] = {0, 0, 0, 0};  // first and last abscissa (2-D: u1 then u2)
    // Stays -1 for the other kinds, where neither output prints it.
    long events = -1;                 // time tables only
};

// The time events up to the table's last row (shifted), counted by walking them as a block
// does.
long countEvents(const Table &table, double lastTime)
{
    long count = 0;
    // Starts below any time a table can hold, so that the first event found is the table's first.
    double time = -DBL_MAX;
    for (;;) {
        const double next = ZR_getTimeTableNextEvent(table.handle, time);
        // The negated test ends the walk at DBL_MAX, taken as no further event, and also at NaN.
        // An event exactly at lastTime counts: events at 1, 2 and 3 with lastTime 2 give 2. The
        // cap keeps the walk finite when events are very many or the time does not advance.
        if (!(next < DBL_MAX) || next > lastTime || count >= 1000000) return count;
        ++count;
        time = next;
    }
}

Summary summarise(const Table &table, const TableRequest &request, const FileRows &rows)
{
    Summary summary;
    summary.rows = rows.rows.size();
    summary.fields = rows.rows.empty() ? 0 : rows.rows[0].size();
    if (table.kind == Kind::twoD) {
        double low[2];
        double high[2];
        ZR_getTable2DBounds(table.handle, low, high);
        summary.bounds[0] = low[0];
        summary.bounds[1] = high[0];
        summary.bounds[2] = low[1];
        summary.bounds[3] = high[1];
        // columns and names stay empty for a 2-D table, which is why outputCount does not rely on
        // them there.
        return summary;
    }
    summary.columns = outputColumns(request, rows);
    for (const int column : summary.columns) summary.names.push_back(columnName(rows, column));
    if (table.kind == Kind::time) {
        summary.bounds[0] = ZR_getTimeTableTmin(table.handle);
        summary.bounds[1] = ZR_getTimeTableTmax(table.handle);
        const double shift = request.shiftTime.value_or(request.startTime);
        // Events come in shifted time but the table's upper bound does not, so the shift is added
        // for the comparison: a bound of 10 with shift 5 counts events up to 15.
        summary.events = countEvents(table, summary.bounds[1] + shift);
    } else {
        summary.bounds[0] = ZR_getTable1DUmin(table.handle);
        summary.bounds[1] = ZR_getTable1DUmax(table.handle);
    }
    return summary;
}

const char *kindName(Kind kind)
{
    return kind == Kind::time ? "time table" : kind == Kind::oneD ? "1-D table" : "2-D table";
}

std::string optionsText(const TableRequest &request)
{
    std::string text = std::string("smoothness ") + kSmoothnessNames[request.smoothness - 1] +
                       ", extrapolation " + kExtrapolationNames[request.extrapolation - 1];
    if (request.kind == Kind::time) {
        // The events the block has: as asked with linear segments, always with steps, none for a
        // smooth curve.
        const int events = request.smoothness == 1   ? request.timeEvents
                           : request.smoothness == 3 ? 1
                                                     : 3;
        // The effective setting can differ from the one asked for: akima (2) with time events
        // Always (1) gives 3 and prints NoTimeEvents.
        text += std::string(", time events ") + kTimeEventsNames[events - 1];
    }
    return text;
}

void printSummary(const Summary &summary, const TableRequest &request, const InputFile &file)
{
    printf("file: %s\n%s: %s\n", quoted(file.name()).c_str(), kindName(request.kind),
           optionsText(request).c_str());
    if (request.kind == Kind::twoD) {
        // The axis row and the axis column are taken off for the second number of each pair: 4
        // rows of 3 fields are 3 values of u1 and 2 of u2.
        printf("rows: %zu (the u2 axis, then %zu of u1)\ncolumns: %zu (the u1 axis, then %zu of "
               "u2)\n",
               summary.rows, summary.rows - 1, summary.fields, summary.fields - 1);
        printf("u1: %s to %s\nu2: %s to %s\n", formatReal(summary.bounds[0]).c_str(),
               formatReal(summary.bounds[1]).c_str(), formatReal(summary.bounds[2]).c_str(),
               formatReal(summary.bounds[3]).c_str());
        return;
    }
    printf("rows: %zu\nfields: %zu\noutputs: %zu\n", summary.rows, summary.fields,
           summary.columns.size());
    for (size_t i = 0; i < summary.columns.size(); ++i) {
        // The string built for the name is a temporary that lives until the printf call is done,
        // so its c_str() holds just long enough. Moving it into a pointer first would leave that
        // pointer dangling.
        printf("  y[%zu]: column %d%s\n", i + 1, summary.columns[i],
               summary.names[i].empty() ? "" : (" " + quoted(summary.names[i])).c_str());
    }
    if (request.kind == Kind::time) {
        printf("t_min: %s\nt_max: %s\n", formatReal(summary.bounds[0]).c_str(),
               formatReal(summary.bounds[1]).c_str());
        // countEvents stops at the last row, but with Periodic (3) events go on after it, so the
        // text says so.
        printf("time events: %ld%s\n", summary.events,
               request.extrapolation == 3 ? " up to the last row, and as many each period after"
                                          : "");
    } else {
        printf("u_min: %s\nu_max: %s\n", formatReal(summary.bounds[0]).c_str(),
               formatReal(summary.bounds[1]).c_str());
    }
}

size_t outputCount(const Table &table, const Summary &summary)
{
    return table.kind == Kind::twoD ? 1 : summary.columns.size();
}

void printAt(const Table &table, const Summary &summary, const TableRequest &request,
             const std::vector<Point> &points)
{
    const size_t outputs = outputCount(table, summary);
    const bool map = table.kind == Kind::twoD;
    std::string head = map ? "u1\tu2" : table.kind == Kind::time ? "time" : "u";
    for (size_t i = 1; i <= outputs; ++i) {
        const std::string y = map ? "y" : "y[" + std::to_string(i) + "]";
        head += "\t" + y;
        if (request.derivatives) {
            // Heads must keep the order in which the rows below print the jet, first and then
            // second. For output 1 they read dy[1] and d2y[1], or dy/du1 and dy/du2 for a 2-D
            // table.
            head += map ? "\tdy/du1\tdy/du2" : "\td" + y + "\td2" + y;
        }
    }
    puts(head.c_str());
    for (const Point &point : points) {
        std::string line = formatReal(point.u1) + (map ? "\t" + formatReal(point.u2) : "");
        for (size_t i = 1; i <= outputs; ++i) {
            flushBeforeLibraryCall();
            // A point beyond a table without extrapolation throws here and ends the command, while
            // the lines of earlier points are already out. The plot uses quietValue instead and
            // goes on.
            const Jet jet = lookUp(table, static_cast<int>(i), point);
            line += "\t" + formatReal(jet.value);
            if (request.derivatives) {
                line += "\t" + formatReal(jet.first) + "\t" + formatReal(jet.second);
            }
        }
        puts(line.c_str());
    }
}

void printJson(const Table &table, const Summary &summary, const TableRequest &request,
               const InputFile &file, const std::vector<Point> &points)
{
    const bool map = table.kind == Kind::twoD;
    printf("{\n  \"file\": %s,\n  \"kind\": \"%s\",\n  \"smoothness\": \"%s\",\n  "
           "\"extrapolation\": \"%s\",\n  \"rows\": %zu,\n  \"fields\": %zu,\n",
           jsonString(file.name()).c_str(),
           map                        ? "2d"
           : table.kind == Kind::time ? "time"
                                      : "1d",
           kSmoothnessNames[request.smoothness - 1], kExtrapolationNames[request.extrapolation - 1],
           summary.rows, summary.fields);
    if (map) {
        // Ends without a comma or line break: whichever part follows brings its own leading comma,
        // so the optional parts can be left out and the JSON stays valid.
        printf("  \"u1\": [%s, %s],\n  \"u2\": [%s, %s]", jsonReal(summary.bounds[0]).c_str(),
               jsonReal(summary.bounds[1]).c_str(), jsonReal(summary.bounds[2]).c_str(),
               jsonReal(summary.bounds[3]).c_str());
    } else {
        printf("  \"outputs\": [");
        for (size_t i = 0; i < summary.columns.size(); ++i) {
            printf("%s{\"column\": %d, \"name\": %s}", i == 0 ? "" : ", ", summary.columns[i],
                   jsonString(summary.names[i]).c_str());
        }
        printf("],\n  \"bounds\": [%s, %s]", jsonReal(summary.bounds[0]).c_str(),
               jsonReal(summary.bounds[1]).c_str());
        if (table.kind == Kind::time) printf(",\n  \"timeEvents\": %ld", summary.events);
    }
    // The "at" key is left out altogether when no point was asked for.
    if (!points.empty()) {
        printf(",\n  \"at\": [");
        const size_t outputs = outputCount(table, summary);
        for (size_t p = 0; p < points.size(); ++p) {
            // One list per quantity, gathered over the outputs, so entry i - 1 of y, first and
            // second belongs to output i. The derivatives are gathered in any case but printed
            // only on request.
            std::string y, first, second;
            for (size_t i = 1; i <= outputs; ++i) {
                flushBeforeLibraryCall();
                const Jet jet = lookUp(table, static_cast<int>(i), points[p]);
                y += (i == 1 ? "" : ", ") + jsonReal(jet.value);
                first += (i == 1 ? "" : ", ") + jsonReal(jet.first);
                second += (i == 1 ? "" : ", ") + jsonReal(jet.second);
            }
            printf(
                "%s\n    {\"x\": %s, \"y\": [%s]", p == 0 ? "" : ",",
                map ? ("[" + jsonReal(points[p].u1) + ", " + jsonReal(points[p].u2) + "]").c_str()
                    : jsonReal(points[p].u1).c_str(),
                y.c_str());
            if (request.derivatives) {
                // Both formats take the same two strings, so one argument list serves either, and
                // both close the object that the printf before opened.
                printf(map ? ", \"dy/du1\": [%s], \"dy/du2\": [%s]}"
                           : ", \"dy\": [%s], \"d2y\": [%s]}",
                       first.c_str(), second.c_str());
            } else {
                printf("}");
            }
        }
        printf("\n  ]");
    }
    printf("\n}\n");
}

// ---- the plot --------------------------------------------------------------------------------

constexpr int kSamples = 600;
constexpr double kBeyond = 0.1;  // of the table's span, drawn past each end
constexpr size_t kMapCells = 90;

std::string axisName(const FileRows &rows, int column, const char *fallback)
{
    const std::string name = columnName(rows, column);
    return name.empty() ? fallback : name;
}

CurvePlot curvePlot(const Table &table, const Summary &summary, const TableRequest &request,
                    const InputFile &file, const FileRows &rows)
{
    const bool time = table.kind == Kind::time;
    // Rows read from the file hold unscaled, unshifted times, whereas lookups take model time.
    // Scale 60 and shift 10 put a row at file time 2 at 130; a 1-D table uses 1 and 0, which
    // change nothing.
    const double scale = time ? request.timeScale : 1.0;
    const double shift = time ? request.shiftTime.value_or(request.startTime) : 0.0;
    CurvePlot plot;
    plot.title = std::string("zrfile table ") + file.name() + ": " + kindName(table.kind);
    plot.subtitle = optionsText(request);
    plot.xLabel = axisName(rows, 1, time ? "time" : "u");
    if (time && (request.timeScale != 1 || shift != 0)) {
        plot.xLabel += " (model time: " + formatReal(request.timeScale) + " x file + " +
                       formatReal(shift) + ")";
    }
    plot.yLabel =
        summary.columns.size() == 1 && !summary.names[0].empty() ? summary.names[0] : "outputs y";
    // Needs at least one row, as front() and back() of an empty vector are undefined.
    plot.firstRow = fieldValue(rows.rows.front(), 0) * scale + shift;
    plot.lastRow = fieldValue(rows.rows.back(), 0) * scale + shift;
    double span = plot.lastRow - plot.firstRow;
    // The negated test catches NaN as well as a zero span, which a single row gives; the plot then
    // still has a width. Rows from 0 to 10 are drawn from -1 to 11.
    if (!(span > 0)) span = 1;
    const double from = plot.firstRow - kBeyond * span;
    const double to = plot.lastRow + kBeyond * span;
    for (size_t i = 0; i < summary.columns.size(); ++i) {
        PlotCurve curve;
        curve.label = "y[" + std::to_string(i + 1) + "]: column " +
                      std::to_string(summary.columns[i]) +
                      (summary.names[i].empty() ? "" : " " + summary.names[i]);
        // Runs to kSamples inclusive, so 601 samples cover both ends. x is computed from k every
        // time, which keeps rounding errors from adding up.
        for (int k = 0; k <= kSamples; ++k) {
            const double x = from + (to - from) * k / kSamples;
            curve.x.push_back(x);
            curve.y.push_back(quietValue(table, static_cast<int>(i + 1), {x, 0}));
        }
        for (const std::vector<std::string> &row : rows.rows) {
            curve.rowX.push_back(fieldValue(row, 0) * scale + shift);
            // Columns count from 1 and fieldValue from 0. For column 0, a name not found, the
            // unsigned subtraction wraps to the largest size_t, which is past the end of the row
            // and gives NaN.
            curve.rowY.push_back(fieldValue(row, static_cast<size_t>(summary.columns[i]) - 1));
        }
        plot.curves.push_back(curve);
    }
    return plot;
}

MapPlot mapPlot(const Table &table, const Summary &summary, const TableRequest &request,
                const InputFile &file, const FileRows &rows)
{
    MapPlot plot;
    plot.title = std::string("zrfile table ") + file.name() + ": 2-D table";
    plot.subtitle = optionsText(request) + "; y over u1 and u2";
    const std::string corner = rows.rows.front().empty() ? "" : headerName(rows.rows.front()[0]);
    plot.u1Label = "u1 (first column)";
    plot.u2Label = "u2 (first row)";
    // The corner belongs to neither axis. It is shown when it holds text, such as a name for the
    // table, and passed over when it is empty or a number.
    if (!corner.empty() && !zr::csvInspectNumber(corner, '"')) {
        plot.subtitle += "; corner field: " + corner;
    }
    const double span1 = summary.bounds[1] - summary.bounds[0];
    const double span2 = summary.bounds[3] - summary.bounds[2];
    // An axis with a single value has no span, so 1 stands in and the map reaches 0.1 to either
    // side of it.
    const double margin1 = (span1 > 0 ? span1 : 1) * kBeyond;
    const double margin2 = (span2 > 0 ? span2 : 1) * kBeyond;
    plot.u1From = summary.bounds[0] - margin1;
    plot.u1To = summary.bounds[1] + margin1;
    plot.u2From = summary.bounds[2] - margin2;
    plot.u2To = summary.bounds[3] + margin2;
    plot.u1Count = kMapCells;
    // Evaluated from left to right: 90 * 2 is 180, and 180 / 3 is 60. Written as 2 / 3 * kMapCells
    // it would be 0 in integer arithmetic.
    plot.u2Count = kMapCells * 2 / 3;
    for (size_t j = 0; j < plot.u2Count; ++j) {
        // The half puts the lookup at the centre of the cell. With u2 drawn from -1 to 11 in 60
        // cells of 0.2, the first centre is -0.9.
        const double u2 = plot.u2From + (plot.u2To - plot.u2From) * (static_cast<double>(j) + 0.5) /
                                            static_cast<double>(plot.u2Count);
        for (size_t i = 0; i < plot.u1Count; ++i) {
            const double u1 = plot.u1From + (plot.u1To - plot.u1From) *
                                                (static_cast<double>(i) + 0.5) /
                                                static_cast<double>(plot.u1Count);
            // u2 is the outer loop, so the value of cell (i, j) stands at j * u1Count + i.
            plot.values.push_back(quietValue(table, 1, {u1, u2}));
        }
    }
    // Starts at 1 because row 0 is the u2 axis; the loop after it skips field 0, the corner, for
    // the same reason.
    for (size_t r = 1; r < rows.rows.size(); ++r)
        plot.u1Knots.push_back(fieldValue(rows.rows[r], 0));
    for (size_t c = 1; c < rows.rows.front().size(); ++c) {
        plot.u2Knots.push_back(fieldValue(rows.rows.front(), c));
    }
    return plot;
}

void writePlot(const Table &table, const Summary &summary, const TableRequest &request,
               const InputFile &file, const FileRows &rows)
{
    // The picture is complete before the file is opened, so an error while drawing leaves an
    // existing file as it was.
    const std::string svg = table.kind == Kind::twoD
                                ? mapPlotSvg(mapPlot(table, summary, request, file, rows))
                                : curvePlotSvg(curvePlot(table, summary, request, file, rows));
    FILE *out = fopen(request.plot.c_str(), "wb");
    if (out == nullptr) throw ToolFailure{"cannot write the plot to " + quoted(request.plot)};
    const bool written = fwrite(svg.data(), 1, svg.size(), out) == svg.size();
    // fclose stands first in the condition so that it runs even after a short write. Its result
    // counts too, because buffered bytes may reach the disk, and fail to, only at closing.
    if (fclose(out) != 0 || !written) {
        throw ToolFailure{"cannot write the plot to " + quoted(request.plot)};
    }
}

}  // namespace

// The order matters: command line errors come before the file is opened, the create judges the
// file before its rows are read again, and the plot comes last, so a plot that cannot be written
// still leaves the printed result. Failures leave as exceptions, and a normal end returns kFound.
int runTableCommand(int count, char **arguments)
{
    const TableRequest request = readRequest(count, arguments);
    const std::vector<Point> points = pointsOf(request);
    // Declared before the table and so destroyed after it; readRows also needs its path once the
    // table has been created.
    const InputFile file(request.file, request.copyLimit);
    const std::unique_ptr<Table> table = createTable(file, request);
    const FileRows rows = readRows(file, request);
    const Summary summary = summarise(*table, request, rows);
    if (request.json) {
        printJson(*table, summary, request, file, points);
    } else {
        printSummary(summary, request, file);
        if (!points.empty()) printAt(*table, summary, request, points);
    }
    if (!request.plot.empty()) writePlot(*table, summary, request, file, rows);
    return kFound;
}

}  // namespace zrfile
