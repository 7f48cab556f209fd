// SPDX-License-Identifier: BSD-3-Clause
// The platform layer: locks, threads, the random source, error texts, relative file names and the
// current folder, and the "C" numeric locale integer conversion for Windows and POSIX.
// The C library of Windows declares rand_s only when this comes before its headers.
#define _CRT_RAND_S
#include "platform.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/random.h>
#endif
#if defined(_WIN32)
#include <direct.h>
#endif

namespace zr {

#if defined(_WIN32)

void lockCreate(Lock *lock) { InitializeCriticalSection(lock); }
void lockTake(Lock *lock) { EnterCriticalSection(lock); }
void lockRelease(Lock *lock) { LeaveCriticalSection(lock); }

static DWORD WINAPI runThread(void *record)
{
    auto *thread = static_cast<Thread *>(record);
    thread->run(thread->context);
    return 0;
}

bool threadStart(Thread *thread)
{
    thread->id = CreateThread(nullptr, kThreadStackBytes, runThread, thread,
                              STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    return thread->id != nullptr;
}

void gateCreate(Gate *gate)
{
    InitializeSRWLock(&gate->lock);
    InitializeConditionVariable(&gate->opened);
    gate->open = false;
}

void gateOpen(Gate *gate)
{
    AcquireSRWLockExclusive(&gate->lock);
    gate->open = true;
    ReleaseSRWLockExclusive(&gate->lock);
    WakeAllConditionVariable(&gate->opened);
}

void gateWait(Gate *gate)
{
    AcquireSRWLockExclusive(&gate->lock);
    while (!gate->open) SleepConditionVariableSRW(&gate->opened, &gate->lock, INFINITE, 0);
    ReleaseSRWLockExclusive(&gate->lock);
}

// Slim locks and condition variables hold no resources.
void gateDestroy(Gate *) {}

void threadJoin(Thread *thread)
{
    WaitForSingleObject(thread->id, INFINITE);
    CloseHandle(thread->id);
}

unsigned threadProcessorCount()
{
    const DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

size_t fileReadAt(FILE *, char *, size_t, uint64_t) { return SIZE_MAX; }

void memoryPreferLargePages(void *, size_t) {}

void memoryPrepareForWriting(void *, size_t) {}

// rand_s asks the system's generator (RtlGenRandom) for four bytes a call.
bool randomFill(void *buffer, size_t size)
{
    auto *bytes = static_cast<unsigned char *>(buffer);
    for (size_t at = 0; at < size; at += 4) {
        unsigned int value = 0;
        if (rand_s(&value) != 0) return false;
        memcpy(bytes + at, &value, size - at < 4 ? size - at : 4);
    }
    return true;
}

void errorText(int code, char *text, size_t size)
{
    if (strerror_s(text, size, code) != 0) formatText(text, size, "Unknown error %d", code);
}

bool fileNameIsRelative(const char *name)
{
    if (name[0] == '/' || name[0] == '\\') return false;
    return !(name[0] != '\0' && name[1] == ':');
}

bool currentFolder(char *buffer, size_t size)
{
    if (size <= INT_MAX && _getcwd(buffer, static_cast<int>(size)) != nullptr) return true;
    buffer[0] = '\0';
    return false;
}

NumericLocale numericLocaleCreate() { return _create_locale(LC_NUMERIC, "C"); }
void numericLocaleFree(NumericLocale locale)
{
    if (!numericLocaleIsNone(locale)) _free_locale(locale);
}

static long long strtolWide(const char *text, char **end, NumericLocale locale)
{
    return _strtoi64_l(text, end, 10, locale);
}

#else

void lockCreate(Lock *lock) { pthread_mutex_init(lock, nullptr); }
void lockTake(Lock *lock) { pthread_mutex_lock(lock); }
void lockRelease(Lock *lock) { pthread_mutex_unlock(lock); }

static void *runThread(void *record)
{
    auto *thread = static_cast<Thread *>(record);
    thread->run(thread->context);
    return nullptr;
}

bool threadStart(Thread *thread)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    // A size the system refuses (below its minimum) leaves its default.
    pthread_attr_setstacksize(&attributes, kThreadStackBytes);
    const bool started = pthread_create(&thread->id, &attributes, runThread, thread) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

void gateCreate(Gate *gate)
{
    *gate = Gate{PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, false};
}

void gateOpen(Gate *gate)
{
    pthread_mutex_lock(&gate->lock);
    gate->open = true;
    pthread_cond_broadcast(&gate->opened);
    pthread_mutex_unlock(&gate->lock);
}

void gateWait(Gate *gate)
{
    pthread_mutex_lock(&gate->lock);
    while (!gate->open) pthread_cond_wait(&gate->opened, &gate->lock);
    pthread_mutex_unlock(&gate->lock);
}

void gateDestroy(Gate *gate)
{
    pthread_cond_destroy(&gate->opened);
    pthread_mutex_destroy(&gate->lock);
}

void threadJoin(Thread *thread) { pthread_join(thread->id, nullptr); }

unsigned threadProcessorCount()
{
#if defined(CPU_COUNT)
    // The processors this process may run on, which a container or taskset may limit.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

// The advice each of the functions below gives, or -1 where the system has none such.
#if defined(MADV_HUGEPAGE)
constexpr int kLargePagesAdvice = MADV_HUGEPAGE;
#else
constexpr int kLargePagesAdvice = -1;
#endif
// An older kernel refuses this one (EINVAL), and the pages then fault as they are written.
#if defined(MADV_POPULATE_WRITE)
constexpr int kPrepareForWritingAdvice = MADV_POPULATE_WRITE;
#else
constexpr int kPrepareForWritingAdvice = -1;
#endif

// Advises the pages that lie entirely inside [block, block + size): madvise wants whole pages.
static void adviseWholePages(void *block, size_t size, int advice)
{
    if (advice < 0) return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void *>(begin), end - begin, advice);
}

void memoryPreferLargePages(void *block, size_t size)
{
    adviseWholePages(block, size, kLargePagesAdvice);
}

void memoryPrepareForWriting(void *block, size_t size)
{
    adviseWholePages(block, size, kPrepareForWritingAdvice);
}

// Reads size bytes of the device, which never blocks; through a descriptor rather than a stream,
// so that nothing is allocated.
static bool readUrandom(unsigned char *bytes, size_t size)
{
    const int descriptor = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    size_t got = 0;
    while (got < size) {
        const ssize_t read = ::read(descriptor, bytes + got, size - got);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<size_t>(read);
    }
    close(descriptor);
    return got == size;
}

bool randomFill(void *buffer, size_t size)
{
    auto *bytes = static_cast<unsigned char *>(buffer);
#if defined(__linux__)
    // GRND_NONBLOCK: a pool not yet initialised (early in a boot) sends us to the device, which
    // does not wait for it, rather than holding up a create.
    size_t got = 0;
    while (got < size) {
        const ssize_t read = getrandom(bytes + got, size - got, GRND_NONBLOCK);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<size_t>(read);
    }
    if (got == size) return true;
#endif
    return readUrandom(bytes, size);
}

// strerror_r comes in two forms: POSIX's returns 0 and fills the buffer, GNU's returns the text,
// which may lie elsewhere. Overloads on the result take either.
[[maybe_unused]] static const char *errorTextOf(int status, const char *buffer)
{
    return status == 0 ? buffer : nullptr;
}
[[maybe_unused]] static const char *errorTextOf(const char *found, const char *) { return found; }

void errorText(int code, char *text, size_t size)
{
    text[0] = '\0';
    const char *found = errorTextOf(strerror_r(code, text, size), text);
    if (found == nullptr || found[0] == '\0')
        formatText(text, size, "Unknown error %d", code);
    else if (found != text)
        formatText(text, size, "%s", found);
}

bool fileNameIsRelative(const char *name) { return name[0] != '/'; }

bool currentFolder(char *buffer, size_t size)
{
    if (getcwd(buffer, size) != nullptr) return true;
    buffer[0] = '\0';
    return false;
}

size_t fileReadAt(FILE *stream, char *buffer, size_t size, uint64_t offset)
{
    const int descriptor = fileno(stream);
    size_t got = 0;
    while (got < size) {
        const ssize_t read =
            pread(descriptor, buffer + got, size - got, static_cast<off_t>(offset + got));
        if (read <= 0) break;
        got += static_cast<size_t>(read);
    }
    return got;
}

NumericLocale numericLocaleCreate()
{
    return newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
}
void numericLocaleFree(NumericLocale locale)
{
    if (!numericLocaleIsNone(locale)) freelocale(locale);
}

static long long strtolWide(const char *text, char **end, NumericLocale locale)
{
    return strtoll_l(text, end, 10, locale);
}

#endif

bool numericLocaleIsNone(NumericLocale locale) { return locale == NumericLocale{}; }

int numericLocaleStrtol32(const char *text, char **end, NumericLocale locale)
{
    const long long value = strtolWide(text, end, locale);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int formatText(char *text, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(text, size, format, arguments);
    va_end(arguments);
    return length;
}

}  // namespace zr
