// SPDX-License-Identifier: BSD-3-Clause
// The INI line reader: reading in blocks gives exactly what reading through fgets gives (the
// reader's rules written out over fgets below), whatever the block size, the buffer sizes asked
// for, the NUL bytes and the line limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "ini_file_reader.h"
#include "temp_files.h"
#include "test_random.h"

namespace {

struct ReadStep {
    bool delivered;    // a text came back
    std::string text;  // what the buffer held up to its NUL
};

struct ReadOutcome {
    std::vector<ReadStep> steps;
    int error;  // iniFileReaderError at the end
    bool operator==(const ReadOutcome &other) const
    {
        if (error != other.error || steps.size() != other.steps.size()) return false;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].delivered != other.steps[i].delivered ||
                steps[i].text != other.steps[i].text) {
                return false;
            }
        }
        return true;
    }
};

// The reader's rules written out over fgets, slowly: lines counted as they start, none read past
// the limit (where more input follows, reading stops there), and a read that stored a NUL byte
// stops at its line. The error is where reading stopped, else the line of a failed stream.
struct FgetsReader {
    FILE *stream;
    int lineLimit;
    int line = 0;
    bool lineStarted = false;
    int stoppedAt = 0;

    char *readLine(char *buffer, int size)
    {
        if (stoppedAt != 0 || size < 1) return nullptr;
        if (!lineStarted) {
            if (line == lineLimit) {
                if (getc(stream) != EOF) stoppedAt = lineLimit;
                return nullptr;
            }
            ++line;
        }
        // fgets leaves the buffer as it was at the end of input, where the caller's string may
        // have its NUL: it is put back. Filled with newlines first, the buffer's last NUL is the
        // one fgets wrote after what it stored.
        const char held = buffer[0];
        memset(buffer, '\n', static_cast<size_t>(size));
        if (fgets(buffer, size, stream) == nullptr) {
            buffer[0] = held;
            return nullptr;
        }
        size_t stored = static_cast<size_t>(size);
        while (stored > 0 && buffer[stored - 1] != '\0') --stored;
        stored = stored > 0 ? stored - 1 : 0;
        if (memchr(buffer, '\0', stored) != nullptr) {
            stoppedAt = line;
            return nullptr;
        }
        lineStarted = stored == 0 || buffer[stored - 1] != '\n';
        return buffer;
    }
    int error() const { return stoppedAt != 0 ? stoppedAt : (ferror(stream) ? line : 0); }
};

// Reads path with buffers of the sizes given in turn (repeated), as the parser would: until a
// read gives none. (A buffer of one byte holds no text, so it never ends the input.) blockSize 0
// reads through the twin over fgets.
ReadOutcome readAll(const std::string &path, size_t blockSize, const std::vector<int> &sizes,
                    int lineLimit)
{
    FILE *stream = fopen(path.c_str(), "r");
    if (stream == nullptr) throw std::runtime_error("cannot open " + path);
    zr::IniFileReader reader{};
    FgetsReader twin{stream, lineLimit};
    if (blockSize > 0) {
        reader = zr::iniFileReaderFor(stream, lineLimit, blockSize);
        EXPECT_NE(nullptr, reader.block);
    }
    ReadOutcome outcome{};
    std::vector<char> buffer;
    for (size_t i = 0;; ++i) {
        const int size = sizes[i % sizes.size()];
        buffer.assign(static_cast<size_t>(size) + 1, 'x');
        buffer[0] = '\0';  // the parser's buffer may end a string of its own there
        const char *text = blockSize > 0 ? zr::iniFileReaderReadLine(buffer.data(), size, &reader)
                                         : twin.readLine(buffer.data(), size);
        outcome.steps.push_back({text != nullptr, text != nullptr ? text : buffer.data()});
        if (text == nullptr) break;
    }
    outcome.error = blockSize > 0 ? zr::iniFileReaderError(reader) : twin.error();
    if (blockSize > 0) zr::iniFileReaderClose(&reader);
    fclose(stream);
    return outcome;
}

TEST(IniFileReader, BlocksReadAsFgetsReadsWhateverTheSizes)
{
    const zrtest::TempFolder folder;
    zrtest::TestRandom random(15);
    const char alphabet[] = {'a', 'k', '=', ' ', '\t', '\n', '\n', '\r', ';', '[', ']', '\0'};
    for (int file = 0; file < 400; ++file) {
        std::string content;
        const uint64_t lines = random.below(30);
        for (uint64_t line = 0; line < lines; ++line) {
            // Mostly short lines, some past every buffer size; NULs only now and then.
            const uint64_t length = random.below(8) == 0 ? random.below(1200) : random.below(40);
            for (uint64_t c = 0; c < length; ++c) {
                const uint64_t pick = random.below(sizeof alphabet);
                content += alphabet[pick] == '\0' && random.below(20) != 0 ? 'v' : alphabet[pick];
            }
            if (line + 1 < lines || random.below(2) == 0) content += '\n';
        }
        const std::string path = folder.write("reader.ini", content);
        std::vector<int> sizes;
        for (uint64_t n = 1 + random.below(4); n > 0; --n) {
            const int choices[] = {128, 256, 512, 2, 3, 7, 2 + static_cast<int>(random.below(600))};
            sizes.push_back(choices[random.below(sizeof choices / sizeof choices[0])]);
        }
        const int lineLimit = random.below(4) == 0 ? 1 + static_cast<int>(random.below(lines + 2))
                                                   : zr::kIniLineLimit;
        const ReadOutcome expected = readAll(path, 0, sizes, lineLimit);
        // kIniSmallestReadBlock: what the reader falls back to where memory is short.
        for (size_t blockSize : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64},
                                 zr::kIniSmallestReadBlock, size_t{4096}, zr::kIniReadBlockSize}) {
            const ReadOutcome blocks = readAll(path, blockSize, sizes, lineLimit);
            ASSERT_TRUE(expected == blocks)
                << "file " << file << " block size " << blockSize << ": " << blocks.steps.size()
                << " reads against " << expected.steps.size() << ", error " << blocks.error
                << " against " << expected.error;
        }
    }
}

// Where the block cannot be had the reader takes the smallest one; where not even that, it reads
// nothing (and a file parsed through it is kIniNoLineBuffer, the parser's own error).
TEST(IniFileReader, FallsBackToTheSmallestBlockAndWithoutThatReadsNothing)
{
    if (!zrtest::allocationTrackingWorks()) GTEST_SKIP() << "the allocator is replaced by a tool";
    const zrtest::TempFolder folder;
    FILE *stream = fopen(folder.write("small.ini", "k=1\n").c_str(), "r");
    ASSERT_NE(nullptr, stream);
    zrtest::armAllocations(1);
    zr::IniFileReader reader = zr::iniFileReaderFor(stream, zr::kIniLineLimit);
    EXPECT_TRUE(zrtest::disarmAllocations().failed);
    EXPECT_NE(nullptr, reader.block);
    EXPECT_EQ(zr::kIniSmallestReadBlock, reader.blockSize);
    char buffer[16];
    EXPECT_STREQ("k=1\n", zr::iniFileReaderReadLine(buffer, sizeof buffer, &reader));
    zr::iniFileReaderClose(&reader);

    rewind(stream);
    zrtest::armAllocations(1);
    reader = zr::iniFileReaderFor(stream, zr::kIniLineLimit, zr::kIniSmallestReadBlock);
    EXPECT_TRUE(zrtest::disarmAllocations().failed);
    EXPECT_EQ(nullptr, reader.block);
    EXPECT_EQ(nullptr, zr::iniFileReaderReadLine(buffer, sizeof buffer, &reader));
    zr::iniFileReaderClose(&reader);
    fclose(stream);
}

}  // namespace
