// SPDX-License-Identifier: BSD-3-Clause
// Private header: everything that differs between Windows and POSIX systems.
//
// The registry lock, worker threads, the gate they start at and the processor count, large-page
// advice for a block, reads at an offset of an open file, the random source, the C library's text
// for an error number, the little-endian load of eight bytes, the classes of 64 bytes at once (with
// vector instructions where the processor has them), the numeric "C" locale object with the
// integer conversion bound to it, and the hook that runs code when a library is loaded. Nothing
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// snprintf, formatted through vsnprintf: mingw-w64 defines snprintf in C++ as an inline function of
// external linkage, which a static archive whose one object keeps only the exported symbols global
// loses, so that a program linking the win64 archive missed it; vsnprintf becomes a call into the
// C runtime.
int formatText(char *text, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// Whether a file name is taken from the current folder: not absolute ("/..." here; "C:...",
// "\\..." and "/..." on Windows).
bool fileNameIsRelative(const char *name);

// The current folder, into buffer (NUL-terminated); false, with buffer empty, when it is longer
// than size - 1 bytes or cannot be known.
bool currentFolder(char *buffer, size_t size);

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

// The classes of 64 bytes that line scans look for, one bit a byte (bit i for bytes[i]).
struct ByteClasses64 {
    uint64_t newlines;  // '\n'
    uint64_t spaces;    // the "C" locale's spaces: ' ', '\t', '\n', '\v', '\f', '\r'
};

// The top bits of the eight bytes of flags as eight bits, byte k's as bit k: how the classes
// found a word at a time become one bit a byte.
inline uint64_t gatherTopBits(uint64_t flags)
{
    // Byte k's flag lands on bit 56 + k and no two products meet, so nothing carries.
    return ((flags >> 7) * 0x0102040810204080) >> 56;
}

// The classes of bytes[0, 64), eight bytes at a time in ordinary registers: what a platform
// without vector instructions uses, and the twin the vector form is tested against.
inline ByteClasses64 byteClasses64Words(const char *bytes)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    constexpr uint64_t kTop = 0x8080808080808080;
    constexpr uint64_t kOnes = 0x0101010101010101;
    // The top bit of each byte of x that is zero, exactly (no borrow runs between bytes).
    auto zeroBytes = [](uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
    ByteClasses64 classes{0, 0};
    for (unsigned word = 0; word < 8; ++word) {
        const uint64_t w = loadLittleEndian64(bytes + 8 * word);
        const uint64_t newline = zeroBytes(w ^ (kOnes * '\n'));
        const uint64_t space = zeroBytes(w ^ (kOnes * ' '));
        // '\t' to '\r' are 9 to 13: a byte below 0x80 that is at least 9 and not at least 14.
        const uint64_t low = w & kLow7;
        const uint64_t controls =
            (low + kOnes * (0x80 - 9)) & ~(low + kOnes * (0x80 - 14)) & ~w & kTop;
        classes.newlines |= gatherTopBits(newline) << (8 * word);
        classes.spaces |= gatherTopBits(space | controls) << (8 * word);
    }
    return classes;
}

// The classes of bytes[0, 64), all readable: with SSE2 where the processor has it (every x86-64),
// else a word at a time.
inline ByteClasses64 byteClasses64(const char *bytes)
{
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    // '\t' to '\r' (9 to 13) moved to -128 to -124, below every other byte.
    const __m128i toLowest = _mm_set1_epi8(static_cast<char>(0x80 - 9));
    const __m128i aboveControls = _mm_set1_epi8(static_cast<char>(-123));
    ByteClasses64 classes{0, 0};
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * part));
        const __m128i controls = _mm_cmplt_epi8(_mm_add_epi8(v, toLowest), aboveControls);
        const __m128i spaces = _mm_or_si128(_mm_cmpeq_epi8(v, space), controls);
        const auto newlines = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)));
        classes.newlines |= uint64_t{newlines} << (16 * part);
        classes.spaces |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(spaces))} << (16 * part);
    }
    return classes;
#else
    return byteClasses64Words(bytes);
#endif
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
