// SPDX-License-Identifier: BSD-3-Clause
// Private header: everything that differs between Windows and POSIX systems.
//
// The registry lock, worker threads, the gate they start at and the processor count, large-page
// advice for a block, reads at an offset of an open file, the random source, the C library's text
// for an error number, the little-endian load of eight bytes, the numeric "C" locale object with
// the integer conversion bound to it, and the hook that runs code when a library is loaded. Nothing
// else in the tree tests a platform macro.
#ifndef ZR_PLATFORM_H
#define ZR_PLATFORM_H

#if defined(_WIN32)
// Only what the lock needs, and no min/max macros in the files that include this one.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <locale.h>
#include <windows.h>
#else
#include <locale.h>
#include <pthread.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zr {

#if defined(_WIN32)
using Lock = CRITICAL_SECTION;
using NumericLocale = _locale_t;
using ThreadId = HANDLE;
#else
using Lock = pthread_mutex_t;
using NumericLocale = locale_t;
using ThreadId = pthread_t;
#endif

// A worker thread running run(context). The record must stay in place until the thread is joined.
struct Thread {
    ThreadId id;
    void (*run)(void *context);
    void *context;
};

// Starts thread->run(thread->context) on a new thread, with a stack of kThreadStackBytes. False
// when no thread could be made; the caller then runs the work itself.
bool threadStart(Thread *thread);

// Workers run short tasks of shallow frames. A stack far below the usual 8 MiB lets the C library
// keep the stacks of joined threads for the next start (glibc keeps 40 MiB of them), so that a
// later fork maps no stacks at all.
constexpr size_t kThreadStackBytes = size_t{1} << 20;

// A gate that threads wait at until it is opened, once. Made in place, it needs no memory and
// cannot fail.
struct Gate {
#if defined(_WIN32)
    SRWLOCK lock;
    CONDITION_VARIABLE opened;
#else
    pthread_mutex_t lock;
    pthread_cond_t opened;
#endif
    bool open;
};

void gateCreate(Gate *gate);
// Lets every thread waiting at the gate through, and every later one at once.
void gateOpen(Gate *gate);
// Returns once the gate is open.
void gateWait(Gate *gate);
// Only once no thread waits at it any more.
void gateDestroy(Gate *gate);

// Waits for a started thread to end.
void threadJoin(Thread *thread);

// The processors this process may run on, at least 1.
unsigned threadProcessorCount();

// Asks that the pages of a large block just allocated be backed by large pages where the platform
// offers them, so that filling it costs a fault per 2 MiB rather than per 4 KiB. Only advice.
void memoryPreferLargePages(void *block, size_t size);

// Maps the pages of block that lie entirely inside it, ready to be written, in one call, before
// the caller fills them: cheaper than a fault for each page as it is first written. Only advice,
// where the platform has it (Linux 5.14 on); the contents stay as they were. For memory about to
// be written whole, the caller's included.
void memoryPrepareForWriting(void *block, size_t size);

// Reads up to size bytes at offset of the file behind stream, without moving the stream, as many
// threads may at once; fewer at the file's end or on an error. SIZE_MAX where the platform reads
// a text-mode stream otherwise than its bytes (Windows translates line ends): the caller then
// reads through the stream.
size_t fileReadAt(FILE *stream, char *buffer, size_t size, uint64_t offset);

// Fills size bytes at buffer from the system's random source (getrandom, else /dev/urandom;
// rand_s on Windows, which msvcrt.dll offers); never waits. False when no source answered: the
// caller then makes do without.
bool randomFill(void *buffer, size_t size);

// The C library's text for the error number code ("Permission denied" for EACCES), written into
// text (at most size bytes, NUL-terminated, size at least 1). Safe on any thread at once, unlike
// strerror: the libraries run on their callers' threads.
void errorText(int code, char *text, size_t size);

// The eight bytes at bytes as one number whose lowest byte is bytes[0], whatever the byte order:
// for word-at-a-time scans that look for the first byte of a kind.
inline uint64_t loadLittleEndian64(const char *bytes)
{
    uint64_t word;
    memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// Creates, takes and releases one mutual-exclusion lock; no result, no failure. A registry lock is
// never destroyed, since threads may still be inside a call while the process exits.
void lockCreate(Lock *lock);
void lockTake(Lock *lock);
void lockRelease(Lock *lock);

// A locale object for the numeric category of the "C" locale, or none when it cannot be made.
NumericLocale numericLocaleCreate();
// Whether locale is none: what numericLocaleCreate gives on failure, and a zeroed record holds.
bool numericLocaleIsNone(NumericLocale locale);
// Frees a locale object; does nothing for none.
void numericLocaleFree(NumericLocale locale);

// Base-10 strtol bound to a "C" numeric locale object, whatever the process locale, with the
// result clamped to 32 bits. (Reals have a reader of their own, real_reader.h.)
int numericLocaleStrtol32(const char *text, char **end, NumericLocale locale);

}  // namespace zr

// Run a function when the shared library (or the program it is linked into) is loaded, and when it
// is unloaded (dlclose or FreeLibrary, or the end of the process for a library still loaded).
// A destructor rather than a hook registered with atexit: some tools (ThreadSanitizer) bind a
// library's atexit to the process's exit, which would run the hook after the library is gone.
// In a mingw-w64 DLL both run from the DLL's entry point, at DLL_PROCESS_ATTACH and
// DLL_PROCESS_DETACH, so the unload hook never runs after the code is gone there either.
#if defined(_MSC_VER)
#error "build with mingw-w64 or a GNU-compatible compiler"
#else
#define ZR_ON_LOAD(function)                                                                       \
    static void function();                                                                        \
    __attribute__((constructor)) static void function##OnLoad() { function(); }                    \
    static void function()
#define ZR_ON_UNLOAD(function)                                                                     \
    static void function();                                                                        \
    __attribute__((destructor)) static void function##OnUnload() { function(); }                   \
    static void function()
#endif

#endif
