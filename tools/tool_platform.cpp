// SPDX-License-Identifier: BSD-3-Clause
// zrfile's platform part: kinds of file, private temporary files, removal when stopped by a
// signal, standard input's mode.
#include "tool_platform.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zrfile {
namespace {

constexpr int kRemovalSlots = 4;
constexpr size_t kLongestHeldPath = 4096;

// Written before its flag is set and read by the signal handler only while the flag is set; a
// signal fence on each side keeps the compiler from moving the path's bytes past the flag.
struct RemovalSlot {
    char path[kLongestHeldPath];
    volatile sig_atomic_t held;
};
RemovalSlot removalSlots[kRemovalSlots];

#if defined(_WIN32)
const int kStoppingSignals[] = {SIGINT, SIGTERM, SIGBREAK};
void removeInHandler(const char *path) { _unlink(path); }
#else
// Every signal whose default action ends the process, but SIGKILL and SIGSTOP, which cannot be
// caught, and SIGXFSZ, which is ignored instead: a write past the file-size limit then fails, and
// the copy is removed on the error path.
const int kStoppingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
    SIGVTALRM, SIGPROF, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGSEGV, SIGSYS,  SIGTRAP,
#if defined(SIGPOLL)
    SIGPOLL,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
};
void removeInHandler(const char *path) { unlink(path); }  // async-signal-safe
#endif

void removeHeldFilesAndStop(int signalNumber)
{
    for (RemovalSlot &slot : removalSlots) {
        if (slot.held == 0) continue;
        std::atomic_signal_fence(std::memory_order_acquire);
        removeInHandler(slot.path);
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void installRemovalHandlers()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signalNumber : kStoppingSignals) {
        // A signal the caller chose to ignore stays ignored (nohup, a shell's background job).
        if (std::signal(signalNumber, removeHeldFilesAndStop) == SIG_IGN)
            std::signal(signalNumber, SIG_IGN);
    }
#if !defined(_WIN32)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace

FileKind fileKindOf(const char *path)
{
    struct stat status;
    if (stat(path, &status) != 0) return FileKind::absent;
    if (S_ISREG(status.st_mode)) return FileKind::regular;
    if (S_ISDIR(status.st_mode)) return FileKind::directory;
    return FileKind::readOnce;
}

#if defined(_WIN32)
// GetTempFileName makes a new file of a unique name in the user's own temporary folder, whose
// access list keeps other users out; it is then opened for writing by that name.
NewTemporaryFile createPrivateTemporaryFile()
{
    char folder[MAX_PATH + 1];
    char path[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameA(folder, "zrf", 0, path) == 0)
        return {{}, nullptr};
    FILE *stream = fopen(path, "wb");
    if (stream == nullptr) {
        remove(path);
        return {{}, nullptr};
    }
    return {path, stream};
}

void readStandardInputAsBytes() { _setmode(_fileno(stdin), _O_BINARY); }
#else
// mkstemp creates the file itself (O_EXCL), with mode 0600; it is written through the descriptor
// mkstemp opened, never opened again by name.
NewTemporaryFile createPrivateTemporaryFile()
{
    const char *folder = getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/zrfile-XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) return {{}, nullptr};
    FILE *stream = fdopen(descriptor, "wb");
    if (stream == nullptr) {
        close(descriptor);
        unlink(path.c_str());
        return {{}, nullptr};
    }
    return {path, stream};
}

void readStandardInputAsBytes() {}
#endif

int holdForRemoval(const std::string &path)
{
    if (path.size() >= kLongestHeldPath) return -1;
    installRemovalHandlers();
    for (int slot = 0; slot < kRemovalSlots; ++slot) {
        RemovalSlot &held = removalSlots[slot];
        if (held.held != 0) continue;
        memcpy(held.path, path.c_str(), path.size() + 1);
        std::atomic_signal_fence(std::memory_order_release);
        held.held = 1;
        return slot;
    }
    return -1;
}

void releaseFromRemoval(int slot)
{
    if (slot >= 0 && slot < kRemovalSlots) removalSlots[slot].held = 0;
}

}  // namespace zrfile
