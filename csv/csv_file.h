// Private header: the loaded CSV file behind a handle, and how it is released.
#ifndef ZR_CSV_FILE_H
#define ZR_CSV_FILE_H

#include <cstddef>
#include <cstdint>

#include "platform.h"
#include "record_array.h"

namespace zr {

// One entry of the line index stands for this many stored lines; a line between two entries is
// found by stepping over the NULs before it.
constexpr uint64_t kCsvLinesPerIndexEntry = 64;

// Bytes of room kept after the last stored line, so that a reader may look a few bytes past a
// line's NUL (the fast number reader reads eight at a time) without leaving the block.
constexpr uint64_t kCsvTextPadding = 16;

// The handle. Its address is what create returns and what the registry records. Nothing changes
// it between create and destroy; the queries only read it.
//
// The stored lines lie one after another in one block of text, each right-trimmed and ended by a
// NUL: one allocation for the whole table, and a few bytes of index per 64 lines, instead of one
// allocation per line.
struct CsvFile {
    char *fileName;               // owned copy of the path given to create, named in messages
    char *delimiter;              // owned one-character string
    char quotation;               // hides delimiters up to the next one
    NumericLocale numericLocale;  // "C" numeric locale used by every conversion
    char *text;                   // owned: every stored line, each with its NUL, in file order
    size_t textSize;              // bytes of text in use
    size_t textCapacity;          // bytes allocated for text
    uint64_t lineCount;           // stored lines, header lines left out
    RecordArray *lineIndex;       // uint64_t offsets into text of lines 0, 64, 128, ...
};

// The stored line at index (< lineCount), NUL-terminated.
const char *csvLineText(const CsvFile *file, uint64_t index);

// Frees everything file owns, and file itself. Accepts a partly built file (any field none).
void releaseCsvFile(CsvFile *file);

}  // namespace zr

#endif
