// Private header: the loaded CSV file behind a handle, and how it is released.
#ifndef ZR_CSV_FILE_H
#define ZR_CSV_FILE_H

#include <cstdint>

#include "platform.h"
#include "record_array.h"

namespace zr {

// The handle. Its address is what create returns and what the registry records. Nothing changes
// it between create and destroy; the queries read it and split private copies of its lines.
struct CsvFile {
    char *fileName;               // owned copy of the path given to create, named in messages
    char *delimiter;              // owned one-character string; also the splitter's empty-field marker
    char quotation;               // hides delimiters up to the next one
    NumericLocale numericLocale;  // "C" numeric locale used by every conversion
    RecordArray *lines;           // CsvLine records in file order, header lines left out
};

// One stored line, right-trimmed.
struct CsvLine {
    char *text;         // owned, NUL-terminated
    uint64_t capacity;  // bytes allocated for text
    uint64_t length;    // bytes used, without the NUL
};

// Frees everything file owns, the text of every stored line included, and file itself. Accepts a
// partly built file (any field none or zero).
void releaseCsvFile(CsvFile *file);

}  // namespace zr

#endif
