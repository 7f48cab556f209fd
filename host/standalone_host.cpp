// SPDX-License-Identifier: BSD-3-Clause
// The standalone host: formats each text, hands it to the installed handler or prints it.
#include "ZR_ModelicaHost.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "thread_error_text.h"

namespace {

// The handler and its context, installed together and read together, once per text: one
// installation's handler is never called with another's context. A spin lock (no C++ runtime, no
// platform call) guards the copy of the two pointers, never a handler's run: an error handler
// leaves by longjmp or by throwing.
struct Installation {
    ZRHostHandler handler;
    void *context;
};
Installation installed{nullptr, nullptr};
std::atomic_flag installationBusy = ATOMIC_FLAG_INIT;

void lockInstallation()
{
    while (installationBusy.test_and_set(std::memory_order_acquire)) {
    }
}

void unlockInstallation() { installationBusy.clear(std::memory_order_release); }

Installation currentInstallation()
{
    lockInstallation();
    const Installation current = installed;
    unlockInstallation();
    return current;
}

// Strings handed out on this thread, each behind a link to the one before.
struct StringBlock {
    StringBlock *previous;
};
thread_local StringBlock *allocatedStrings = nullptr;

void printDefault(ZRHostKind kind, const char *text)
{
    FILE *stream = kind == ZR_HOST_MESSAGE ? stdout : stderr;
    fputs(text, stream);
    fflush(stream);
}

void deliver(ZRHostKind kind, const char *text)
{
    const Installation current = currentInstallation();
    if (current.handler != nullptr) current.handler(kind, text, current.context);
    if (current.handler == nullptr || kind == ZR_HOST_ERROR) printDefault(kind, text);
    if (kind == ZR_HOST_ERROR) exit(1);
}

// Formats into a stack buffer, or into the heap when the text is longer.
void deliverFormatted(ZRHostKind kind, const char *format, va_list args)
    __attribute__((format(printf, 2, 0)));
void deliverFormatted(ZRHostKind kind, const char *format, va_list args)
{
    char small[1024];
    va_list copy;
    va_copy(copy, args);
    const int length = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < static_cast<int>(sizeof small)) {
        deliver(kind, length < 0 ? format : small);
        return;
    }
    char *large = static_cast<char *>(malloc(static_cast<size_t>(length) + 1));
    if (large == nullptr) {
        deliver(kind, small);  // truncated, but still said
        return;
    }
    vsnprintf(large, static_cast<size_t>(length) + 1, format, args);
    if (kind == ZR_HOST_ERROR) {
        // An error does not come back here to free its text, so the thread keeps it until its end
        // (without a slot for it the text is lost, but the error is still said in full).
        zrhost::keepThreadErrorText(large);
        deliver(kind, large);  // does not return
    }
    deliver(kind, large);
    free(large);
}

}  // namespace

extern "C" {

void ZRHost_setHandler(ZRHostHandler handler, void *context)
{
    lockInstallation();
    installed = Installation{handler, context};
    unlockInstallation();
}

void ZRHost_freeStrings(void)
{
    while (allocatedStrings != nullptr) {
        StringBlock *block = allocatedStrings;
        allocatedStrings = block->previous;
        free(block);
    }
}

void ModelicaMessage(const char *text) { deliver(ZR_HOST_MESSAGE, text); }
void ModelicaWarning(const char *text) { deliver(ZR_HOST_WARNING, text); }
void ModelicaError(const char *text) { deliver(ZR_HOST_ERROR, text); }

void ModelicaVFormatMessage(const char *format, va_list args)
{
    deliverFormatted(ZR_HOST_MESSAGE, format, args);
}

void ModelicaVFormatWarning(const char *format, va_list args)
{
    deliverFormatted(ZR_HOST_WARNING, format, args);
}

void ModelicaVFormatError(const char *format, va_list args)
{
    deliverFormatted(ZR_HOST_ERROR, format, args);
}

void ModelicaFormatMessage(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    deliverFormatted(ZR_HOST_MESSAGE, format, args);
    va_end(args);
}

void ModelicaFormatWarning(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    deliverFormatted(ZR_HOST_WARNING, format, args);
    va_end(args);
}

void ModelicaFormatError(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    deliverFormatted(ZR_HOST_ERROR, format, args);
    va_end(args);
}

char *ModelicaAllocateStringWithErrorReturn(size_t length)
{
    if (length > SIZE_MAX - sizeof(StringBlock) - 1) return nullptr;
    auto *block = static_cast<StringBlock *>(malloc(sizeof(StringBlock) + length + 1));
    if (block == nullptr) return nullptr;
    block->previous = allocatedStrings;
    allocatedStrings = block;
    char *text = reinterpret_cast<char *>(block + 1);
    text[0] = '\0';
    return text;
}

char *ModelicaAllocateString(size_t length)
{
    char *text = ModelicaAllocateStringWithErrorReturn(length);
    if (text == nullptr) ModelicaError("Memory allocation error\n");
    return text;
}

}  // extern "C"
