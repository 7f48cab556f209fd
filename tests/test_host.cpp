// SPDX-License-Identifier: BSD-3-Clause
// The test host: records texts, throws HostError for errors.
#include "test_host.h"

#include <cstdarg>
#include <cstdio>

#include "failing_allocator.h"

namespace zrtest {

CapturingHost::CapturingHost() { ZRHost_setHandler(handle, this); }

CapturingHost::~CapturingHost()
{
    ZRHost_setHandler(nullptr, nullptr);
    ZRHost_freeStrings();
}

void CapturingHost::handle(ZRHostKind kind, const char *text, void *context)
{
    // What the host records is not the library's allocation.
    AllocationPause pause;
    static_cast<CapturingHost *>(context)->texts_.push_back({kind, text});
    if (kind == ZR_HOST_ERROR) throw HostError{text};
}

std::string CapturingHost::errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const HostError &error) {
        AllocationPause pause;
        return error.text;
    }
    return "";
}

std::string CapturingHost::allTexts() const
{
    std::string all;
    for (const HostText &text : texts_) all += text.text;
    return all;
}

std::string printToString(const char *format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    // The formats are the expected texts of the tests' case tables, not literals.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    vsnprintf(text, sizeof text, format, args);
#pragma GCC diagnostic pop
    va_end(args);
    return text;
}

}  // namespace zrtest
