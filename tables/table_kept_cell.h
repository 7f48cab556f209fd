// SPDX-License-Identifier: BSD-3-Clause
// Private header: the cell a 2-D table's lookup made last (table_cell.h), kept in the table for
// the lookups that follow in the same cell (a solver's steps, a Jacobian's perturbations), so that
// they start from its numbers instead of working them out again.
//
// Every thread that asks the table shares the one kept cell, without a lock: a sequence lock of
// atomics. One writer at a time (the one that takes the writing flag; a thread that finds it
// taken keeps nothing) makes the sequence odd, writes the cell, makes it even again. A reader
// reads the sequence, the cell, and the sequence again: the same even number both times means no
// write overlapped its reads, so it read one whole cell; else it makes the cell itself. Every
// field is an atomic, so a torn read is only discarded, never undefined, and the answer is the
// same bits either way: a kept cell is the cell made afresh, and both are evaluated by the same
// code. The fields are stored with release and loaded with acquire instead of fences around
// relaxed ones (which ThreadSanitizer does not follow): a reader that loads a field of a write
// sees that write's odd sequence after it, and a writer's odd sequence comes before its fields.
// On x86 both are plain moves.
#ifndef ZR_TABLE_KEPT_CELL_H
#define ZR_TABLE_KEPT_CELL_H

#include <atomic>
#include <cstdint>
#include <cstring>

#include "table_cell.h"

namespace zr {

// All zero (as calloc leaves it) is an empty cell that holds no point.
struct TableKeptCell {
    std::atomic<uint64_t> sequence;  // even while the cell is whole
    std::atomic<bool> writing;
    std::atomic<double> c[16];
    // The points the cell answers: x0 <= u1 < x1Limit, y0 <= u2 < y1Limit (the limit is the next
    // double after the last knot for the grid's last interval, which holds its end).
    std::atomic<double> x0, x1Limit, y0, y1Limit;
};

static_assert(std::atomic<uint64_t>::is_always_lock_free &&
                  std::atomic<double>::is_always_lock_free,
              "a kept cell is read without a lock");

// The double after x (finite): the limit that makes u < limit mean u <= x.
inline double tableNextDouble(double x)
{
    if (x == 0) return 0x1p-1074;
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = x > 0 ? bits + 1 : bits - 1;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

// The kept cell when it holds (u1, u2) and was read whole, into cell; else false.
[[gnu::always_inline]] inline bool tableKeptCellRead(const TableKeptCell &kept, double u1,
                                                     double u2, TableCell *cell)
{
    const uint64_t before = kept.sequence.load(std::memory_order_acquire);
    const double x0 = kept.x0.load(std::memory_order_acquire);
    const double y0 = kept.y0.load(std::memory_order_acquire);
    if (!(u1 >= x0 && u1 < kept.x1Limit.load(std::memory_order_acquire) && u2 >= y0 &&
          u2 < kept.y1Limit.load(std::memory_order_acquire)))
        return false;
    cell->x0 = x0;
    cell->y0 = y0;
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) cell->c[k] = kept.c[k].load(std::memory_order_acquire);
    return (before & 1) == 0 && kept.sequence.load(std::memory_order_relaxed) == before;
}

// Keeps cell, which holds u1 below x1Limit and u2 below y1Limit, unless another thread is
// keeping one.
inline void tableKeptCellWrite(TableKeptCell *kept, const TableCell &cell, double x1Limit,
                               double y1Limit)
{
    if (kept->writing.exchange(true, std::memory_order_acquire)) return;
    const uint64_t sequence = kept->sequence.load(std::memory_order_relaxed);
    kept->sequence.store(sequence + 1, std::memory_order_relaxed);
    for (int k = 0; k < 16; ++k) kept->c[k].store(cell.c[k], std::memory_order_release);
    kept->x0.store(cell.x0, std::memory_order_release);
    kept->x1Limit.store(x1Limit, std::memory_order_release);
    kept->y0.store(cell.y0, std::memory_order_release);
    kept->y1Limit.store(y1Limit, std::memory_order_release);
    kept->sequence.store(sequence + 2, std::memory_order_release);
    kept->writing.store(false, std::memory_order_release);
}

}  // namespace zr

#endif
