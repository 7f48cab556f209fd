// SPDX-License-Identifier: BSD-3-Clause
// A line made a row: fields split and converted, the abscissae checked, the kept reals appended.
#include "table_rows.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "capacity_growth.h"
#include "csv_field_splitter.h"
#include "csv_line_store.h"
#include "csv_number.h"

namespace zr {

namespace {

bool isNaN(double value) { return value != value; }

// NaN or an infinity, as an abscissa may be neither: an interval to an infinite knot has no
// length that a lookup can divide by, and a periodic table's span would be infinite.
TableReadStatus unusableAbscissa(double value)
{
    if (isNaN(value)) return TableReadStatus::nanInAxis;
    if (value - value != 0) return TableReadStatus::infiniteAxis;
    return TableReadStatus::read;
}

TableRowOutcome failed(TableReadStatus status, uint64_t field, uint64_t fields = 0,
                       double value = 0, double before = 0)
{
    return {status, field, fields, value, before};
}

// Converts the fields of text into fields[0, count): every one but the first when skipFirst
// (left 0), and of the others those that converted marks (the rest are left 0 when they are not
// numbers). A line of another number of fields is fieldCount, counted whole.
TableRowOutcome convertFields(const char *text, const TableReadPlan &plan, bool fast,
                              const bool *converted, bool skipFirst, double *fields, size_t count)
{
    const char *at = text;
    size_t index = 0;
    if (skipFirst) {
        const char *end = csvSplitterFieldEnd(at, plan.delimiter, plan.quotation);
        fields[index++] = 0.0;
        if (*end == '\0') return failed(TableReadStatus::fieldCount, count, 1);
        at = end + 1;
    }
    for (;;) {
        if (index == count) {
            return failed(TableReadStatus::fieldCount, count,
                          count + csvSplitterCountFields(at, plan.delimiter, plan.quotation));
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
        // A field that nothing reads is only split, whatever text it holds. (The fast run above
        // reads such a field when it is a plain number: that costs less than asking of each.)
        if (converted != nullptr && !converted[index]) {
            fields[index] = 0.0;
        } else if (csvNumberConvertField(at, end, plan.quotation, fields + index) !=
                   CsvNumberStatus::converted) {
            return failed(TableReadStatus::notANumber, index + 1);
        }
        ++index;
        if (*end == '\0') break;
        at = end + 1;
    }
    if (index != count) return failed(TableReadStatus::fieldCount, count, index);
    return failed(TableReadStatus::read, 0);
}

// The abscissae of a row: none NaN or infinite, each after the one before.
TableRowOutcome checkAxis(const TableReadPlan &plan, const double *fields, size_t count,
                          bool axisRow, const double *previous)
{
    if (axisRow) {
        for (size_t i = 1; i < count; ++i) {
            const TableReadStatus unusable = unusableAbscissa(fields[i]);
            if (unusable != TableReadStatus::read) return failed(unusable, i + 1);
            if (i > 1 && !tableAxisInOrder(fields[i - 1], fields[i], plan.strict)) {
                return failed(TableReadStatus::axisOrder, i + 1, 0, fields[i], fields[i - 1]);
            }
        }
        return failed(TableReadStatus::read, 0);
    }
    const TableReadStatus unusable = unusableAbscissa(fields[0]);
    if (unusable != TableReadStatus::read) return failed(unusable, 1);
    if (previous != nullptr && !tableAxisInOrder(*previous, fields[0], plan.strict)) {
        return failed(TableReadStatus::axisOrder, 1, 0, fields[0], *previous);
    }
    return failed(TableReadStatus::read, 0);
}

}  // namespace

void tableRowMarkConverted(const TableReadPlan &plan, size_t fields, bool *converted)
{
    for (size_t i = 0; i < fields; ++i) converted[i] = plan.grid || i == 0;
    if (plan.grid) return;
    for (size_t i = 0; i < plan.columnCount; ++i) {
        const int column = plan.columns[i];
        if (column >= 1 && static_cast<size_t>(column) <= fields) {
            converted[static_cast<size_t>(column) - 1] = true;
        }
    }
}

bool tableLineIsBlank(const char *text)
{
    return text[0] == '\0' || (csvLineStoreIsTrailingBlank(text[0]) && text[1] == '\0');
}

bool tableCopyRowText(char **text, size_t *textSize, const char *line, size_t length)
{
    length = csvLineStoreTrimmedLength(line, length);
    const size_t needed = length + 1 + kCsvTextPadding;
    if (needed > *textSize && !capacityGrowBytes(text, textSize, needed, 256)) return false;
    memcpy(*text, line, length);
    memset(*text + length, 0, 1 + kCsvTextPadding);
    return true;
}

bool tableRowSinkReserve(TableRowSink *sink, size_t rows)
{
    if (sink->capacity - sink->rows >= rows) return true;
    const uint64_t limit = SIZE_MAX / sizeof(double) / sink->kept;
    const uint64_t capacity = capacityToHold(sink->capacity, sink->rows + rows, 1024, limit);
    if (capacity == 0) return false;
    void *grown =
        realloc(sink->values, static_cast<size_t>(capacity) * sink->kept * sizeof(double));
    if (grown == nullptr) return false;
    sink->values = static_cast<double *>(grown);
    sink->capacity = static_cast<size_t>(capacity);
    return true;
}

TableRowOutcome tableRowAppend(const TableRowRules &rules, const char *text, bool axisRow,
                               const double *previous, double *fields, TableRowSink *sink)
{
    const TableReadPlan &plan = *rules.plan;
    const size_t count = rules.fields;
    TableRowOutcome outcome =
        convertFields(text, plan, rules.fast, rules.converted, axisRow, fields, count);
    if (outcome.status != TableReadStatus::read) return outcome;
    outcome = checkAxis(plan, fields, count, axisRow, previous);
    if (outcome.status != TableReadStatus::read) return outcome;
    if (!tableRowSinkReserve(sink, 1)) return failed(TableReadStatus::outOfMemory, 0);
    double *out = sink->values + sink->rows * sink->kept;
    if (plan.grid) {
        memcpy(out, fields, count * sizeof(double));
    } else {
        out[0] = fields[0];
        for (size_t i = 0; i < plan.columnCount; ++i) {
            out[i + 1] = fields[static_cast<size_t>(plan.columns[i]) - 1];
        }
    }
    ++sink->rows;
    return outcome;
}

}  // namespace zr
