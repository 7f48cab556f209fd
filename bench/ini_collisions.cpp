// SPDX-License-Identifier: BSD-3-Clause
// Load times of INI files whose keys are built to collide in the pair table, beside files of the
// same size with random keys (bench/collisions runs it and prints the medians).
//   ini_collisions generate-random FILE KEYS     one section, KEYS keys of 15 random characters
//   ini_collisions generate-prefixed FILE KEYS   the same, each key after a prefix of 16 characters
//   ini_collisions generate-colliding FILE KEYS  one section, KEYS keys of 15 characters whose
//                                                unkeyed pair hash (below) ends in the same 32 bits
//   ini_collisions generate-random-sections FILE SECTIONS
//                                                SECTIONS sections of 15 random characters, each
//                                                with one key
//   ini_collisions generate-colliding-sections FILE SECTIONS
//                                                the same, the names chosen so that the unkeyed
//                                                hash a section index of uthash's default would
//                                                use (below) ends in the same 8 bits
//   ini_collisions load FILE REPEAT              loads it REPEAT times, prints each one's seconds
// Built three times: against the library, and against its objects compiled with every pair hashing
// alike (ini_collisions_same_hash) or every hash ending in the same 32 bits
// (ini_collisions_low_bits), which show what the table's worst cases cost.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZR_INIFile.h"
#include "bench_support.h"
#include "uthash_nonfatal.h"

namespace {

using zrbench::Random;

constexpr const char *kSection = "parameters";
constexpr int kKeyLength = 15;  // one word of eight bytes and a tail of seven

// The pair hash the table had before it took a key: every word of the section's name, then of the
// key, mixed into a state that starts at 0, the tail with its length, then a final avalanche. An
// attacker who knows it can choose keys by inverting it, since every step is a bijection.
constexpr uint64_t kWordMultiplier = 0x9E3779B97F4A7C15u;
constexpr uint64_t kFinalMultiplier = 0xFF51AFD7ED558CCDu;

uint64_t inverseOf(uint64_t odd)
{
    uint64_t inverse = odd;  // Newton's iteration doubles the correct low bits each step
    for (int step = 0; step < 6; ++step) inverse *= 2 - odd * inverse;
    return inverse;
}

uint64_t undoShiftXor(uint64_t value, int shift)
{
    uint64_t result = value;
    for (int done = shift; done < 64; done += shift) result = value ^ (result >> shift);
    return result;
}

uint64_t mixWords(uint64_t hash, const char *text, size_t length)
{
    for (; length >= 8; text += 8, length -= 8) {
        uint64_t word;
        memcpy(&word, text, 8);
        hash = (hash ^ word) * kWordMultiplier;
        hash ^= hash >> 32;
    }
    uint64_t word = 0;
    memcpy(&word, text, length);
    hash = (hash ^ word ^ (static_cast<uint64_t>(length) << 56)) * kWordMultiplier;
    return hash ^ (hash >> 29);
}

uint64_t unkeyedPairHash(const char *section, const char *key)
{
    uint64_t hash = mixWords(mixWords(0, section, strlen(section)), key, strlen(key));
    hash ^= hash >> 33;
    hash *= kFinalMultiplier;
    return hash ^ (hash >> 33);
}

// A byte a key may hold anywhere: no white space, separator, comment or header mark, no NUL.
bool keyByte(unsigned char c)
{
    if (c <= ' ' || c == 0x7F) return false;
    return strchr("=:;#!$[]", c) == nullptr;
}

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-";

// The seven tail characters of key number index: distinct for every index below 64^7.
void writeTail(char *tail, uint64_t index)
{
    for (int c = 0; c < 7; ++c, index /= 64) tail[c] = kAlphabet[index % 64];
}

// Key number index whose hash has the low 32 bits given: the tail is the index's, the hash's
// high bits are drawn, and the first word is solved for; drawn again until its bytes are key
// bytes.
void collidingKey(char *key, uint64_t index, uint32_t lowBits, Random &random)
{
    const uint64_t sectionState = mixWords(0, kSection, strlen(kSection));
    const uint64_t wordInverse = inverseOf(kWordMultiplier);
    const uint64_t finalInverse = inverseOf(kFinalMultiplier);
    writeTail(key + 8, index);
    key[kKeyLength] = '\0';
    uint64_t tail = 0;
    memcpy(&tail, key + 8, 7);
    for (;;) {
        const uint64_t wanted = (random.next() << 32) | lowBits;
        const uint64_t mixed =
            undoShiftXor(undoShiftXor(wanted, 33) * finalInverse, 33);  // before the avalanche
        const uint64_t beforeTail = undoShiftXor(mixed, 29) * wordInverse ^ tail ^ (7ull << 56);
        const uint64_t word = undoShiftXor(beforeTail, 32) * wordInverse ^ sectionState;
        memcpy(key, &word, 8);
        bool valid = true;
        for (int c = 0; c < 8; ++c) valid = valid && keyByte(static_cast<unsigned char>(key[c]));
        if (valid) return;
    }
}

// The hash uthash gives a key by default (Bob Jenkins' lookup2); a table of it
// puts a name in the bucket its low bits choose, so names that share those bits share a chain.
uint32_t unkeyedSectionHash(const char *name)
{
    unsigned hash = 0;
    HASH_JEN(name, strlen(name), hash);
    return hash;
}

// SECTIONS sections of one key each, named by random characters; colliding: only names whose
// unkeyed hash ends in 0x5E are kept.
void generateSections(const char *path, long sections, bool colliding)
{
    FILE *out = zrbench::openForWriting(path);
    Random random;
    char name[kKeyLength + 1];
    for (long index = 0; index < sections;) {
        for (int c = 0; c < kKeyLength; ++c) name[c] = kAlphabet[random.next() % 64];
        name[kKeyLength] = '\0';
        if (colliding && (unkeyedSectionHash(name) & 0xFF) != 0x5E) continue;
        fprintf(out, "[%s]\nkey = %ld\n", name, index % 10);
        ++index;
    }
    fclose(out);
}

enum class Keys { random, prefixed, colliding };

void generate(const char *path, long keys, Keys kind)
{
    FILE *out = zrbench::openForWriting(path);
    fprintf(out, "[%s]\n", kSection);
    Random random;
    char key[kKeyLength + 1];
    for (long index = 0; index < keys; ++index) {
        if (kind == Keys::colliding) {
            collidingKey(key, static_cast<uint64_t>(index), 0x5EED, random);
            if ((unkeyedPairHash(kSection, key) & 0xFFFFFFFFu) != 0x5EED) {
                fprintf(stderr, "the inversion of the hash is wrong\n");
                exit(1);
            }
        } else {
            for (int c = 0; c < kKeyLength; ++c) key[c] = kAlphabet[random.next() % 64];
            key[kKeyLength] = '\0';
        }
        fprintf(out, "%s%s=%ld\n", kind == Keys::prefixed ? "model.parameter." : "", key,
                index % 10);
    }
    fclose(out);
}

int load(const char *path, int repeat)
{
    for (int run = 0; run < repeat; ++run) {
        const double start = zrbench::now();
        void *handle = ZR_createINI(path, 0, 3);
        const double seconds = zrbench::now() - start;
        ZR_destroyINI(handle);
        printf("%.6f\n", seconds);
    }
    return 0;
}

int usage()
{
    fprintf(stderr, "usage: ini_collisions generate-random|generate-prefixed|generate-colliding "
                    "FILE KEYS\n"
                    "       ini_collisions generate-random-sections|generate-colliding-sections "
                    "FILE SECTIONS\n"
                    "       ini_collisions load FILE REPEAT\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) return usage();
    const std::string command = argv[1];
    if (command == "generate-random")
        generate(argv[2], atol(argv[3]), Keys::random);
    else if (command == "generate-prefixed")
        generate(argv[2], atol(argv[3]), Keys::prefixed);
    else if (command == "generate-colliding")
        generate(argv[2], atol(argv[3]), Keys::colliding);
    else if (command == "generate-random-sections")
        generateSections(argv[2], atol(argv[3]), false);
    else if (command == "generate-colliding-sections")
        generateSections(argv[2], atol(argv[3]), true);
    else if (command == "load")
        return load(argv[2], atoi(argv[3]));
    else
        return usage();
    return 0;
}
