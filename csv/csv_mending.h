// SPDX-License-Identifier: BSD-3-Clause
// Private header: how to mend a file whose row did not read, said in one hint: the delimiter that
// splits the row into numbers, a header line to skip, a decimal comma, a byte order mark inside
// the file, a UTF-16 file. One owner for the table creates (which ask only on their error paths,
// after the fault is known) and for the zrfile tool (through csv_inspection.h); nothing a lookup
// or a load runs calls it.
#ifndef ZR_CSV_MENDING_H
#define ZR_CSV_MENDING_H

#include <cstddef>
#include <cstdint>

namespace zr {

// Whom the hint speaks to: a model's author (the blocks' parameters: delimiter = ";",
// nHeaderLines = 1) or the tool's user (its options: --delimiter ';', --header-lines 1).
enum class CsvHintAudience { block, tool };

// The fault a hint is asked for, and how the file was read.
struct CsvRowFault {
    const char *fileName;
    char delimiter;
    char quotation;
    int headerLines;
    uint64_t line;   // the file's line of the fault, from 1
    uint64_t field;  // the field that is not a number, from 1; 0 for a fault of the row's fields
    bool nulByte;    // the line holds a NUL byte
};

// Reads the file again (its first lines, up to the one after the fault) and writes one hint
// into hint (size bytes, NUL-ended): a sentence without its final period, or "" when there is
// none to give, the file cannot be read again or memory ran out. Calls no host function.
void csvMendingHint(const CsvRowFault &fault, CsvHintAudience audience, char *hint, size_t size);

}  // namespace zr

#endif
