// Fuzz target: a CSV file with create arguments, a dimension query and a block query drawn from
// the input. Bytes 0-6: delimiter, quotation (0 and 255 make invalid one-character arguments),
// header lines, start row, start column (all signed), rows and columns of the block; the rest is
// the file. Every answer is checked against the reference reader of the tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_CSVFile.h"
#include "csv_reference_reader.h"
#include "fuzz_file.h"
#include "longjmp_host.h"

namespace {

struct Create {
    const char *path;
    char delimiter[3];
    char quotation[3];
    int headerLines;
    void *handle;
};

struct Read {
    void *handle;
    int start[2];
    double *values;
    size_t rows;
    size_t columns;
};

void create(void *context)
{
    auto *c = static_cast<Create *>(context);
    c->handle = ZR_createCSV(c->path, c->delimiter, c->quotation, c->headerLines, 0);
}

void read(void *context)
{
    auto *r = static_cast<Read *>(context);
    ZR_getDoubleArray2DFromCSV(r->handle, r->start, r->values, r->rows, r->columns);
}

// A one-character argument, or an invalid one: empty for 0, two characters for 255.
void argument(char *out, uint8_t byte)
{
    out[0] = static_cast<char>(byte);
    out[1] = byte == 255 ? static_cast<char>(byte) : '\0';
    out[2] = '\0';
}

// Marks elements that a read left alone.
constexpr double kFiller = -12345.678;

// Reads r's block into values (first filled with kFiller) and traps unless the values, the
// elements left alone and the error text are the reference's.
void readAndCompare(Read r, std::vector<double> &values, const zrref::ReferenceTable *reference)
{
    values.assign(r.rows * r.columns + 1, kFiller);
    r.values = values.data();
    const bool raised = zrtest::raisedViaLongjmp(read, &r);
    if (reference == nullptr) return;
    const zrref::ReferenceBlock expected = zrref::referenceBlock(*reference, r.start, r.rows, r.columns, kFiller);
    const std::string error = raised ? zrtest::lastLongjmpError() : "";
    if (error != expected.error) __builtin_trap();
    if (r.rows * r.columns > 0 &&
        memcmp(values.data(), expected.values.data(), r.rows * r.columns * sizeof(double)) != 0) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 7) return 0;
    Create c{zrfuzz::asFile(data + 7, size - 7), {}, {}, static_cast<int8_t>(data[2]), nullptr};
    argument(c.delimiter, data[0]);
    argument(c.quotation, data[1]);
    // The reference has its own reading of NUL bytes in a line, and takes valid arguments only.
    const bool comparable = data[0] != 0 && data[0] != 255 && data[1] != 0 && data[1] != 255 &&
                            memchr(data + 7, '\0', size - 7) == nullptr;
    zrref::ReferenceTable reference;
    if (comparable) reference = zrref::referenceLoad(c.path, c.delimiter, c.quotation[0], c.headerLines);
    const zrref::ReferenceTable *expected = comparable ? &reference : nullptr;
    const bool raised = zrtest::raisedViaLongjmp(create, &c);
    if (comparable && (raised ? std::string(zrtest::lastLongjmpError()) : std::string()) != reference.error) {
        __builtin_trap();
    }
    if (raised) return 0;

    int rows = -1;
    int columns = -1;
    ZR_getArray2DDimensionsFromCSV(c.handle, &rows, &columns);
    if (rows < 0 || columns < 0 || (rows == 0) != (columns == 0)) __builtin_trap();
    if (expected != nullptr) {
        int expectedRows = -1;
        int expectedColumns = -1;
        zrref::referenceDimensions(reference, &expectedRows, &expectedColumns);
        if (rows != expectedRows || columns != expectedColumns) __builtin_trap();
    }

    std::vector<double> values;
    readAndCompare({c.handle, {static_cast<int8_t>(data[3]), static_cast<int8_t>(data[4])}, nullptr,
                    static_cast<size_t>(data[5] % 16), static_cast<size_t>(data[6] % 16)},
                   values, expected);
    // The whole table as the dimension query sizes it.
    const auto allRows = static_cast<size_t>(rows);
    readAndCompare({c.handle, {1, 1}, nullptr, allRows, static_cast<size_t>(columns)}, values, expected);
    // One column past the first row's fields is missing, whatever the other rows hold.
    if (rows > 0) {
        Read past{c.handle, {1, columns + 1}, nullptr, 1, 1};
        values.assign(2, kFiller);
        past.values = values.data();
        if (!zrtest::raisedViaLongjmp(read, &past)) __builtin_trap();
        readAndCompare(past, values, expected);
    }
    ZR_destroyCSV(c.handle);
    return 0;
}
