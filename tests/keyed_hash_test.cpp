// SPDX-License-Identifier: BSD-3-Clause
// The keyed hash: SipHash's published values, a literal byte-by-byte SipHash against the one fed in
// pieces, and the random source its keys come from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "keyed_hash.h"
#include "platform.h"
#include "test_random.h"

namespace {

// SipHash as its definition reads: the message and its length byte packed into words, a round
// written out step by step. Slow on purpose.
uint64_t literalSipHash(int compressionRounds, int finalRounds, zr::HashKey key,
                        const std::string &message)
{
    // The low half of the key goes into words 0 and 2, the high half into 1 and 3.
    uint64_t v[4] = {key.low ^ 0x736F6D6570736575u, key.high ^ 0x646F72616E646F6Du,
                     key.low ^ 0x6C7967656E657261u, key.high ^ 0x7465646279746573u};
    // b must stay between 1 and 63, since a shift by 64 is undefined. The rounds use 13, 16, 17,
    // 21 and 32.
    const auto rotl = [](uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
    // Works on v by reference. Later steps read what earlier ones wrote, so their order is part of
    // the result.
    const auto round = [&] {
        v[0] += v[1];
        v[1] = rotl(v[1], 13);
        v[1] ^= v[0];
        v[0] = rotl(v[0], 32);
        v[2] += v[3];
        v[3] = rotl(v[3], 16);
        v[3] ^= v[2];
        v[0] += v[3];
        v[3] = rotl(v[3], 21);
        v[3] ^= v[0];
        v[2] += v[1];
        v[1] = rotl(v[1], 17);
        v[1] ^= v[2];
        v[2] = rotl(v[2], 32);
    };
    // Zeros fill up to one byte short of a full word, leaving room for the length. A 15-byte
    // message needs none, a 16-byte one gets seven, and an empty one becomes a single word.
    std::string padded = message;
    while (padded.size() % 8 != 7) padded += '\0';
    // The length is kept modulo 256, so 300 bytes give 44.
    padded += static_cast<char>(message.size() & 0xFF);
    for (size_t word = 0; word < padded.size(); word += 8) {
        uint64_t m = 0;
        // Going from byte 7 down puts the first byte lowest on any machine. The unsigned cast
        // keeps bytes above 0x7F from spreading sign bits over the word.
        for (int byte = 7; byte >= 0; --byte)
            m = (m << 8) | static_cast<unsigned char>(padded[word + static_cast<size_t>(byte)]);
        v[3] ^= m;
        for (int r = 0; r < compressionRounds; ++r) round();
        v[0] ^= m;
    }
    v[2] ^= 0xFF;
    for (int r = 0; r < finalRounds; ++r) round();
    return v[0] ^ v[1] ^ v[2] ^ v[3];
}

// Feeds message to hash in pieces cut at random places, empty pieces included.
template <typename Hash>
uint64_t inPieces(zr::HashKey key, const std::string &message, zrtest::TestRandom &random)
{
    Hash hash = Hash::start(key);
    size_t at = 0;
    while (at < message.size()) {
        // Pieces shorter and longer than the 8-byte word make the hash carry partial words from
        // one add to the next.
        const size_t piece = static_cast<size_t>(random.below(12));
        const size_t count = piece < message.size() - at ? piece : message.size() - at;
        hash.add(message.data() + at, count);
        at += count;
    }
    // An empty add at the very end must change nothing. For an empty message it is the only add.
    hash.add(message.data() + at, 0);
    return hash.end();
}

std::string bytesUpTo(size_t length)
{
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// The SipHash paper's key 00 01 ... 0f.
constexpr zr::HashKey kPaperKey{0x0706050403020100u, 0x0F0E0D0C0B0A0908u};

TEST(KeyedHash, SipHash24GivesThePublishedValues)
{
    struct Case {
        size_t length;  // of the message 00 01 02 ...
        uint64_t hash;
    };
    // The lengths cover no data at all, a padded word, and 15 bytes, which fill two words exactly
    // with the length byte.
    for (const Case &c : {Case{0, 0x726FDB47DD0E0E31u}, Case{1, 0x74F839C593DC67FDu},
                          Case{15, 0xA129CA6149BE45E5u}}) {
        const std::string message = bytesUpTo(c.length);
        zr::SipHash<2, 4> hash = zr::SipHash<2, 4>::start(kPaperKey);
        hash.add(message.data(), message.size());
        EXPECT_EQ(c.hash, hash.end()) << c.length << " bytes";
        // Checking the literal version here too is what lets the next test use it as its
        // reference.
        EXPECT_EQ(c.hash, literalSipHash(2, 4, kPaperKey, message)) << c.length << " bytes";
    }
}

TEST(KeyedHash, PiecesHashAsTheLiteralDefinitionOfTheWholeMessage)
{
    // The fixed seed repeats the same trials on every run.
    zrtest::TestRandom random(77);
    for (int trial = 0; trial < 3000; ++trial) {
        const zr::HashKey key{random.next(), random.next()};
        std::string message;
        // Most messages stay below 40 bytes, near the word boundaries. A few reach up to 599, past
        // 255 where the length byte wraps.
        const uint64_t length = random.below(300) < 290 ? random.below(40) : random.below(600);
        for (uint64_t i = 0; i < length; ++i) message += static_cast<char>(random.next());
        // One compression round and three final ones are what KeyedHash must match, while
        // SipHash<2, 4> is checked separately below.
        const uint64_t expected = literalSipHash(1, 3, key, message);
        EXPECT_EQ(expected, zr::keyedHashOf(key, message.data(), message.size())) << length;
        EXPECT_EQ(expected, inPieces<zr::KeyedHash>(key, message, random)) << length;
        EXPECT_EQ(literalSipHash(2, 4, key, message),
                  (inPieces<zr::SipHash<2, 4>>(key, message, random)));
    }
}

TEST(KeyedHash, KeysDifferFromDrawToDraw)
{
    unsigned char first[16] = {}, second[16] = {};
    // The comparisons below mean nothing on unfilled buffers, so a failure ends the test.
    ASSERT_TRUE(zr::randomFill(first, sizeof first)) << "this machine has a random source";
    ASSERT_TRUE(zr::randomFill(second, sizeof second));
    EXPECT_NE(0, memcmp(first, second, sizeof first));
    EXPECT_NE(std::string(16, '\0'), std::string(reinterpret_cast<char *>(first), 16));
    int salt = 0;
    // Both draws pass the same address, so the difference between them cannot come from the salt.
    const zr::HashKey a = zr::hashKeyDraw(&salt), b = zr::hashKeyDraw(&salt);
    EXPECT_FALSE(a.low == b.low && a.high == b.high);
    // Without a random source: one table after another, and two tables at once, differ.
    int other = 0;
    const zr::HashKey c = zr::hashKeyMixed(&salt), d = zr::hashKeyMixed(&salt),
                      e = zr::hashKeyMixed(&other);
    EXPECT_FALSE(c.low == d.low && c.high == d.high);
    EXPECT_FALSE(c.low == e.low && c.high == e.high);
}

}  // namespace
