// SPDX-License-Identifier: BSD-3-Clause
// Private header: the rows of a table's file after its first, read in large blocks whose lines are
// converted in pieces, one piece a thread, so that a large table loads on several threads while
// only a block of text is held beside the reals. The rows come out as the line-by-line reading
// gives them, with the same faults at the same lines (tests/table_reading_test.cpp drives both).
#ifndef ZR_TABLE_PIECES_H
#define ZR_TABLE_PIECES_H

#include <cstdint>
#include <cstdio>

#include "csv_line_reader.h"
#include "table_rows.h"

namespace zr {

// Where the line-by-line reading left the file: the bytes its reader holds beyond the lines it
// handed out, the stream (read on from where the reader stopped), and the file line that comes
// next.
struct TablePiecesStart {
    CsvLineReaderRest rest;
    bool streamEnded;  // the reader's stream has given all it will
    FILE *stream;
    uint64_t nextLine;
};

// Reads every row left into sink (rows after the sink's last), on up to threads threads, lines
// longer than lineLength refused as line by line refuses them, a block
// of threads x pieceBytes bytes at a time. On a fault the result names
// it; sink then holds rows read before it, for the caller to free. The block is at most 2 MiB
// unless a line needs more.
TableReadResult tableReadPieces(const TablePiecesStart &start, const TableRowRules &rules,
                                unsigned threads, size_t pieceBytes, size_t lineLength,
                                TableRowSink *sink);

}  // namespace zr

#endif
