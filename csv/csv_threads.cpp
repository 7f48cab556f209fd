// SPDX-License-Identifier: BSD-3-Clause
// The thread count of the CSV library: the user's setting, else the task runner's estimate.
#include "csv_threads.h"

#include <cstdlib>

#include "parallel_tasks.h"

namespace zr {

// Read on every call, not once: a process may set it between loads, and the tests do.
unsigned csvThreadsFor(unsigned long long units, unsigned long long unitsPerThread)
{
    if (const char *setting = getenv("ZR_CSV_THREADS")) {
        const long asked = strtol(setting, nullptr, 10);
        if (asked >= 1)
            return asked < static_cast<long>(kMostParallelTasks) ? static_cast<unsigned>(asked)
                                                                 : kMostParallelTasks;
    }
    return parallelTasksFor(units, unitsPerThread);
}

}  // namespace zr
