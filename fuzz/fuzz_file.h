// SPDX-License-Identifier: BSD-3-Clause
// The fuzz input as a file that the libraries can open by name: an in-memory file, rewritten for
// each input.
#ifndef ZR_FUZZ_FILE_H
#define ZR_FUZZ_FILE_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace zrfuzz {

// The path of an in-memory file holding exactly size bytes of data; valid until the next call.
inline const char *asFile(const void *data, size_t size)
{
    static int descriptor = -1;
    static char path[64];
    if (descriptor < 0) {
        descriptor = memfd_create("zr-fuzz-input", 0);
        if (descriptor < 0) std::abort();
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    }
    if (ftruncate(descriptor, 0) != 0) std::abort();
    if (size > 0 && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    return path;
}

}  // namespace zrfuzz

#endif
