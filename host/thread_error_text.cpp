// SPDX-License-Identifier: BSD-3-Clause
// One error text per thread in thread-specific storage whose destructor frees it: POSIX keys, or
// fiber-local storage on Windows, where a thread's end calls the slot's callback.
#include "thread_error_text.h"

#include <cstdlib>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace zrhost {
namespace {

#if defined(_WIN32)

DWORD textSlot = FLS_OUT_OF_INDEXES;
INIT_ONCE slotMade = INIT_ONCE_STATIC_INIT;

void WINAPI freeText(void *text) { free(text); }

BOOL CALLBACK makeSlot(PINIT_ONCE, void *, void **)
{
    textSlot = FlsAlloc(freeText);
    return TRUE;
}

bool slotReady()
{
    InitOnceExecuteOnce(&slotMade, makeSlot, nullptr, nullptr);
    return textSlot != FLS_OUT_OF_INDEXES;
}

void *currentText() { return FlsGetValue(textSlot); }
bool storeText(char *text) { return FlsSetValue(textSlot, text) != 0; }

#else

pthread_key_t textKey;
bool keyMade = false;
pthread_once_t keyOnce = PTHREAD_ONCE_INIT;

void makeKey() { keyMade = pthread_key_create(&textKey, free) == 0; }

bool slotReady()
{
    pthread_once(&keyOnce, makeKey);
    return keyMade;
}

void *currentText() { return pthread_getspecific(textKey); }
bool storeText(char *text) { return pthread_setspecific(textKey, text) == 0; }

#endif

}  // namespace

bool keepThreadErrorText(char *text)
{
    if (!slotReady()) return false;
    void *previous = currentText();
    if (!storeText(text)) return false;
    free(previous);
    return true;
}

}  // namespace zrhost
