// SPDX-License-Identifier: BSD-3-Clause
// Allocation failures on demand: the test executable replaces the C library's allocator with one
// that forwards to it, can fail the k-th allocation of the calling thread, and tracks which blocks
// a call left allocated. The libraries themselves carry no hook.
#ifndef ZR_FAILING_ALLOCATOR_H
#define ZR_FAILING_ALLOCATOR_H

namespace zrtest {

struct AllocationReport {
    long allocations;          // allocation calls while armed, the failed one included
    long live;                 // blocks allocated while armed and not freed since
    bool failed;               // whether the k-th allocation was reached and failed
    const void *failedCaller;  // where the failed call returns to in its caller, or none: tells
                               // which call site it was
};

// Whether allocations can be failed and tracked in this process: not where a sanitizer or
// valgrind has replaced the allocator.
bool allocationTrackingWorks();

// Starts counting the calling thread's allocations; the failAt-th (from 1) returns none.
// failAt 0 fails none.
void armAllocations(long failAt);

// Stops counting and tells what happened since armAllocations.
AllocationReport disarmAllocations();

// Counts on after a disarm, with the blocks and figures of the last arm, failing none.
void resumeAllocations();

// While alive, the calling thread's allocations are neither counted nor failed (the test host's
// own bookkeeping, for instance).
class AllocationPause {
  public:
    AllocationPause();
    ~AllocationPause();
    AllocationPause(const AllocationPause &) = delete;
    AllocationPause &operator=(const AllocationPause &) = delete;
};

}  // namespace zrtest

#endif
