// SPDX-License-Identifier: BSD-3-Clause
// Private header: runs a few tasks at once, one thread each, without failing for lack of threads.
#ifndef ZR_PARALLEL_TASKS_H
#define ZR_PARALLEL_TASKS_H

namespace zr {

// At most this many tasks run at once, each on a thread of its own. The callers keep a record per
// task in arrays of this size and bound their counts by it: csvThreadsFor never gives more, and
// csvWholeFileLoad and csvBlockRead clamp the count they are given.
constexpr unsigned kMostParallelTasks = 64;

// Runs run(context, task) for every task in [0, tasks) and returns when all have ended: a fork and
// a join. Task 0 runs on the calling thread, and so does any task for which no thread could be
// started, and any past kMostParallelTasks (which no caller asks for), so the work is always
// done. Each task must write only its
// own part of context (its range of the output, its own result record), which the caller reads
// after the join; a task must not call the host, whose errors leave by longjmp and would leave
// the other threads unjoined.
void parallelTasksRun(unsigned tasks, void (*run)(void *context, unsigned task), void *context);

// How many threads work of this many units is worth, given units that repay a thread: the
// processors the process may run on, and never more than the work repays, so that small work
// never starts a thread. A library that lets its user set the count asks this only when none is
// set.
unsigned parallelTasksFor(unsigned long long units, unsigned long long unitsPerThread);

}  // namespace zr

#endif
