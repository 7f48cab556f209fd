// SPDX-License-Identifier: BSD-3-Clause
// A slow reference for the CSV library, used only as a test oracle: loading, the field splitter and
// both array queries written out literally, one step at a time (fgets into a doubling buffer, a
// copy of each line, a strtok-like splitter, strtod in the "C" locale, the exact messages).
#ifndef ZR_CSV_REFERENCE_READER_H
#define ZR_CSV_REFERENCE_READER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zrref {

// A loaded table, or the error that create raised.
struct ReferenceTable {
    std::string fileName;
    std::string delimiter;
    char quotation = '\0';
    std::vector<std::string> lines;  // stored lines, right-trimmed
    std::string error;               // create's error text, "" when it succeeded
};

// What a block read leaves: the elements it reached, from the first (all m x n when it returned,
// else up to the failing one; those not written keep the caller's filler), and the error text
// ("" when the read returned). Nothing past them is touched: an array of this many elements is
// all a caller needs, whatever m and n say.
struct ReferenceBlock {
    std::vector<double> values;
    std::string error;
};

// Loads fileName as create does, for a one-character delimiter and quotation.
ReferenceTable referenceLoad(const std::string &fileName, const std::string &delimiter,
                             char quotation, int headerLines);

// The size query: rows and columns (0 and 0 for a table without lines).
void referenceDimensions(const ReferenceTable &table, int *rows, int *columns);

// The number of fields of stored line index (from 0), as the size query counts the first.
int referenceFieldCount(const ReferenceTable &table, size_t index);

// The block query on an m x n array first filled with filler.
ReferenceBlock referenceBlock(const ReferenceTable &table, const int start[2], size_t m, size_t n,
                              double filler);

}  // namespace zrref

#endif
