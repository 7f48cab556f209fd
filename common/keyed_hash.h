// SPDX-License-Identifier: BSD-3-Clause
// Private header: a hash keyed by a secret drawn per table, for tables whose keys come from files.
//
// A table that hashes text from outside with a fixed function can be filled with keys chosen to
// collide, and then costs quadratic time to fill. SipHash keyed with 128 random bits leaves no
// way to choose such keys without the key; SipHash-1-3 (one round per word, three at the end) is
// the cheap form that hash tables use. SipHash-2-4 shares every step and has published test
// values, against which the tests check the steps.
#ifndef ZR_KEYED_HASH_H
#define ZR_KEYED_HASH_H

#include <cstddef>
#include <cstdint>

#include "platform.h"

namespace zr {

struct HashKey {
    uint64_t low;   // the key's first eight bytes, as a little-endian number
    uint64_t high;  // its last eight
};

// A key from the platform's random source, or when that source fails, hashKeyMixed's. Never fails.
HashKey hashKeyDraw(const void *salt);

// A key mixed from salt's address, addresses of this library's code and of the caller's stack, the
// wall clock, the processor time and a count of the keys so mixed: different for every table and
// run, though not secret from whoever can watch the process.
HashKey hashKeyMixed(const void *salt);

// SipHash with compressionRounds rounds per eight bytes and finalRounds at the end, fed in pieces:
// the result of start, add(a), add(b), end is the hash of a followed by b.
template <int compressionRounds, int finalRounds> struct SipHash {
    uint64_t v0, v1, v2, v3;
    uint64_t pending;  // the bytes added since the last whole word, the first in the lowest byte;
                       // 0 when none is
    uint64_t length;   // bytes added so far

    static SipHash start(HashKey key)
    {
        return {key.low ^ 0x736F6D6570736575u,
                key.high ^ 0x646F72616E646F6Du,
                key.low ^ 0x6C7967656E657261u,
                key.high ^ 0x7465646279746573u,
                0,
                0};
    }

    void add(const char *bytes, size_t count)
    {
        const size_t filled = length % 8;
        length += count;
        if (filled != 0) {
            const size_t taken = count < 8 - filled ? count : 8 - filled;
            pending |= partialWord(bytes, taken) << (8 * filled);
            if (filled + taken < 8) return;
            mixWord(pending);
            bytes += taken;
            count -= taken;
        }
        for (; count >= 8; bytes += 8, count -= 8) mixWord(loadLittleEndian64(bytes));
        pending = partialWord(bytes, count);
    }

    uint64_t end()
    {
        mixWord(pending | (length << 56));
        v2 ^= 0xFF;
        for (int round = 0; round < finalRounds; ++round) sipRound();
        return v0 ^ v1 ^ v2 ^ v3;
    }

  private:
    // The count (below 8) bytes at bytes as a little-endian number, read one by one and none past
    // the last: a hashed name often ends a few bytes before a page that is not mapped.
    static uint64_t partialWord(const char *bytes, size_t count)
    {
        const auto *at = reinterpret_cast<const unsigned char *>(bytes);
        uint64_t word = 0;
        switch (count) {
        case 7: word |= uint64_t{at[6]} << 48; [[fallthrough]];
        case 6: word |= uint64_t{at[5]} << 40; [[fallthrough]];
        case 5: word |= uint64_t{at[4]} << 32; [[fallthrough]];
        case 4: word |= uint64_t{at[3]} << 24; [[fallthrough]];
        case 3: word |= uint64_t{at[2]} << 16; [[fallthrough]];
        case 2: word |= uint64_t{at[1]} << 8; [[fallthrough]];
        case 1: word |= uint64_t{at[0]}; [[fallthrough]];
        default: return word;
        }
    }

    static uint64_t rotate(uint64_t value, int bits)
    {
        return (value << bits) | (value >> (64 - bits));
    }

    void sipRound()
    {
        v0 += v1;
        v1 = rotate(v1, 13) ^ v0;
        v0 = rotate(v0, 32);
        v2 += v3;
        v3 = rotate(v3, 16) ^ v2;
        v0 += v3;
        v3 = rotate(v3, 21) ^ v0;
        v2 += v1;
        v1 = rotate(v1, 17) ^ v2;
        v2 = rotate(v2, 32);
    }

    void mixWord(uint64_t word)
    {
        v3 ^= word;
        for (int round = 0; round < compressionRounds; ++round) sipRound();
        v0 ^= word;
    }
};

using KeyedHash = SipHash<1, 3>;

// The keyed hash of count bytes.
inline uint64_t keyedHashOf(HashKey key, const char *bytes, size_t count)
{
    KeyedHash hash = KeyedHash::start(key);
    hash.add(bytes, count);
    return hash.end();
}

}  // namespace zr

#endif
