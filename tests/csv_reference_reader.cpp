// SPDX-License-Identifier: BSD-3-Clause
// The reference CSV reader: short and slow on purpose, every step as the rules state it.
#include "csv_reference_reader.h"

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace zrref {
namespace {

// Loads a CSV file into right-trimmed lines and answers size and block queries on them in plain,
// literal steps. Loading reads through one growing buffer and leaves either the lines or an error
// text in the table. Both queries split a private copy of a stored line, because the splitter cuts
// fields apart in place and keeps its position in a cursor owned by the caller. Failures come back
// as text in the returned struct, so a caller looks at the error before relying on the rest.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *pattern, ...)
{
    // A message longer than 8191 bytes is cut there; vsnprintf still terminates it, so the return
    // copies a valid string.
    char text[8192];
    va_list args;
    va_start(args, pattern);
    vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Reads one line into buffer (size carried from line to line); false when input has ended.
bool readLine(FILE *stream, char *&buffer, int &size, std::string *line)
{
    if (fgets(buffer, size, stream) == nullptr) return false;
    while (strchr(buffer, '\n') == nullptr) {
        const int oldSize = size;
        size *= 2;
        buffer = static_cast<char *>(realloc(buffer, static_cast<size_t>(size)));
        // Reading resumes on the old terminator: when 64 grows to 128, that is offset 63, which
        // leaves 65 bytes, hence oldSize + 1. At end of input fgets leaves the buffer as it was,
        // so a last line without a newline is still returned and the next call reports the end.
        if (fgets(buffer + oldSize - 1, oldSize + 1, stream) == nullptr) break;
    }
    char *newline = strchr(buffer, '\n');
    if (newline != nullptr) *newline = '\0';
    *line = buffer;
    return true;
}

bool isTrimmed(char c)
{
    // A fixed set rather than isspace, whose answer can change with the process locale.
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

// The '\r' of a CRLF file goes here too. With a tab as delimiter, trailing empty fields vanish:
// "a\t\t" becomes "a", a single field.
std::string rightTrimmed(std::string line)
{
    if (line.empty()) return line;
    size_t last = line.size();
    while (last > 0 && isTrimmed(line[last - 1])) --last;
    if (last == 0) return line.substr(0, 1);  // a line of blanks keeps its first one
    return line.substr(0, last);
}

// strtok with a quotation character and with empty fields kept.
char *nextField(char *text, const char *delimiter, char quotation, char **cursor)
{
    char *s = text != nullptr ? text : *cursor;
    // The cursor became null with the last field, so further calls keep returning null however
    // often they are made.
    if (s == nullptr) return nullptr;
    const size_t n = strlen(s);
    bool quoted = false;
    for (size_t j = 0; j < n; ++j) {
        if (quotation != '\0' && s[j] == quotation) {
            // Quotation characters only toggle the state and stay in the field. One that is never
            // closed takes the rest of the line, delimiters included, into its field.
            quoted = !quoted;
        } else if (s[j] == delimiter[0] && !quoted) {
            if (s[0] == delimiter[0]) {
                *cursor = s + 1;
                // An empty field before a delimiter is reported by returning the delimiter string
                // itself, so callers test the first character and must not write through the
                // pointer. An empty field at the end of the line comes back as "" instead: "a,,b"
                // gives "a", ",", "b", while "a," gives "a", "".
                return const_cast<char *>(delimiter);
            }
            s[j] = '\0';
            *cursor = s + j + 1;
            return s;
        }
    }
    *cursor = nullptr;
    return s;
}

// The C library's strtod in the "C" locale; on Windows that is msvcrt's, which the differential
// does not take as a reference.
double strtodInCLocale(const char *text, char **end)
{
#if defined(_WIN32)
    static _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(text, end, c);
#else
    // Created on the first call and kept for the life of the process. The explicit locale keeps
    // '.' as the decimal point whatever setlocale has chosen.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, end, c);
#endif
}

}  // namespace

ReferenceTable referenceLoad(const std::string &fileName, const std::string &delimiter,
                             char quotation, int headerLines)
{
    ReferenceTable table;
    table.fileName = fileName;
    table.delimiter = delimiter;
    table.quotation = quotation;
    FILE *stream = fopen(fileName.c_str(), "r");
    if (stream == nullptr) {
        table.error =
            format("Not possible to open file \"%s\": %s\n", fileName.c_str(), strerror(errno));
        return table;
    }
    // Without header lines, a UTF-8 byte order mark at the start of the file is dropped.
    char mark[3];
    if (headerLines == 0 &&
        (fread(mark, 1, 3, stream) != 3 || memcmp(mark, "\xEF\xBB\xBF", 3) != 0)) {
        // Needed after a short read as well: rewind also clears the end-of-file state, so a file
        // of one or two bytes can still be read as lines.
        rewind(stream);
    }
    int size = 64;
    char *buffer = static_cast<char *>(malloc(static_cast<size_t>(size)));
    std::string line;
    // A negative count becomes a huge unsigned one, so the loop runs to the end of the input and
    // yields the error.
    for (uint32_t i = 1; i <= static_cast<uint32_t>(headerLines); ++i) {
        if (!readLine(stream, buffer, size, &line)) {
            table.error = format("Error reading line %lu from file \"%s\": End-Of-File reached.\n",
                                 static_cast<unsigned long>(i), fileName.c_str());
            break;
        }
    }
    // Skipped entirely after a header error. Empty lines are stored too and count as rows.
    while (table.error.empty() && readLine(stream, buffer, size, &line)) {
        table.lines.push_back(rightTrimmed(line));
    }
    free(buffer);
    fclose(stream);
    if (!table.error.empty()) table.lines.clear();
    return table;
}

int referenceFieldCount(const ReferenceTable &table, size_t index)
{
    // nextField writes terminators into its text, so the stored line must not be handed to it. The
    // index has to be below the number of lines; it is not checked here. An empty line counts as
    // one field.
    char *copy = strdup(table.lines[index].c_str());
    char *cursor = nullptr;
    int fields = 0;
    for (char *field = nextField(copy, table.delimiter.c_str(), table.quotation, &cursor);
         field != nullptr;
         field = nextField(nullptr, table.delimiter.c_str(), table.quotation, &cursor)) {
        ++fields;
    }
    free(copy);
    return fields;
}

void referenceDimensions(const ReferenceTable &table, int *rows, int *columns)
{
    *rows = 0;
    *columns = 0;
    // This also covers a table that failed to load. Otherwise the columns come from the first line
    // alone, and later lines may have more or fewer fields.
    if (table.lines.empty()) return;
    *rows = static_cast<int>(table.lines.size());
    *columns = referenceFieldCount(table, 0);
}

namespace {

// Element index of the caller's array, reached: the array seen so far grows to hold it.
double &reach(ReferenceBlock *block, size_t index, double filler)
{
    // The caller goes through the elements in row order, so this adds one element at a time. The
    // returned reference holds only until the next growth.
    if (index >= block->values.size()) block->values.resize(index + 1, filler);
    return block->values[index];
}

}  // namespace

ReferenceBlock referenceBlock(const ReferenceTable &table, const int start[2], size_t m, size_t n,
                              double filler)
{
    ReferenceBlock block;
    if (start[0] < 1) {
        block.error = "Invalid line number, must be greater than or equal to one.\n";
        return block;
    }
    if (start[1] < 1) {
        block.error = "Invalid column number, must be greater than or equal to one.\n";
        return block;
    }
    const char *delimiter = table.delimiter.c_str();
    const char *name = table.fileName.c_str();
    for (size_t i = 0; i < m; ++i) {
        const int lineNumber =
            static_cast<int>(static_cast<int64_t>(start[0]) + static_cast<int64_t>(i));
        // Computed in 64 bits so that a start near the int maximum cannot wrap back to an existing
        // line; only the number shown in the message is narrowed to int.
        const uint64_t index = static_cast<uint64_t>(start[0]) - 1 + i;
        if (index >= table.lines.size()) {
            block.error =
                format("Error in line %i: Cannot read line from file \"%s\"\n", lineNumber, name);
            return block;
        }
        char *copy = strdup(table.lines[index].c_str());
        char *cursor = nullptr;
        char *field = nextField(copy, delimiter, table.quotation, &cursor);
        // For start column 3 this makes two more calls, leaving the third field. On a shorter line
        // field ends up null, which matters only once a column is asked for: with n of 0 the row
        // merely has to exist.
        for (int skipped = 1; skipped < start[1]; ++skipped) {
            field = nextField(nullptr, delimiter, table.quotation, &cursor);
        }
        for (size_t j = 0; j < n; ++j) {
            const int columnNumber =
                static_cast<int>(static_cast<int64_t>(start[1]) + static_cast<int64_t>(j));
            // Reached before the field is checked, so a failing element is part of the result; if
            // its field is missing it keeps the filler.
            double &element = reach(&block, i * n + j, filler);
            if (field == nullptr) {
                free(copy);
                block.error = format(
                    "Error in line %i: Cannot read double value at column %i from file \"%s\"\n",
                    lineNumber, columnNumber, name);
                return block;
            }
            if (field[0] == delimiter[0]) {
                element = 0;
            } else {
                const size_t length = strlen(field);
                if (field[0] == table.quotation && field[length - 1] == table.quotation) {
                    // The opening quotation mark becomes a blank that strtod skips, so "1.5" in
                    // quotes reads as 1.5. A pair with nothing between leaves a lone blank, where
                    // strtod converts nothing and end stays on the blank, an error.
                    field[0] = ' ';
                    field[length - 1] = '\0';
                }
                char *end = nullptr;
                element = strtodInCLocale(field, &end);
                // The whole field must be used up: "1.5x" fails, and so does "1.5 " with a blank
                // before the next delimiter. The element is then set to 0, not left at the 1.5
                // already converted.
                if (*end != '\0') {
                    element = 0;
                    free(copy);
                    block.error = format("Error in line %i: Cannot read double value at column %i "
                                         "from file \"%s\"\n",
                                         lineNumber, columnNumber, name);
                    return block;
                }
            }
            field = nextField(nullptr, delimiter, table.quotation, &cursor);
        }
        free(copy);
    }
    return block;
}

}  // namespace zrref
