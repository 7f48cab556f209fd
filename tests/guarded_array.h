// SPDX-License-Identifier: BSD-3-Clause
// A caller's array of exactly the length given, between pages that may not be touched: a write
// just past its end or before its start stops the process at once, and the few bytes between the
// front page and the array (which ends where the back page begins) hold marks that intact()
// checks. Writes far away are another matter: the comparison with the reference, which says which
// elements may be written at all, is what catches a wrapped offset landing inside the array.
#ifndef ZR_GUARDED_ARRAY_H
#define ZR_GUARDED_ARRAY_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zrtest {

class GuardedArray {
  public:
    GuardedArray(size_t length, double filler) : length_(length)
    {
        const size_t page = pageSize();
        const size_t bytes = length * sizeof(double);
        dataBytes_ = (bytes + page - 1) / page * page;
        mapped_ = dataBytes_ + 2 * page;
        base_ = static_cast<unsigned char *>(map(mapped_));
        protect(base_, page);
        protect(base_ + page + dataBytes_, page);
        front_ = base_ + page;
        values_ = reinterpret_cast<double *>(front_ + dataBytes_ - bytes);
        memset(front_, kMark, dataBytes_ - bytes);
        for (size_t i = 0; i < length; ++i) values_[i] = filler;
    }
    ~GuardedArray() { unmap(base_, mapped_); }
    GuardedArray(const GuardedArray &) = delete;
    GuardedArray &operator=(const GuardedArray &) = delete;

    double *data() { return values_; }
    const double *data() const { return values_; }
    size_t size() const { return length_; }

    // Whether the bytes between the front page and the array are as they were made.
    bool intact() const
    {
        for (const unsigned char *at = front_;
             at < reinterpret_cast<const unsigned char *>(values_); ++at) {
            if (*at != kMark) return false;
        }
        return true;
    }

  private:
    static constexpr unsigned char kMark = 0xA5;
    size_t length_;
    size_t dataBytes_ = 0;
    size_t mapped_ = 0;
    unsigned char *base_ = nullptr;
    unsigned char *front_ = nullptr;
    double *values_ = nullptr;

#if defined(_WIN32)
    static size_t pageSize()
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        return info.dwPageSize;
    }
    static void *map(size_t bytes)
    {
        void *memory = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (memory == nullptr) std::abort();
        return memory;
    }
    static void protect(void *at, size_t bytes)
    {
        DWORD old;
        if (!VirtualProtect(at, bytes, PAGE_NOACCESS, &old)) std::abort();
    }
    static void unmap(void *at, size_t) { VirtualFree(at, 0, MEM_RELEASE); }
#else
    static size_t pageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }
    static void *map(size_t bytes)
    {
        void *memory =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) std::abort();
        return memory;
    }
    static void protect(void *at, size_t bytes)
    {
        if (mprotect(at, bytes, PROT_NONE) != 0) std::abort();
    }
    static void unmap(void *at, size_t bytes) { munmap(at, bytes); }
#endif
};

}  // namespace zrtest

#endif
