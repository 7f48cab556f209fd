// SPDX-License-Identifier: BSD-3-Clause
// A host whose errors leave by longjmp, as real simulation environments do: no destructor of the
// frames in between runs, so only code that released everything before raising stays leak-free.
// It allocates nothing itself, so that tests and fuzz targets can count what the call left.
#ifndef ZR_LONGJMP_HOST_H
#define ZR_LONGJMP_HOST_H

namespace zrtest {

// A call that may raise a host error; it must keep nothing with a destructor in its own frame.
using RaisingCall = void (*)(void *context);

// Installs the longjmp host, runs call(context) and uninstalls the host again. Returns whether the
// call left by a host error; lastLongjmpError() then holds its text (cut to 4 KiB).
bool raisedViaLongjmp(RaisingCall call, void *context);

// The text of the last error that left a call of this thread by longjmp.
const char *lastLongjmpError();

}  // namespace zrtest

#endif
