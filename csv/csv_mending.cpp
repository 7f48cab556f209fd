// SPDX-License-Identifier: BSD-3-Clause
// One hint for a row that did not read, from the fault's line and the line after it, read again
// from the file: the checks go from what makes every line unreadable (UTF-16, a byte order mark)
// to what a single row shows (another delimiter, a header line, a decimal comma).
#include "csv_mending.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "csv_field_splitter.h"
#include "csv_line_reader.h"
#include "csv_line_store.h"
#include "csv_number.h"
#include "platform.h"

namespace zr {

namespace {

// Longer lines get no hint: the checks copy fields to the stack.
constexpr size_t kLongestLine = 1 << 16;
constexpr size_t kLongestField = 256;
constexpr char kOtherDelimiters[] = ";\t|, ";

// The fault's line and the next line with a row, each NUL-ended, right-trimmed and malloc'd.
struct Lines {
    char *fault;
    char *next;
    uint64_t nextLine;
    bool firstRow;  // no row comes before the fault's line: it may be a header line
    bool utf16;     // the file starts with a UTF-16 byte order mark
};

char *copyOf(const CsvLineView &line, bool first)
{
    const char *text = line.text;
    size_t length = line.length;
    if (first && length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    length = csvLineStoreTrimmedLength(text, length);
    auto *copy = static_cast<char *>(malloc(length + 1));
    if (copy == nullptr) return nullptr;
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

bool isBlankLine(const char *text)
{
    return text[0] == '\0' || (csvLineStoreIsTrailingBlank(text[0]) && text[1] == '\0');
}

bool startsUtf16(FILE *stream)
{
    unsigned char start[2] = {0, 0};
    const bool two = fread(start, 1, 2, stream) == 2;
    rewind(stream);
    return two &&
           ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF));
}

// Reads the lines the checks look at; false when the file cannot give them.
bool readLines(const CsvRowFault &fault, Lines *lines)
{
    FILE *stream = fopen(fault.fileName, "rb");
    if (stream == nullptr) return false;
    lines->utf16 = startsUtf16(stream);
    CsvLineReader reader{};
    if (!csvLineReaderOpen(&reader, stream, kCsvReadBlockSize, kLongestLine)) {
        fclose(stream);
        return false;
    }
    CsvLineView line{};
    const auto headerCount = static_cast<uint64_t>(static_cast<uint32_t>(fault.headerLines));
    lines->firstRow = true;
    for (uint64_t number = 1; !lines->utf16; ++number) {
        if (csvLineReaderNext(&reader, &line) != CsvReadStatus::line) break;
        if (number <= headerCount) continue;
        char *copy = copyOf(line, number == 1);
        if (copy == nullptr) break;
        if (number < fault.line) {
            if (!isBlankLine(copy)) lines->firstRow = false;
            free(copy);
            continue;
        }
        if (number == fault.line) {
            lines->fault = copy;
            continue;
        }
        if (isBlankLine(copy)) {
            free(copy);
            continue;
        }
        lines->next = copy;
        lines->nextLine = number;
        break;
    }
    csvLineReaderClose(&reader);
    fclose(stream);
    return lines->utf16 || lines->fault != nullptr;
}

// Field number field (from 1) of line as the splitter cuts it, into a NUL-ended copy; false
// when the line has fewer fields or the field is too long to look at.
bool fieldOf(const char *line, char delimiter, char quotation, uint64_t field, char *copy)
{
    const char *at = line;
    for (uint64_t i = 1;; ++i) {
        const char *end = csvSplitterFieldEnd(at, delimiter, quotation);
        if (i == field) {
            const auto length = static_cast<size_t>(end - at);
            if (length >= kLongestField) return false;
            memcpy(copy, at, length);
            copy[length] = '\0';
            return true;
        }
        if (*end == '\0') return false;
        at = end + 1;
    }
}

bool readsAsNumber(char *field, char quotation, bool commaAsPoint)
{
    const size_t length = strlen(field);
    for (size_t i = 0; commaAsPoint && i < length; ++i) {
        if (field[i] == ',') field[i] = '.';
    }
    double value = 0;
    return csvNumberConvertField(field, field + length, quotation, &value) ==
           CsvNumberStatus::converted;
}

// Whether a ',' stands between two digits in text.
bool hasDecimalComma(const char *text)
{
    for (const char *comma = strchr(text, ','); comma != nullptr; comma = strchr(comma + 1, ',')) {
        if (comma > text && comma[-1] >= '0' && comma[-1] <= '9' && comma[1] >= '0' &&
            comma[1] <= '9') {
            return true;
        }
    }
    return false;
}

// How many fields line splits into by delimiter when each reads as a number (with commaAsPoint,
// once its ',' are '.'); 0 when one does not or a field is too long.
uint64_t numbersSplitBy(const char *line, char delimiter, char quotation, bool commaAsPoint)
{
    const uint64_t count = csvSplitterCountFields(line, delimiter, quotation);
    char field[kLongestField];
    for (uint64_t i = 1; i <= count; ++i) {
        if (!fieldOf(line, delimiter, quotation, i, field) || field[0] == '\0' ||
            !readsAsNumber(field, quotation, commaAsPoint)) {
            return 0;
        }
    }
    return count;
}

const char *delimiterName(char delimiter)
{
    switch (delimiter) {
    case '\t': return "a tab";
    case ' ': return "a blank";
    default: return nullptr;
    }
}

// The setting that reads with delimiter, as the audience writes it.
void delimiterSetting(char delimiter, CsvHintAudience audience, char *text, size_t size)
{
    if (audience == CsvHintAudience::tool) {
        if (delimiter == '\t') {
            formatText(text, size, "--delimiter tab");
        } else {
            formatText(text, size, "--delimiter '%c'", delimiter);
        }
    } else if (delimiter == '\t') {
        formatText(text, size, "delimiter = \"\\t\"");
    } else {
        formatText(text, size, "delimiter = \"%c\"", delimiter);
    }
}

void headerSetting(uint64_t lines, CsvHintAudience audience, char *text, size_t size)
{
    formatText(text, size,
               audience == CsvHintAudience::tool ? "--header-lines %llu" : "nHeaderLines = %llu",
               static_cast<unsigned long long>(lines));
}

void delimiterShown(char delimiter, char *text, size_t size)
{
    const char *name = delimiterName(delimiter);
    if (name != nullptr) {
        formatText(text, size, "%s", name);
    } else {
        formatText(text, size, "'%c'", delimiter);
    }
}

// Another delimiter that splits line into numbers, or '\0'.
char splittingDelimiter(const char *line, const CsvRowFault &fault, bool commaAsPoint,
                        uint64_t *count)
{
    for (const char *candidate = kOtherDelimiters; *candidate != '\0'; ++candidate) {
        if (*candidate == fault.delimiter || *candidate == fault.quotation) continue;
        if (commaAsPoint && *candidate == ',') continue;
        if (strchr(line, *candidate) == nullptr) continue;
        *count = numbersSplitBy(line, *candidate, fault.quotation, commaAsPoint);
        if (*count > 1) return *candidate;
    }
    return '\0';
}

bool delimiterHint(const CsvRowFault &fault, const Lines &lines, CsvHintAudience audience,
                   char *hint, size_t size)
{
    // The fault's line, or in the first rows the line after it (the fault's may be a header).
    const char *line = lines.fault;
    uint64_t lineNumber = fault.line;
    uint64_t count = 0;
    char candidate = splittingDelimiter(line, fault, false, &count);
    if (candidate == '\0' && lines.firstRow && lines.next != nullptr) {
        line = lines.next;
        lineNumber = lines.nextLine;
        candidate = splittingDelimiter(line, fault, false, &count);
    }
    if (candidate == '\0') return false;
    char shown[16];
    char setting[32];
    delimiterShown(candidate, shown, sizeof shown);
    delimiterSetting(candidate, audience, setting, sizeof setting);
    if (lineNumber == fault.line) {
        formatText(hint, size, "line %llu splits by %s into %llu numbers: read the file with %s",
                   static_cast<unsigned long long>(lineNumber), shown,
                   static_cast<unsigned long long>(count), setting);
    } else {
        char skip[32];
        headerSetting(fault.line, audience, skip, sizeof skip);
        formatText(hint, size,
                   "line %llu splits by %s into %llu numbers: read the file with %s, and skip "
                   "line %llu with %s if it is a header line",
                   static_cast<unsigned long long>(lineNumber), shown,
                   static_cast<unsigned long long>(count), setting,
                   static_cast<unsigned long long>(fault.line), skip);
    }
    return true;
}

bool decimalCommaHint(const CsvRowFault &fault, const Lines &lines, CsvHintAudience audience,
                      char *hint, size_t size)
{
    if (!hasDecimalComma(lines.fault)) return false;
    const char *how = "write the file with '.' as the decimal separator";
    if (fault.delimiter != ',' &&
        numbersSplitBy(lines.fault, fault.delimiter, fault.quotation, true) > 0) {
        formatText(hint, size,
                   "the numbers of line %llu have a decimal comma, which is not read: %s",
                   static_cast<unsigned long long>(fault.line), how);
        return true;
    }
    uint64_t count = 0;
    const char candidate = splittingDelimiter(lines.fault, fault, true, &count);
    if (candidate == '\0') return false;
    char shown[16];
    char setting[32];
    delimiterShown(candidate, shown, sizeof shown);
    delimiterSetting(candidate, audience, setting, sizeof setting);
    formatText(hint, size,
               "line %llu splits by %s into numbers with a decimal comma, which is not read: %s, "
               "and read it with %s",
               static_cast<unsigned long long>(fault.line), shown, how, setting);
    return true;
}

// The fault's field is text, and the same field of the next row (and its first) reads.
bool headerHint(const CsvRowFault &fault, const Lines &lines, CsvHintAudience audience, char *hint,
                size_t size)
{
    if (fault.field == 0 || lines.next == nullptr || !lines.firstRow) return false;
    char field[kLongestField];
    const uint64_t numbers[2] = {1, fault.field};
    for (const uint64_t number : numbers) {
        if (!fieldOf(lines.next, fault.delimiter, fault.quotation, number, field) ||
            !readsAsNumber(field, fault.quotation, false)) {
            return false;
        }
    }
    char skip[32];
    headerSetting(fault.line, audience, skip, sizeof skip);
    formatText(hint, size,
               "line %llu looks like a header line, since line %llu reads: skip it with %s",
               static_cast<unsigned long long>(fault.line),
               static_cast<unsigned long long>(lines.nextLine), skip);
    return true;
}

bool byteOrderMarkHint(const CsvRowFault &fault, const Lines &lines, char *hint, size_t size)
{
    if (strstr(lines.fault, "\xEF\xBB\xBF") == nullptr) return false;
    formatText(hint, size,
               "line %llu holds a UTF-8 byte order mark (the bytes EF BB BF), as where files were "
               "joined: remove it",
               static_cast<unsigned long long>(fault.line));
    return true;
}

}  // namespace

void csvMendingHint(const CsvRowFault &fault, CsvHintAudience audience, char *hint, size_t size)
{
    if (size == 0) return;
    hint[0] = '\0';
    Lines lines{};
    if (fault.fileName != nullptr && readLines(fault, &lines)) {
        if (lines.utf16) {
            formatText(hint, size,
                       "the file is UTF-16 (it starts with a UTF-16 byte order mark): save it as "
                       "UTF-8");
        } else if (!fault.nulByte) {
            (void)(byteOrderMarkHint(fault, lines, hint, size) ||
                   headerHint(fault, lines, audience, hint, size) ||
                   delimiterHint(fault, lines, audience, hint, size) ||
                   decimalCommaHint(fault, lines, audience, hint, size));
        }
    }
    free(lines.fault);
    free(lines.next);
}

}  // namespace zr
