// SPDX-License-Identifier: BSD-3-Clause
// Reading a table in pieces: a block of complete lines cut into pieces at line ends, each piece's
// rows converted by a task into rows of its own, then appended in order on the calling thread,
// which also checks the abscissae across pieces and names the first fault.
#include "table_pieces.h"

#include <cstdlib>
#include <cstring>

#include "checks.h"
#include "csv_file.h"
#include "csv_line_store.h"
#include "csv_number.h"
#include "parallel_tasks.h"

namespace zr {

namespace {

constexpr unsigned kMostPieces = 64;
// The block is held beside the reals, so it stays small: 2 MiB keep the threads busy (a piece
// of a tenth MiB is converted in well under a millisecond) at a tenth of a large table's reals.
constexpr size_t kMostBlockBytes = 2 << 20;
// No piece is made smaller (a block of a small file is one piece); tests make blocks this small,
// so that lines cross them.
constexpr size_t kLeastPieceBytes = 64;

// What one task makes of its piece [begin, end) of the block: its rows, its first fault, and the
// numbers that place them among the file's lines.
struct Piece {
    char *begin;
    char *end;
    TableRowSink rows;  // a view of the sink's room from the piece's first possible row on
    double *fields;     // the task's scratch row
    char *text;         // the task's copy of the line it reads, NUL-ended and padded
    size_t textSize;
    uint64_t lines;         // lines in the piece
    uint64_t firstRowLine;  // the piece's line of its first row (lines when it has none)
    bool failedAt;
    uint64_t failLine;  // the piece's line of the fault
    TableRowOutcome failure;
};

struct PiecesContext {
    const TableRowRules *rules;
    size_t lineLength;
    Piece *pieces;
};

void fail(Piece *piece, uint64_t line, const TableRowOutcome &outcome)
{
    piece->failedAt = true;
    piece->failLine = line;
    piece->failure = outcome;
}

// The lines of a piece, counted (a last line without its '\n' counts), so that the rows of each
// piece have their room in the sink before any is read.
void countPiece(void *context, unsigned task)
{
    Piece *piece = &static_cast<PiecesContext *>(context)->pieces[task];
    uint64_t lines = 0;
    for (char *at = piece->begin; at < piece->end; ++lines) {
        char *newline = static_cast<char *>(memchr(at, '\n', static_cast<size_t>(piece->end - at)));
        at = newline != nullptr ? newline + 1 : piece->end;
    }
    piece->lines = lines;
}

// The second: the lines of its piece, each copied, blank ones skipped, the others converted into
// the piece's room among the rows.
void readPiece(void *context, unsigned task)
{
    auto *shared = static_cast<PiecesContext *>(context);
    Piece *piece = &shared->pieces[task];
    TableRowRules rules = *shared->rules;
    rules.fast = csvNumberFastAllowed(rules.plan->delimiter, rules.plan->quotation);
    piece->firstRowLine = UINT64_MAX;
    piece->fields = static_cast<double *>(malloc(rules.fields * sizeof(double)));
    if (piece->fields == nullptr) {
        fail(piece, 0, {TableReadStatus::outOfMemory, 0, 0, 0, 0});
        return;
    }
    uint64_t line = 0;
    for (char *at = piece->begin; at < piece->end; ++line) {
        char *newline = static_cast<char *>(memchr(at, '\n', static_cast<size_t>(piece->end - at)));
        char *lineEnd = newline != nullptr ? newline : piece->end;
        const auto length = static_cast<size_t>(lineEnd - at);
        if (length > shared->lineLength) {
            fail(piece, line, {TableReadStatus::tooLong, 0, 0, 0, 0});
            return;
        }
        // Into the piece's own text: the block itself is only read, since the fast number
        // reader looks a few bytes past a line's end, which may lie in the next piece.
        if (!tableCopyRowText(&piece->text, &piece->textSize, at, length)) {
            fail(piece, line, {TableReadStatus::outOfMemory, 0, 0, 0, 0});
            return;
        }
        if (!tableLineIsBlank(piece->text)) {
            const bool first = piece->rows.rows == 0;
            const double *previous =
                first ? nullptr : &piece->rows.values[(piece->rows.rows - 1) * piece->rows.kept];
            const TableRowOutcome outcome =
                tableRowAppend(rules, piece->text, false, previous, piece->fields, &piece->rows);
            if (outcome.status != TableReadStatus::read) {
                fail(piece, line, outcome);
                return;
            }
            if (first) piece->firstRowLine = line;
        }
        at = lineEnd + 1;
    }
    piece->lines = line;
}

// The end of the last complete line in [block, block + size), or none.
char *lastLineEnd(char *block, size_t size)
{
    for (size_t i = size; i > 0; --i) {
        if (block[i - 1] == '\n') return block + i;
    }
    return nullptr;
}

// Cuts [block, end) into count pieces at line ends, of about equal bytes.
void cutPieces(char *block, char *end, unsigned count, Piece *pieces, size_t kept)
{
    char *at = block;
    const auto size = static_cast<size_t>(end - block);
    for (unsigned i = 0; i < count; ++i) {
        char *until = i + 1 == count ? end : block + size / count * (i + 1);
        if (until < at) until = at;
        if (until < end && i + 1 < count) {
            char *newline =
                static_cast<char *>(memchr(until, '\n', static_cast<size_t>(end - until)));
            until = newline != nullptr ? newline + 1 : end;
        }
        pieces[i] = Piece{};
        pieces[i].begin = at;
        pieces[i].end = until;
        pieces[i].rows.kept = kept;
        at = until;
    }
}

void releasePieces(Piece *pieces, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        free(pieces[i].fields);
        free(pieces[i].text);
    }
}

TableReadResult resultOf(const TableRowOutcome &outcome, uint64_t line)
{
    return {outcome.status, line, outcome.field, outcome.fields, outcome.value, outcome.before};
}

// Appends the pieces' rows to sink in order, checking each piece's first abscissa against the row
// before it; the first fault in file order, or read.
TableReadResult gatherPieces(const TableRowRules &rules, Piece *pieces, unsigned count,
                             uint64_t *nextLine, TableRowSink *sink)
{
    const size_t firstAxisRow = rules.plan->grid ? 1 : 0;
    for (unsigned i = 0; i < count; ++i) {
        Piece &piece = pieces[i];
        const bool hasRow = piece.rows.rows > 0;
        if (piece.failedAt && (!hasRow || piece.failLine < piece.firstRowLine)) {
            return resultOf(piece.failure, *nextLine + piece.failLine);
        }
        if (hasRow && sink->rows > firstAxisRow) {
            const double before = sink->values[(sink->rows - 1) * sink->kept];
            const double after = piece.rows.values[0];
            if (!tableAxisInOrder(before, after, rules.plan->strict)) {
                return {TableReadStatus::axisOrder,
                        *nextLine + piece.firstRowLine,
                        1,
                        0,
                        after,
                        before};
            }
        }
        if (hasRow) {
            // The rows close up behind the ones before (blank lines left room unused).
            double *to = sink->values + sink->rows * sink->kept;
            if (to != piece.rows.values) {
                memmove(to, piece.rows.values, piece.rows.rows * sink->kept * sizeof(double));
            }
            sink->rows += piece.rows.rows;
        }
        if (piece.failedAt) return resultOf(piece.failure, *nextLine + piece.failLine);
        *nextLine += piece.lines;
    }
    return {TableReadStatus::read};
}

// The block's bytes: the ones read so far and room for more, with the padding readers look into.
struct Block {
    char *bytes;
    size_t size;  // allocated, padding excluded
    size_t filled;
    bool ended;       // the stream has given all it will
    bool readFailed;  // and it ended by an error
};

bool growBlock(Block *block, size_t size)
{
    void *grown = realloc(block->bytes, size + kCsvTextPadding);
    if (grown == nullptr) return false;
    block->bytes = static_cast<char *>(grown);
    block->size = size;
    return true;
}

void fillBlock(Block *block, FILE *stream)
{
    while (!block->ended && block->filled < block->size) {
        const size_t got =
            fread(block->bytes + block->filled, 1, block->size - block->filled, stream);
        if (got == 0) {
            block->ended = true;
            block->readFailed = ferror(stream) != 0;
        }
        block->filled += got;
    }
    memset(block->bytes + block->filled, 0, kCsvTextPadding);
}

// The lines of one block: converted in pieces, gathered. *end is where the lines taken end.
TableReadResult readBlockLines(Block *block, char *end, const TableRowRules &rules,
                               unsigned threads, size_t lineLength, uint64_t *nextLine,
                               TableRowSink *sink)
{
    Piece pieces[kMostPieces];
    const size_t bytes = static_cast<size_t>(end - block->bytes);
    unsigned count = threads;
    if (bytes / count < kLeastPieceBytes) {
        count = bytes < kLeastPieceBytes ? 1 : static_cast<unsigned>(bytes / kLeastPieceBytes);
    }
    cutPieces(block->bytes, end, count, pieces, sink->kept);
    PiecesContext context{&rules, lineLength, pieces};
    // Counted on this thread: a pass of memchr costs less than starting the threads once more.
    for (unsigned i = 0; i < count; ++i) countPiece(&context, i);
    uint64_t lines = 0;
    for (unsigned i = 0; i < count; ++i) lines += pieces[i].lines;
    if (!tableRowSinkReserve(sink, static_cast<size_t>(lines)))
        return {TableReadStatus::outOfMemory};
    size_t room = sink->rows;
    for (unsigned i = 0; i < count; ++i) {
        pieces[i].rows = {sink->values + room * sink->kept, 0, static_cast<size_t>(pieces[i].lines),
                          sink->kept};
        room += static_cast<size_t>(pieces[i].lines);
    }
    parallelTasksRun(count, readPiece, &context);
    const TableReadResult result = gatherPieces(rules, pieces, count, nextLine, sink);
    releasePieces(pieces, count);
    return result;
}

TableReadResult readBlocks(Block *block, const TablePiecesStart &start, const TableRowRules &rules,
                           unsigned threads, size_t lineLength, TableRowSink *sink)
{
    uint64_t nextLine = start.nextLine;
    for (;;) {
        fillBlock(block, start.stream);
        if (block->filled == 0) {
            if (block->readFailed) return {TableReadStatus::readError, nextLine};
            return {TableReadStatus::read};
        }
        char *end = block->ended && !block->readFailed ? block->bytes + block->filled
                                                       : lastLineEnd(block->bytes, block->filled);
        // A NUL byte ends the lines taken before its line, which is the fault.
        char *nul = static_cast<char *>(memchr(block->bytes, '\0', block->filled));
        bool nulFound = false;
        if (nul != nullptr && (end == nullptr || nul < end)) {
            end = lastLineEnd(block->bytes, static_cast<size_t>(nul - block->bytes));
            if (end == nullptr) end = block->bytes;
            nulFound = true;
        }
        if (end == nullptr) {
            // A line longer than the block: the block grows, up to the line length limit.
            if (block->ended) return {TableReadStatus::readError, nextLine};
            if (block->filled > lineLength) return {TableReadStatus::tooLong, nextLine};
            if (!growBlock(block, block->size * 2)) return {TableReadStatus::outOfMemory};
            continue;
        }
        if (end > block->bytes) {
            const TableReadResult result =
                readBlockLines(block, end, rules, threads, lineLength, &nextLine, sink);
            if (result.status != TableReadStatus::read) return result;
        }
        if (nulFound) {
            // The line's bytes meet the length limit or the NUL first, as the line reader names it.
            const bool longer = static_cast<size_t>(nul - end) > lineLength;
            return {longer ? TableReadStatus::tooLong : TableReadStatus::nulByte, nextLine};
        }
        const auto taken = static_cast<size_t>(end - block->bytes);
        memmove(block->bytes, end, block->filled - taken);
        block->filled -= taken;
        if (block->ended && block->filled == 0) {
            if (block->readFailed) return {TableReadStatus::readError, nextLine};
            return {TableReadStatus::read};
        }
        if (block->ended && block->readFailed) return {TableReadStatus::readError, nextLine};
    }
}

}  // namespace

TableReadResult tableReadPieces(const TablePiecesStart &start, const TableRowRules &rules,
                                unsigned threads, size_t pieceBytes, size_t lineLength,
                                TableRowSink *sink)
{
    ZR_EXPECTS(start.stream != nullptr && rules.fields >= 1 && sink->kept >= 1);
    ZR_EXPECTS(start.rest.size == 0 || start.rest.bytes != nullptr);
    if (threads > kMostPieces) threads = kMostPieces;
    if (threads == 0) threads = 1;
    size_t blockBytes = pieceBytes * threads;
    if (blockBytes > kMostBlockBytes) blockBytes = kMostBlockBytes;
    if (blockBytes < start.rest.size + kLeastPieceBytes)
        blockBytes = start.rest.size + kLeastPieceBytes;
    Block block{nullptr, 0, 0, start.streamEnded, false};
    if (!growBlock(&block, blockBytes)) return {TableReadStatus::outOfMemory};
    memcpy(block.bytes, start.rest.bytes, start.rest.size);
    block.filled = start.rest.size;
    block.readFailed = start.streamEnded && ferror(start.stream) != 0;
    const TableReadResult result = readBlocks(&block, start, rules, threads, lineLength, sink);
    free(block.bytes);
    return result;
}

}  // namespace zr
