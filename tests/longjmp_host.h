// A host whose errors leave by longjmp, as real simulation environments do: no destructor of the
// frames in between runs, so only code that released everything before raising stays leak-free.
#ifndef ZR_LONGJMP_HOST_H
#define ZR_LONGJMP_HOST_H

#include <string>

namespace zrtest {

// A call that may raise a host error; it must keep nothing with a destructor in its own frame.
using RaisingCall = void (*)(void *context);

// Installs the longjmp host, runs call(context) and uninstalls the host again. Returns the
// error's text when the call left by longjmp, and "" when it returned.
std::string errorViaLongjmp(RaisingCall call, void *context);

}  // namespace zrtest

#endif
