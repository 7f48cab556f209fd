// SPDX-License-Identifier: BSD-3-Clause
// Fuzz target: a table's file with create arguments drawn from the input, created as a time, 1-D
// or 2-D table once read line by line on one thread and once in pieces on 2 to 5 threads (the
// threshold lowered so that every file takes the pieces), then looked up at points drawn from the
// input (inside, on and beyond the abscissae, NaN and infinities). Both creates must raise the
// same error or make tables that answer every lookup with the same bits (or the same error);
// ASan and the replay of the corpus catch what an error path leaves behind. Bytes 0-4: kind
// (modulo 3), smoothness (modulo 6, from 1), extrapolation (modulo 4, from 1), delimiter (a comma,
// a semicolon or a tab, by modulo 3), header lines (modulo 3), threads (bits 4-5 of byte 4) and
// columns by the names "b" and "a" (bit 6 of byte 4);
// bytes 5-12: the points' seeds; the rest is the file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZR_CSVFile.h"
#include "csv_file.h"
#include "csv_loading.h"
#include "fuzz_file.h"
#include "fuzz_target.h"
#include "longjmp_host.h"
#include "table_lifecycle.h"

namespace {

struct Create {
    const zr::CsvLoadOptions *options;
    const char *path;
    int kind;
    int smoothness;
    int extrapolation;
    const char *delimiter;
    int headerLines;
    bool named;  // the columns by the names "b" and "a" of the last header line
    void *table;
};

void create(void *context)
{
    auto *c = static_cast<Create *>(context);
    static const int columns[] = {2, 3};
    static const char *const names[] = {"b", "a"};
    const int nNames = c->named ? 2 : 0;
    if (c->kind == 0) {
        c->table = zr::timeTableCreateNamed(c->path, c->delimiter, c->headerLines, columns, 2,
                                            names, nNames, c->smoothness, c->extrapolation, 0.5,
                                            0.25, 1.0, 1, 0, nullptr, *c->options);
    } else if (c->kind == 1) {
        c->table =
            zr::table1DCreateNamed(c->path, c->delimiter, c->headerLines, columns, 2, names, nNames,
                                   c->smoothness, c->extrapolation, 0, nullptr, *c->options);
    } else {
        c->table = ZR_createTable2D(c->path, c->delimiter, c->headerLines, c->smoothness,
                                    c->extrapolation, 0, nullptr);
    }
}

struct Lookup {
    int kind;
    void *table;
    double u;
    double answers[3];
};

void lookUp(void *context)
{
    auto *l = static_cast<Lookup *>(context);
    if (l->kind == 0) {
        const double next = ZR_getTimeTableNextEvent(l->table, l->u);
        l->answers[0] = ZR_getTimeTableValue(l->table, 1, l->u, next, next);
        l->answers[1] = ZR_getTimeTableDerValue(l->table, 2, l->u, next, next, 1.0);
        l->answers[2] = ZR_getTimeTableDer2Value(l->table, 1, l->u, next, next, 1.0, 0.0);
    } else if (l->kind == 1) {
        l->answers[0] = ZR_getTable1DValue(l->table, 1, l->u);
        l->answers[1] = ZR_getTable1DDerValue(l->table, 2, l->u, 1.0);
        l->answers[2] = ZR_getTable1DDer2Value(l->table, 1, l->u, 1.0, 0.5);
    } else {
        l->answers[0] = ZR_getTable2DValue(l->table, l->u, 1.0 - l->u);
        l->answers[1] = ZR_getTable2DDerValue(l->table, l->u, 2 * l->u, 1.0, 0.5);
        l->answers[2] = ZR_getTable2DDer2Value(l->table, -l->u, l->u, 1.0, 1.0, 0.0, 0.0);
    }
}

void destroy(int kind, void *table)
{
    if (kind == 0) ZR_destroyTimeTable(table);
    if (kind == 1) ZR_destroyTable1D(table);
    if (kind == 2) ZR_destroyTable2D(table);
}

struct Outcome {
    void *table;
    std::string error;
};

Outcome createOn(Create c, bool pieces, unsigned threads)
{
    zr::CsvLoadOptions options = zr::kCsvLoadDefaults;
    options.limits.lineLength = 1000;
    options.bytesPerThread = pieces ? 1 : UINT64_MAX;
    c.options = &options;
    setenv("ZR_CSV_THREADS", pieces ? std::to_string(threads).c_str() : "1", 1);
    const bool raised = zrtest::raisedViaLongjmp(create, &c);
    return {raised ? nullptr : c.table, raised ? zrtest::lastLongjmpError() : ""};
}

bool sameBits(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 13) return 0;
    static const char *const delimiters[] = {",", ";", "\t"};
    const int kind = data[0] % 3;
    const Create c{nullptr,
                   zrfuzz::asFile(data + 13, size - 13),
                   kind,
                   1 + data[1] % 6,
                   1 + data[2] % 4,
                   delimiters[data[3] % 3],
                   data[4] % 3,
                   (data[4] & 0x40) != 0,
                   nullptr};
    const unsigned threads = 2 + ((data[4] >> 4) & 3);
    const Outcome plain = createOn(c, false, 1);
    const Outcome pieces = createOn(c, true, threads);
    if (plain.error != pieces.error) __builtin_trap();
    if ((plain.table == nullptr) != (pieces.table == nullptr)) __builtin_trap();
    if (plain.table != nullptr) {
        const double specials[] = {NAN, INFINITY, -INFINITY, 0.0, 1e300, -0.5};
        for (int i = 0; i < 14; ++i) {
            const double u = i < 6
                                 ? specials[i]
                                 : static_cast<double>(static_cast<int8_t>(data[5 + (i - 6)])) / 8;
            Lookup a{kind, plain.table, u, {0, 0, 0}};
            Lookup b{kind, pieces.table, u, {0, 0, 0}};
            const bool raisedA = zrtest::raisedViaLongjmp(lookUp, &a);
            const std::string errorA = raisedA ? zrtest::lastLongjmpError() : "";
            const bool raisedB = zrtest::raisedViaLongjmp(lookUp, &b);
            const std::string errorB = raisedB ? zrtest::lastLongjmpError() : "";
            if (raisedA != raisedB || errorA != errorB) __builtin_trap();
            for (int k = 0; k < 3 && !raisedA; ++k) {
                if (!sameBits(a.answers[k], b.answers[k])) __builtin_trap();
            }
        }
    }
    destroy(kind, plain.table);
    destroy(kind, pieces.table);
    return 0;
}
