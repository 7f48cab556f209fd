// SPDX-License-Identifier: BSD-3-Clause
// Column names resolved against the last header line: its fields cut by the CSV splitter, each
// field's text taken as the number rule takes a field, and the names listed nearest first when
// one is unknown.
#include "table_columns.h"

#include <cstdlib>
#include <cstring>

#include "csv_field_splitter.h"
#include "csv_line_reader.h"

namespace zr {

namespace {

// Bounds the row that tableEditDistance keeps on the stack. Two texts that differ only after byte
// 64 are at distance 0 from each other.
constexpr size_t kDistanceBytes = 64;
// The most names an unknown name's message lists; the rest are counted.
constexpr size_t kListedNames = 12;

// A half-open range of bytes that owns nothing and has no NUL at its end: it points into the
// copied header line or the caller's name, so those must outlive it.
struct Text {
    const char *begin;
    const char *end;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks dropped at both ends, then a quotation character at both ends.
Text fieldText(const char *begin, const char *end, char quotation)
{
    while (begin < end && isBlank(*begin)) ++begin;
    while (end > begin && isBlank(end[-1])) --end;
    // The length test keeps a lone quotation character from serving as both ends. Only one pair
    // goes, and blanks inside it stay part of the name.
    if (end - begin >= 2 && begin[0] == quotation && end[-1] == quotation) {
        ++begin;
        --end;
    }
    return {begin, end};
}

// Unlike a field, a name keeps its quotation characters: they would have to be in the field's text
// too.
Text nameText(const char *name)
{
    // strlen and the loops below need a string to read, so a null name counts as one with no
    // characters.
    if (name == nullptr) name = "";
    const char *end = name + strlen(name);
    while (*name != '\0' && isBlank(*name)) ++name;
    while (end > name && isBlank(end[-1])) --end;
    return {name, end};
}

// Compares bytes, so case matters. The lengths are compared first, which keeps memcmp within both
// ranges.
bool sameText(const Text &a, const Text &b)
{
    const auto length = static_cast<size_t>(a.end - a.begin);
    return length == static_cast<size_t>(b.end - b.begin) && memcmp(a.begin, b.begin, length) == 0;
}

// readHeaderLine deals with line and endOfInput before it calls this; a status without a case of
// its own is reported as outOfMemory.
TableReadStatus statusOfLineRead(CsvReadStatus status)
{
    switch (status) {
    case CsvReadStatus::readError: return TableReadStatus::readError;
    case CsvReadStatus::nulByte: return TableReadStatus::nulByte;
    case CsvReadStatus::tooLong: return TableReadStatus::tooLong;
    default: return TableReadStatus::outOfMemory;
    }
}

TableColumnsResult readFault(TableReadStatus status, uint64_t line)
{
    TableColumnsResult result{};
    result.status = TableColumnsStatus::readFault;
    result.read = {status, line};
    return result;
}

// The last header line into *text (NUL-ended, malloc'd), or the fault.
TableColumnsResult readHeaderLine(const TableHeaderSource &source, char **text)
{
    // Going through 32 bits first makes a count of -1 into 4294967295 lines, not the 64-bit
    // maximum.
    const auto headerCount = static_cast<uint64_t>(static_cast<uint32_t>(source.headerLines));
    CsvLineReader reader{};
    if (!csvLineReaderOpen(&reader, source.stream, kCsvReadBlockSize, source.lineLength)) {
        return readFault(TableReadStatus::outOfMemory, 0);
    }
    CsvLineView line{};
    // Each pass overwrites the view, so the last header line is what remains. The caller has
    // turned away a count of 0, so at least one line is read.
    for (uint64_t number = 1; number <= headerCount; ++number) {
        const CsvReadStatus status = csvLineReaderNext(&reader, &line);
        if (status == CsvReadStatus::line) continue;
        csvLineReaderClose(&reader);
        if (status == CsvReadStatus::endOfInput) {
            return readFault(TableReadStatus::missingHeaderLine, number);
        }
        return readFault(statusOfLineRead(status), number);
    }
    const char *begin = line.text;
    size_t length = line.length;
    // The mark can only start the file's first line, which is the last header line only when there
    // is just one.
    if (headerCount == 1 && length >= 3 && memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
        begin += 3;
        length -= 3;
    }
    *text = static_cast<char *>(malloc(length + 1));
    if (*text != nullptr) {
        memcpy(*text, begin, length);
        (*text)[length] = '\0';
    }
    // Closed after the copy, as the view is not read beyond this point, and before the null test,
    // so that both ways out close the reader.
    csvLineReaderClose(&reader);
    if (*text == nullptr) return readFault(TableReadStatus::outOfMemory, 0);
    TableColumnsResult result{};
    result.status = TableColumnsStatus::resolved;
    result.line = headerCount;
    return result;
}

// The fields of the header line, as texts; count is their number. None when memory ran out.
Text *headerFields(const char *line, const TableHeaderSource &source, size_t *count)
{
    *count = static_cast<size_t>(csvSplitterCountFields(line, source.delimiter, source.quotation));
    auto *fields = static_cast<Text *>(malloc(*count * sizeof(Text)));
    if (fields == nullptr) return nullptr;
    const char *at = line;
    for (size_t i = 0; i < *count; ++i) {
        const char *end = csvSplitterFieldEnd(at, source.delimiter, source.quotation);
        fields[i] = fieldText(at, end, source.quotation);
        // Steps over the delimiter, but stays on the final NUL so that no read goes past the line.
        at = *end == '\0' ? end : end + 1;
    }
    return fields;
}

// Appends text to buffer (of size bytes, NUL-ended, used bytes in *used), cutting it to fit.
void append(char *buffer, size_t size, size_t *used, const char *text, size_t length)
{
    // Written as a sum so that a size of 0 does not wrap round, as size - 1 would.
    if (*used + 1 >= size) return;
    // One byte is kept for the NUL: with size 8 and 5 used, 2 more bytes fit.
    if (length > size - 1 - *used) length = size - 1 - *used;
    memcpy(buffer + *used, text, length);
    *used += length;
    buffer[*used] = '\0';
}

// The header's names, nearest to name first (file order among equals), into buffer.
void listNearest(const Text &name, const Text *fields, size_t count, char *buffer, size_t size)
{
    // With no bytes there is no room even for the NUL.
    if (size == 0) return;
    buffer[0] = '\0';
    size_t used = 0;
    auto *distances = static_cast<size_t *>(malloc(count * sizeof(size_t)));
    for (size_t i = 0; distances != nullptr && i < count; ++i) {
        distances[i] = tableEditDistance(name.begin, static_cast<size_t>(name.end - name.begin),
                                         fields[i].begin,
                                         static_cast<size_t>(fields[i].end - fields[i].begin));
    }
    const size_t listed = count < kListedNames ? count : kListedNames;
    for (size_t k = 0; k < listed; ++k) {
        size_t pick = k;  // file order when there is no room for the distances
        // Each pass takes the smallest distance still unpicked, and the strict comparison keeps
        // file order among equals: distances 3, 1, 1 list fields 2, 3, 1. As listed is at most
        // count, a pass always finds one.
        if (distances != nullptr) {
            pick = count;
            for (size_t i = 0; i < count; ++i) {
                if (distances[i] == SIZE_MAX) continue;
                if (pick == count || distances[i] < distances[pick]) pick = i;
            }
            // Marks the field as listed. A real distance is at most 64, so it cannot be mistaken
            // for the mark.
            distances[pick] = SIZE_MAX;
        }
        if (k > 0) append(buffer, size, &used, ", ", 2);
        append(buffer, size, &used, "\"", 1);
        append(buffer, size, &used, fields[pick].begin,
               static_cast<size_t>(fields[pick].end - fields[pick].begin));
        append(buffer, size, &used, "\"", 1);
    }
    free(distances);
    if (count > listed) append(buffer, size, &used, ", ...", 5);
}

}  // namespace

// Keeps a single row of the usual table: after pass i, row[j] is the distance between the first i
// bytes of a and the first j of b. For "ab" and "b" the last entry goes 1, 1, 1, so the distance
// is 1.
size_t tableEditDistance(const char *a, size_t aLength, const char *b, size_t bLength)
{
    if (aLength > kDistanceBytes) aLength = kDistanceBytes;
    if (bLength > kDistanceBytes) bLength = kDistanceBytes;
    size_t row[kDistanceBytes + 1];
    for (size_t j = 0; j <= bLength; ++j) row[j] = j;
    for (size_t i = 1; i <= aLength; ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= bLength; ++j) {
            // Saved before row[j] is overwritten, since the next column needs it as its diagonal.
            const size_t above = row[j];
            const size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            const size_t insertion = row[j - 1] + 1;
            const size_t deletion = above + 1;
            size_t best = substitution < insertion ? substitution : insertion;
            if (deletion < best) best = deletion;
            row[j] = best;
            diagonal = above;
        }
    }
    return row[bLength];
}

// On a fault, columns holds only the entries before the failing name, and nearest is written for
// unknownName alone.
TableColumnsResult tableResolveColumnNames(const TableHeaderSource &source,
                                           const char *const *names, size_t count, int *columns,
                                           char *nearest, size_t nearestSize)
{
    // Checked before any reading, so the stream is not touched and readHeaderLine can rely on one
    // line at least.
    if (source.headerLines == 0) {
        TableColumnsResult result{};
        result.status = TableColumnsStatus::noHeaderLine;
        return result;
    }
    char *line = nullptr;
    TableColumnsResult result = readHeaderLine(source, &line);
    if (result.status != TableColumnsStatus::resolved) return result;
    size_t fieldCount = 0;
    Text *fields = headerFields(line, source, &fieldCount);
    if (fields == nullptr) {
        free(line);
        return readFault(TableReadStatus::outOfMemory, 0);
    }
    for (size_t i = 0; i < count && result.status == TableColumnsStatus::resolved; ++i) {
        const Text name = nameText(names[i]);
        size_t found = 0;  // from 1
        // Goes on after a match to catch a second one. In the header a,b,a the name b gives column
        // 2, while a gives repeatedName with fields 1 and 3; a repeat that nobody asks for is no
        // fault.
        for (size_t f = 0; f < fieldCount; ++f) {
            if (!sameText(name, fields[f])) continue;
            if (found != 0) {
                result.status = TableColumnsStatus::repeatedName;
                result.name = i;
                result.field = found;
                result.otherField = f + 1;
                break;
            }
            found = f + 1;
        }
        if (result.status != TableColumnsStatus::resolved) break;
        if (found == 0) {
            result.status = TableColumnsStatus::unknownName;
            result.name = i;
            // Must run before the frees below, as the fields point into line.
            listNearest(name, fields, fieldCount, nearest, nearestSize);
            break;
        }
        columns[i] = static_cast<int>(found);
    }
    free(fields);
    free(line);
    return result;
}

}  // namespace zr
