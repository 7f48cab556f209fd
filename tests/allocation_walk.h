// SPDX-License-Identifier: BSD-3-Clause
// Runs a call once for every allocation it makes, failing that allocation, until a run in which
// no allocation failed.
#ifndef ZR_ALLOCATION_WALK_H
#define ZR_ALLOCATION_WALK_H

#include <cstdio>
#include <functional>
#include <string>

#include "failing_allocator.h"
#include "test_host.h"

namespace zrtest {

struct WalkStep {
    long failAt;              // the allocation that failed (from 1)
    std::string error;        // the host error the call raised, "" when it returned
    AllocationReport report;  // report.failed is false on the last, undisturbed run
};

// Walks k = 1, 2, ...: runs call with its k-th allocation failing and hands each outcome to check.
// Returns the number of allocations of the undisturbed run. call raises through host.
inline long walkAllocationFailures(CapturingHost &host, const std::function<void()> &call,
                                   const std::function<void(const WalkStep &)> &check)
{
    for (long failAt = 1;; ++failAt) {
        armAllocations(failAt);
        std::string error = host.errorOf(call);
        const AllocationReport report = disarmAllocations();
        check(WalkStep{failAt, error, report});
        if (!report.failed) {
            std::printf("walked %ld failed allocations\n", failAt - 1);
            return report.allocations;
        }
    }
}

}  // namespace zrtest

#endif
