// SPDX-License-Identifier: BSD-3-Clause
// Drawing the key of a keyed hash.
#include "keyed_hash.h"

#include <atomic>
#include <ctime>

namespace zr {

namespace {

// Counts the keys mixed in this process, so that two tables made at once differ.
std::atomic<uint64_t> keysMixed{0};

uint64_t addressOf(const void *pointer)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace

// What differs between tables and runs without a random source, mixed through the hash with two
// fixed keys: the salt's address, the code's and the stack's (both moved by address space layout
// randomisation), the clocks and the count.
HashKey hashKeyMixed(const void *salt)
{
    const int onTheStack = 0;
    const uint64_t material[] = {
        addressOf(salt),
        addressOf(&onTheStack),
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&hashKeyDraw)),
        static_cast<uint64_t>(time(nullptr)),
        static_cast<uint64_t>(clock()),
        keysMixed.fetch_add(1, std::memory_order_relaxed),
    };
    const char *bytes = reinterpret_cast<const char *>(material);
    return {keyedHashOf(HashKey{0x243F6A8885A308D3u, 0x13198A2E03707344u}, bytes, sizeof material),
            keyedHashOf(HashKey{0xA4093822299F31D0u, 0x082EFA98EC4E6C89u}, bytes, sizeof material)};
}

HashKey hashKeyDraw(const void *salt)
{
    HashKey key{};
    if (randomFill(&key, sizeof key)) return key;
    return hashKeyMixed(salt);
}

}  // namespace zr
