// SPDX-License-Identifier: BSD-3-Clause
// Private header: how many threads the CSV library loads and reads with, which its user may set.
#ifndef ZR_CSV_THREADS_H
#define ZR_CSV_THREADS_H

namespace zr {

// ZR_CSV_THREADS when it is set to a count of at least 1 (1 means one thread; a count past the
// task runner's limit gets that limit), else what parallelTasksFor finds the work worth.
unsigned csvThreadsFor(unsigned long long units, unsigned long long unitsPerThread);

}  // namespace zr

#endif
