// SPDX-License-Identifier: BSD-3-Clause
// Parallel tasks on the platform's threads, their bookkeeping on the stack so it needs no memory.
#include "parallel_tasks.h"

#include "checks.h"
#include "platform.h"

namespace zr {
namespace {

struct Task {
    void (*run)(void *context, unsigned task);
    void *context;
    unsigned index;
    Gate *start;
};

void runTask(void *record)
{
    const auto *task = static_cast<const Task *>(record);
    task->run(task->context, task->index);
}

// A worker waits until every thread has been started. Starting a thread maps its stack, which
// waits for every other thread of the process that is mapping pages at the time: workers that went
// to work at once, filling fresh memory, held up each later start by up to a millisecond.
void runStartedTask(void *record)
{
    gateWait(static_cast<const Task *>(record)->start);
    runTask(record);
}

}  // namespace

void parallelTasksRun(unsigned tasks, void (*run)(void *context, unsigned task), void *context)
{
    // Tasks past the bookkeeping get no thread, but still run, on the calling thread.
    ZR_EXPECTS(tasks <= kMostParallelTasks);
    const unsigned kept = tasks < kMostParallelTasks ? tasks : kMostParallelTasks;
    Task records[kMostParallelTasks];
    Thread threads[kMostParallelTasks];
    bool started[kMostParallelTasks] = {};
    Gate start;
    gateCreate(&start);
    for (unsigned t = 0; t < kept; ++t) {
        records[t] = {run, context, t, &start};
        threads[t] = {ThreadId{}, runStartedTask, &records[t]};
        started[t] = t > 0 && threadStart(&threads[t]);
    }
    gateOpen(&start);
    for (unsigned t = 0; t < kept; ++t) {
        if (!started[t]) runTask(&records[t]);
    }
    for (unsigned t = kept; t < tasks; ++t) run(context, t);
    for (unsigned t = 0; t < kept; ++t) {
        if (started[t]) threadJoin(&threads[t]);
    }
    gateDestroy(&start);
}

unsigned parallelTasksFor(unsigned long long units, unsigned long long unitsPerThread)
{
    const unsigned long long worthwhile = unitsPerThread > 0 ? units / unitsPerThread : units;
    if (worthwhile < 2) return 1;
    unsigned processors = threadProcessorCount();
    if (processors > kMostParallelTasks) processors = kMostParallelTasks;
    return worthwhile < processors ? static_cast<unsigned>(worthwhile) : processors;
}

}  // namespace zr
