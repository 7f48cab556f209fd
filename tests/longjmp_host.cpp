// SPDX-License-Identifier: BSD-3-Clause
// The longjmp host: records the error text in a fixed buffer, then jumps back to the caller.
#include "longjmp_host.h"

#include <csetjmp>
#include <cstring>

#include "ZR_ModelicaHost.h"

namespace zrtest {
namespace {

thread_local std::jmp_buf *errorExit = nullptr;
thread_local char errorText[4096];

void leaveByLongjmp(ZRHostKind kind, const char *text, void *)
{
    if (kind != ZR_HOST_ERROR) return;
    strncpy(errorText, text, sizeof errorText - 1);
    errorText[sizeof errorText - 1] = '\0';
    std::longjmp(*errorExit, 1);
}

// Kept apart so that the setjmp frame holds nothing that a jump back could leave undefined.
bool runUntilError(RaisingCall call, void *context)
{
    std::jmp_buf exit;
    errorExit = &exit;
    if (setjmp(exit) != 0) return true;
    call(context);
    return false;
}

}  // namespace

bool raisedViaLongjmp(RaisingCall call, void *context)
{
    errorText[0] = '\0';
    ZRHost_setHandler(leaveByLongjmp, nullptr);
    const bool raised = runUntilError(call, context);
    ZRHost_setHandler(nullptr, nullptr);
    ZRHost_freeStrings();
    return raised;
}

const char *lastLongjmpError() { return errorText; }

}  // namespace zrtest
