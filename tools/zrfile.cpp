// zrfile: shows what a model reads from an INI or CSV file, through the libraries' own code.
//
// Every library error leaves by longjmp from the host handler straight back into main, so this file
// is plain C-style C++: no object with a destructor lives in any frame between the two, and what
// the tool holds sits in one static record that main releases after the jump.
#include <cctype>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZR_CSVFile.h"
#include "ZR_INIFile.h"
#include "ZR_ModelicaHost.h"
#include "ini_document.h"
#include "ini_parser.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFileError = 1;   // a load or query error: the library's report was printed
constexpr int kUsageError = 2;
constexpr int kPreviewRows = 10;

// The INI severity the queries run with: lookup failures arrive as warnings, which the handler
// prints; the tool then fails, since the model would get no value.
constexpr int kQuerySeverity = 3;

// Everything the tool holds while a library call may raise an error.
struct Held {
    void *ini;         // INI handle, or none
    void *csv;         // CSV handle, or none
    FILE *stream;      // the INI file, opened again to learn where each pair came from
    void *memory[4];   // malloc'd blocks
};
Held held;
jmp_buf errorExit;
bool reported;  // the library reported a lookup failure or an error

void releaseHeld()
{
    ZR_destroyINI(held.ini);
    ZR_destroyCSV(held.csv);
    if (held.stream != nullptr) fclose(held.stream);
    for (void *block : held.memory) free(block);
    memset(&held, 0, sizeof held);
    ZRHost_freeStrings();
}

// Prints each text of the library on standard error. An error does not return to the library.
void onHostText(ZRHostKind kind, const char *text, void *)
{
    fputs(text, stderr);
    if (kind == ZR_HOST_MESSAGE) return;
    reported = true;
    if (kind == ZR_HOST_ERROR) longjmp(errorExit, 1);
}

// A zeroed block kept in held.memory[slot], or none when memory ran out.
void *holdMemory(int slot, size_t count, size_t size)
{
    held.memory[slot] = calloc(count == 0 ? 1 : count, size);
    return held.memory[slot];
}

int outOfMemory()
{
    fputs("zrfile: out of memory\n", stderr);
    return kFileError;
}

const char kUsage[] =
    "usage: zrfile ini FILE [SECTION KEY [--real | --int | --string] [--strict]]\n"
    "       zrfile csv FILE [--delimiter C] [--quotation C] [--header-lines N]\n"
    "                       [--block ROW COLUMN ROWS COLUMNS]\n"
    "       zrfile --help | --version\n";

const char kHelp[] =
    "\n"
    "Shows what a Modelica model reads from a file through ZR_INIFile and ZR_CSVFile.\n"
    "\n"
    "  zrfile ini FILE                 every section and key in file order, with line numbers,\n"
    "                                  marking keys without value, repeated keys and\n"
    "                                  continuation lines\n"
    "  zrfile ini FILE SECTION KEY     the value a model gets for KEY in SECTION ('' is the\n"
    "                                  default section), as a string unless asked for\n"
    "      --real | --int | --string   the query to run\n"
    "      --strict                    a number followed by anything else is an error\n"
    "  zrfile csv FILE                 the table's size and its first rows\n"
    "      --delimiter C               field delimiter (default ','; a tab: $'\\t')\n"
    "      --quotation C               quotation character (default '\"')\n"
    "      --header-lines N            lines to skip before the table (default 0)\n"
    "      --block ROW COLUMN ROWS COLUMNS\n"
    "                                  the block of ROWS x COLUMNS values from ROW, COLUMN\n"
    "                                  (counted from 1)\n"
    "\n"
    "Values and sizes go to standard output, one row a line, reals with 17 significant digits;\n"
    "the library's messages go to standard error. Exit status: 0 success, 1 the file could not\n"
    "be loaded or the query failed, 2 wrong usage.\n";

int usageError(const char *problem, const char *argument)
{
    if (argument != nullptr) {
        fprintf(stderr, "zrfile: %s: %s\n", problem, argument);
    } else {
        fprintf(stderr, "zrfile: %s\n", problem);
    }
    fputs(kUsage, stderr);
    return kUsageError;
}

bool parseInt(const char *text, int *result)
{
    char *end = nullptr;
    errno = 0;
    const long value = strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    *result = static_cast<int>(value);
    return true;
}

bool parseCount(const char *text, size_t *result)
{
    if (!isdigit(static_cast<unsigned char>(text[0]))) return false;
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || value > SIZE_MAX) return false;
    *result = static_cast<size_t>(value);
    return true;
}

// ---- INI listing ---------------------------------------------------------------------------------

// Where one pair of the document came from.
struct PairOrigin {
    int line;           // file line, from 1
    bool continuation;  // an indented line continuing the key before it
    bool repeated;      // a key line whose key an earlier key line of the section already had
};

// Follows the parser's reads, so that the receiver knows the raw text of the line it came from.
struct LineTracker {
    FILE *stream;
    int lineNumber;      // of the line being read
    bool insideLine;     // the last read stopped before a newline
    char text[1024];     // the raw line; a loaded file's lines are at most 511 bytes
    size_t length;
};

// Matches the parser's calls with the document's pairs, which are grouped by section.
struct OriginMatcher {
    LineTracker tracker;
    const zr::IniFile *file;
    uint64_t *firstPair;    // per section: index of its first pair in origins
    uint64_t *pairsSeen;    // per section: pairs matched so far
    PairOrigin *origins;    // one per pair, sections in array order
    uint64_t sectionsSeen;  // sections met so far; they come in the array's order
    uint64_t current;       // section of the last call
    bool mismatch;          // the parser saw something the document does not hold
};

const zr::IniSection *sectionAt(const zr::IniFile *file, uint64_t index)
{
    return static_cast<const zr::IniSection *>(zr::recordArrayAt(file->sections, index));
}

const zr::IniPair *pairAt(const zr::IniSection *section, uint64_t index)
{
    return static_cast<const zr::IniPair *>(zr::recordArrayAt(section->pairs, index));
}

char *readTrackedLine(char *buffer, int size, void *source)
{
    auto *tracker = static_cast<LineTracker *>(source);
    char *text = fgets(buffer, size, tracker->stream);
    if (text == nullptr) return nullptr;
    if (!tracker->insideLine) {
        ++tracker->lineNumber;
        tracker->length = 0;
    }
    size_t length = strlen(text);
    if (length > sizeof tracker->text - 1 - tracker->length) {
        length = sizeof tracker->text - 1 - tracker->length;
    }
    memcpy(tracker->text + tracker->length, text, length);
    tracker->length += length;
    tracker->text[tracker->length] = '\0';
    tracker->insideLine = length == 0 || text[strlen(text) - 1] != '\n';
    return text;
}

bool isWhiteSpace(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

// A continuation passes the whole text of its line as the value (trimmed, cut at an inline
// comment), while a key line passes only what follows its separator, which is always shorter.
bool isContinuation(const LineTracker *tracker, const char *value)
{
    if (value == nullptr) return false;
    const char *text = tracker->text;
    const char *start = text;
    while (isWhiteSpace(*start)) ++start;
    if (start == text) return false;  // only an indented line continues a key
    size_t end = 0;
    while (start[end] != '\0' && !(end > 0 && start[end] == ';' && isWhiteSpace(start[end - 1]))) {
        ++end;
    }
    while (end > 0 && isWhiteSpace(start[end - 1])) --end;
    return strlen(value) == end && memcmp(value, start, end) == 0;
}

uint64_t findSection(OriginMatcher *matcher, const char *name)
{
    const uint64_t count = matcher->file->sections->count;
    if (matcher->current < matcher->sectionsSeen &&
        strcmp(sectionAt(matcher->file, matcher->current)->name, name) == 0) {
        return matcher->current;
    }
    // Section names are unique and appear in the array's order, so the next unseen one is either
    // this one or a section met before.
    if (matcher->sectionsSeen < count &&
        strcmp(sectionAt(matcher->file, matcher->sectionsSeen)->name, name) == 0) {
        return matcher->sectionsSeen++;
    }
    for (uint64_t index = 0; index < matcher->sectionsSeen; ++index) {
        if (strcmp(sectionAt(matcher->file, index)->name, name) == 0) return index;
    }
    return count;
}

int recordOrigin(void *target, const zr::IniRecord &found)
{
    const char *section = found.section;
    const char *key = found.key;
    const char *value = found.value;
    auto *matcher = static_cast<OriginMatcher *>(target);
    const uint64_t index = findSection(matcher, section);
    const zr::IniSection *record =
        index < matcher->file->sections->count ? sectionAt(matcher->file, index) : nullptr;
    if (record == nullptr || matcher->pairsSeen[index] >= record->pairs->count ||
        strcmp(pairAt(record, matcher->pairsSeen[index])->key, key) != 0) {
        matcher->mismatch = true;
        return 0;
    }
    matcher->current = index;
    PairOrigin *origin = &matcher->origins[matcher->firstPair[index] + matcher->pairsSeen[index]++];
    origin->line = matcher->tracker.lineNumber;
    origin->continuation = isContinuation(&matcher->tracker, value);
    return 1;
}

// A key line of one section, for finding repeated keys by sorting.
struct KeyPosition {
    const char *key;
    uint64_t position;
};

int compareKeyPositions(const void *left, const void *right)
{
    const auto *a = static_cast<const KeyPosition *>(left);
    const auto *b = static_cast<const KeyPosition *>(right);
    const int order = strcmp(a->key, b->key);
    if (order != 0) return order;
    return a->position < b->position ? -1 : a->position > b->position ? 1 : 0;
}

// Marks every key line but the first of each key in the section as repeated.
void markRepeatedKeys(const zr::IniSection *section, PairOrigin *origins, KeyPosition *scratch)
{
    uint64_t keyLines = 0;
    for (uint64_t position = 0; position < section->pairs->count; ++position) {
        if (origins[position].continuation) continue;
        scratch[keyLines++] = KeyPosition{pairAt(section, position)->key, position};
    }
    qsort(scratch, keyLines, sizeof *scratch, compareKeyPositions);
    for (uint64_t index = 1; index < keyLines; ++index) {
        if (strcmp(scratch[index - 1].key, scratch[index].key) == 0) {
            origins[scratch[index].position].repeated = true;
        }
    }
}

void printPair(const zr::IniPair *pair, const PairOrigin *origin)
{
    printf("%6d  %s", origin->line, pair->key[0] != '\0' ? pair->key : "\"\"");
    if (pair->value != nullptr) printf(" = \"%s\"", pair->value);
    const char *marks[3];
    int count = 0;
    if (pair->value == nullptr) marks[count++] = "no value";
    if (origin->repeated) marks[count++] = "repeated key";
    if (origin->continuation) marks[count++] = "continuation line";
    for (int index = 0; index < count; ++index) printf("%s%s", index == 0 ? "  (" : ", ", marks[index]);
    puts(count > 0 ? ")" : "");
}

int listIni(const char *fileName)
{
    held.ini = ZR_createINI(fileName, 0, 1);
    // Right after create the record arrays are in file order: sections by first appearance, and
    // each section's pairs as read, since no query has sorted them yet.
    const auto *file = static_cast<const zr::IniFile *>(held.ini);
    const uint64_t sectionCount = file->sections->count;
    uint64_t pairCount = 0;
    for (uint64_t index = 0; index < sectionCount; ++index) {
        pairCount += sectionAt(file, index)->pairs->count;
    }

    static OriginMatcher matcher;
    matcher.file = file;
    matcher.firstPair = static_cast<uint64_t *>(holdMemory(0, sectionCount, sizeof(uint64_t)));
    matcher.pairsSeen = static_cast<uint64_t *>(holdMemory(1, sectionCount, sizeof(uint64_t)));
    matcher.origins = static_cast<PairOrigin *>(holdMemory(2, pairCount, sizeof(PairOrigin)));
    auto *scratch = static_cast<KeyPosition *>(holdMemory(3, pairCount, sizeof(KeyPosition)));
    if (matcher.firstPair == nullptr || matcher.pairsSeen == nullptr ||
        matcher.origins == nullptr || scratch == nullptr) {
        return outOfMemory();
    }
    for (uint64_t index = 1; index < sectionCount; ++index) {
        matcher.firstPair[index] = matcher.firstPair[index - 1] + sectionAt(file, index - 1)->pairs->count;
    }

    // The document does not keep line numbers or continuations, so the file is parsed once more
    // with a receiver that only records them.
    held.stream = fopen(fileName, "r");
    if (held.stream == nullptr) {
        fprintf(stderr, "zrfile: cannot open \"%s\" again\n", fileName);
        return kFileError;
    }
    matcher.tracker.stream = held.stream;
    const int result = zr::parseIniStream(readTrackedLine, &matcher.tracker, recordOrigin, &matcher);
    uint64_t matched = 0;
    for (uint64_t index = 0; index < sectionCount; ++index) matched += matcher.pairsSeen[index];
    if (result != 0 || matcher.mismatch || matched != pairCount) {
        fprintf(stderr, "zrfile: \"%s\" changed while it was read\n", fileName);
        return kFileError;
    }

    for (uint64_t index = 0; index < sectionCount; ++index) {
        const zr::IniSection *section = sectionAt(file, index);
        PairOrigin *origins = matcher.origins + matcher.firstPair[index];
        markRepeatedKeys(section, origins, scratch);
        if (section->name[0] == '\0') {
            puts("[]  (default section)");
        } else {
            printf("[%s]\n", section->name);
        }
        for (uint64_t position = 0; position < section->pairs->count; ++position) {
            printPair(pairAt(section, position), &origins[position]);
        }
    }
    return kSuccess;
}

// ---- INI query -----------------------------------------------------------------------------------

enum class ValueKind { kString, kReal, kInt };

int queryIni(const char *fileName, const char *section, const char *key, ValueKind kind, bool strict)
{
    held.ini = ZR_createINI(fileName, 0, kQuerySeverity);
    int exist = 0;
    switch (kind) {
    case ValueKind::kReal: {
        const double value = ZR_getDoubleFromINI(held.ini, key, section, strict ? 1 : 0, &exist);
        if (exist == 1) printf("%.17g\n", value);
        break;
    }
    case ValueKind::kInt: {
        const int value = ZR_getIntFromINI(held.ini, key, section, strict ? 1 : 0, &exist);
        if (exist == 1) printf("%d\n", value);
        break;
    }
    case ValueKind::kString: {
        const char *value = ZR_getStringFromINI(held.ini, key, section, &exist);
        if (exist == 1) puts(value);
        break;
    }
    }
    if (exist == 1) return kSuccess;
    if (!reported) fputs("zrfile: no value\n", stderr);
    return kFileError;
}

int runIni(int count, char **arguments)
{
    const char *positional[4];
    int positionalCount = 0;
    ValueKind kind = ValueKind::kString;
    bool kindGiven = false;
    bool strict = false;
    bool optionsEnded = false;
    for (int index = 0; index < count; ++index) {
        const char *argument = arguments[index];
        if (!optionsEnded && argument[0] == '-' && argument[1] == '-') {
            if (strcmp(argument, "--") == 0) {
                optionsEnded = true;
                continue;
            }
            ValueKind chosen;
            if (strcmp(argument, "--real") == 0) {
                chosen = ValueKind::kReal;
            } else if (strcmp(argument, "--int") == 0) {
                chosen = ValueKind::kInt;
            } else if (strcmp(argument, "--string") == 0) {
                chosen = ValueKind::kString;
            } else if (strcmp(argument, "--strict") == 0) {
                strict = true;
                continue;
            } else {
                return usageError("unknown option", argument);
            }
            if (kindGiven && chosen != kind) return usageError("choose one of --real, --int, --string", nullptr);
            kind = chosen;
            kindGiven = true;
            continue;
        }
        if (positionalCount == 3) return usageError("too many arguments", argument);
        positional[positionalCount++] = argument;
    }
    if (positionalCount == 0) return usageError("missing FILE", nullptr);
    if (positionalCount == 2) return usageError("missing KEY after SECTION", nullptr);
    if (positionalCount == 1) {
        if (kindGiven || strict) return usageError("--real, --int, --string and --strict need SECTION and KEY", nullptr);
        return listIni(positional[0]);
    }
    if (strict && kind == ValueKind::kString) return usageError("--strict applies to --real and --int", nullptr);
    return queryIni(positional[0], positional[1], positional[2], kind, strict);
}

// ---- CSV -----------------------------------------------------------------------------------------

void printRow(const double *values, size_t columns)
{
    for (size_t column = 0; column < columns; ++column) {
        printf(column == 0 ? "%.17g" : "\t%.17g", values[column]);
    }
    putchar('\n');
}

int previewCsv()
{
    int rows = 0;
    int columns = 0;
    ZR_getArray2DDimensionsFromCSV(held.csv, &rows, &columns);
    printf("rows: %d\ncolumns: %d\n", rows, columns);
    const int shown = rows < kPreviewRows ? rows : kPreviewRows;
    auto *values = static_cast<double *>(holdMemory(0, static_cast<size_t>(columns), sizeof(double)));
    if (values == nullptr) return outOfMemory();
    // Row by row, so that the rows before a bad one are shown with its report.
    for (int row = 1; row <= shown; ++row) {
        int start[2] = {row, 1};
        ZR_getDoubleArray2DFromCSV(held.csv, start, values, 1, static_cast<size_t>(columns));
        printRow(values, static_cast<size_t>(columns));
    }
    if (rows > shown) fprintf(stderr, "... %d more rows\n", rows - shown);
    return kSuccess;
}

int printCsvBlock(int row, int column, size_t rows, size_t columns)
{
    if (columns != 0 && rows > SIZE_MAX / sizeof(double) / columns) return outOfMemory();
    auto *values = static_cast<double *>(holdMemory(0, rows * columns, sizeof(double)));
    if (values == nullptr) return outOfMemory();
    int start[2] = {row, column};
    ZR_getDoubleArray2DFromCSV(held.csv, start, values, rows, columns);
    for (size_t index = 0; index < rows; ++index) printRow(values + index * columns, columns);
    return kSuccess;
}

int runCsv(int count, char **arguments)
{
    const char *fileName = nullptr;
    const char *delimiter = ",";
    const char *quotation = "\"";
    int headerLines = 0;
    bool block = false;
    int start[2] = {1, 1};
    size_t size[2] = {0, 0};
    bool optionsEnded = false;
    for (int index = 0; index < count; ++index) {
        const char *argument = arguments[index];
        if (optionsEnded || argument[0] != '-' || argument[1] != '-') {
            if (fileName != nullptr) return usageError("too many arguments", argument);
            fileName = argument;
            continue;
        }
        if (strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        const int remaining = count - index - 1;
        if (strcmp(argument, "--delimiter") == 0 || strcmp(argument, "--quotation") == 0) {
            if (remaining < 1) return usageError("missing value after", argument);
            (argument[2] == 'd' ? delimiter : quotation) = arguments[++index];
        } else if (strcmp(argument, "--header-lines") == 0) {
            if (remaining < 1) return usageError("missing value after", argument);
            if (!parseInt(arguments[++index], &headerLines)) {
                return usageError("--header-lines needs an integer", arguments[index]);
            }
        } else if (strcmp(argument, "--block") == 0) {
            if (remaining < 4) return usageError("--block needs ROW COLUMN ROWS COLUMNS", nullptr);
            if (!parseInt(arguments[index + 1], &start[0]) || !parseInt(arguments[index + 2], &start[1]) ||
                !parseCount(arguments[index + 3], &size[0]) || !parseCount(arguments[index + 4], &size[1])) {
                return usageError("--block needs integers ROW COLUMN and counts ROWS COLUMNS", nullptr);
            }
            index += 4;
            block = true;
        } else {
            return usageError("unknown option", argument);
        }
    }
    if (fileName == nullptr) return usageError("missing FILE", nullptr);
    held.csv = ZR_createCSV(fileName, delimiter, quotation, headerLines, 0);
    return block ? printCsvBlock(start[0], start[1], size[0], size[1]) : previewCsv();
}

int run(int count, char **arguments)
{
    if (count < 1) return usageError("missing command", nullptr);
    for (int index = 0; index < count && strcmp(arguments[index], "--") != 0; ++index) {
        if (strcmp(arguments[index], "--help") == 0 || strcmp(arguments[index], "-h") == 0) {
            fputs(kUsage, stdout);
            fputs(kHelp, stdout);
            return kSuccess;
        }
    }
    if (strcmp(arguments[0], "--version") == 0) {
        puts("zrfile " ZR_VERSION);
        return kSuccess;
    }
    if (strcmp(arguments[0], "ini") == 0) return runIni(count - 1, arguments + 1);
    if (strcmp(arguments[0], "csv") == 0) return runCsv(count - 1, arguments + 1);
    return usageError("unknown command", arguments[0]);
}

}  // namespace

int main(int argc, char **argv)
{
    ZRHost_setHandler(onHostText, nullptr);
    if (setjmp(errorExit) != 0) {
        fflush(stdout);
        releaseHeld();
        return kFileError;
    }
    const int status = run(argc - 1, argv + 1);
    fflush(stdout);
    releaseHeld();
    return status;
}
