// Fuzz target: a CSV file with create arguments, a dimension query and a block query drawn from
// the input. Bytes 0-6: delimiter, quotation (0 and 255 make invalid one-character arguments),
// header lines, start row, start column (all signed), rows and columns of the block; the rest is
// the file.
#include <cstdint>
#include <vector>

#include "ZR_CSVFile.h"
#include "fuzz_file.h"
#include "fuzz_target.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 7) return 0;
    Create c{zrfuzz::asFile(data + 7, size - 7), {}, {}, static_cast<int8_t>(data[2]), nullptr};
    argument(c.delimiter, data[0]);
    argument(c.quotation, data[1]);
    if (zrtest::raisedViaLongjmp(create, &c)) return 0;

    int rows = -1;
    int columns = -1;
    ZR_getArray2DDimensionsFromCSV(c.handle, &rows, &columns);
    if (rows < 0 || columns < 0 || (rows == 0) != (columns == 0)) __builtin_trap();

    Read r{c.handle, {static_cast<int8_t>(data[3]), static_cast<int8_t>(data[4])}, nullptr,
           static_cast<size_t>(data[5] % 16), static_cast<size_t>(data[6] % 16)};
    std::vector<double> values(r.rows * r.columns + 1);
    r.values = values.data();
    zrtest::raisedViaLongjmp(read, &r);
    // The whole table as the dimension query sizes it.
    std::vector<double> table(static_cast<size_t>(rows) * static_cast<size_t>(columns) + 1);
    Read whole{c.handle, {1, 1}, table.data(), static_cast<size_t>(rows), static_cast<size_t>(columns)};
    zrtest::raisedViaLongjmp(read, &whole);
    ZR_destroyCSV(c.handle);
    return 0;
}
