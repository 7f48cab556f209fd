// SPDX-License-Identifier: BSD-3-Clause
// The block line reader: line ends across block boundaries, NUL bytes, the growing line buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "csv_line_reader.h"
#include "temp_files.h"

namespace {

struct ReadOutcome {
    std::vector<std::string> lines;
    size_t bufferSize;         // size of the line buffer after the last line
    zr::CsvReadStatus status;  // how reading ended
};

// Reads every line of content with the given block size, in runs where the reader offers them.
ReadOutcome readAll(const std::string &content, size_t blockSize, size_t maximumLength = SIZE_MAX)
{
    // A file of our own rather than tmpfile(), which on Windows makes its file in the root of the
    // drive, where parallel test processes may be refused or collide.
    const zrtest::TempFolder folder;
    FILE *stream = fopen(folder.write("lines.csv", content).c_str(), "rb");
    if (stream == nullptr) throw std::runtime_error("cannot open the written lines");
    zr::CsvLineReader reader;
    if (!zr::csvLineReaderOpen(&reader, stream, blockSize, maximumLength))
        throw std::runtime_error("no memory");
    ReadOutcome outcome;
    zr::CsvLineView line{};
    for (int round = 0;; ++round) {
        if (round % 2 == 0 && zr::csvLineReaderTakeLines(&reader, &line)) {
            std::string run(line.text, line.length);
            EXPECT_EQ('\n', run.back());
            for (size_t at = 0; at < run.size();) {
                const size_t newline = run.find('\n', at);
                outcome.lines.push_back(run.substr(at, newline - at));
                at = newline + 1;
            }
            continue;
        }
        outcome.status = zr::csvLineReaderNext(&reader, &line);
        if (outcome.status != zr::CsvReadStatus::line) break;
        outcome.lines.emplace_back(line.text, line.length);
    }
    if (outcome.status == zr::CsvReadStatus::endOfInput) {
        // Once ended, the reader stays ended.
        EXPECT_EQ(zr::CsvReadStatus::endOfInput, zr::csvLineReaderNext(&reader, &line));
    }
    outcome.bufferSize = reader.bufferSize;
    zr::csvLineReaderClose(&reader);
    fclose(stream);
    return outcome;
}

using Lines = std::vector<std::string>;

TEST(CsvLineReader, SplitsAtEveryNewlineWhateverTheBlockSize)
{
    const std::string nul(1, '\0');
    using Status = zr::CsvReadStatus;
    const struct {
        std::string content;
        Lines lines;
        Status status;
    } cases[] = {
        {"", {}, Status::endOfInput},
        {"\n", {""}, Status::endOfInput},
        {"\n\n", {"", ""}, Status::endOfInput},
        {"a", {"a"}, Status::endOfInput},
        {"a\n", {"a"}, Status::endOfInput},
        {"a\nbc\n\ndef", {"a", "bc", "", "def"}, Status::endOfInput},
        {"a\r\nb\r\n", {"a\r", "b\r"}, Status::endOfInput},
        {std::string(200, 'q') + "\nr", {std::string(200, 'q'), "r"}, Status::endOfInput},
        // A line that holds a NUL byte is never handed out, nor anything after it.
        {"x" + nul + "y\nz\n", {}, Status::nulByte},
        {nul + "\n" + nul, {}, Status::nulByte},
        {"a\nb\n" + std::string(300, 'c') + nul + "\nd\n", {"a", "b"}, Status::nulByte},
        {"a\nb" + nul, {"a"}, Status::nulByte},
    };
    for (const size_t blockSize :
         {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, zr::kCsvReadBlockSize}) {
        for (const auto &c : cases) {
            SCOPED_TRACE("block size " + std::to_string(blockSize) + ", content of " +
                         std::to_string(c.content.size()) + " bytes");
            const ReadOutcome outcome = readAll(c.content, blockSize);
            EXPECT_EQ(c.lines, outcome.lines);
            EXPECT_EQ(c.status, outcome.status);
        }
    }
}

// A stream without line ends (a device, a pipe) stops at the longest line allowed, whether the
// line lies in one block or is gathered from many.
TEST(CsvLineReader, StopsAtALineLongerThanTheLimit)
{
    for (const size_t blockSize : {size_t{1}, size_t{3}, size_t{64}, zr::kCsvReadBlockSize}) {
        SCOPED_TRACE("block size " + std::to_string(blockSize));
        const ReadOutcome outcome = readAll("abcd\nefgh\nijklm\nnop\n", blockSize, 4);
        EXPECT_EQ((Lines{"abcd", "efgh"}), outcome.lines);
        EXPECT_EQ(zr::CsvReadStatus::tooLong, outcome.status);
        EXPECT_EQ(zr::CsvReadStatus::tooLong,
                  readAll(std::string(1000, 'x'), blockSize, 10).status);
    }
}

TEST(CsvLineReader, LineBufferDoublesFrom64AndStaysLarge)
{
    // Lines that fit in one block never touch the line buffer.
    EXPECT_EQ(64u, readAll(std::string(1000, 'a') + "\n", 4096).bufferSize);
    // A 1000-byte line gathered from 100-byte blocks needs 1024 bytes; a short line after it
    // leaves the buffer as it is.
    const ReadOutcome outcome = readAll(std::string(1000, 'a') + "\nb\n", 100);
    EXPECT_EQ(1024u, outcome.bufferSize);
    EXPECT_EQ((Lines{std::string(1000, 'a'), "b"}), outcome.lines);
}

}  // namespace

// fopencookie, which makes a stream that fails on demand, is glibc's.
#if defined(__GLIBC__)
namespace {

// A stream that delivers its text, then fails: an I/O error in the middle of a file.
struct FailingSource {
    std::string text;
    size_t position;
};

ssize_t readThenFail(void *cookie, char *buffer, size_t size)
{
    auto *source = static_cast<FailingSource *>(cookie);
    if (source->position == source->text.size()) return -1;
    const size_t count = std::min(size, source->text.size() - source->position);
    source->text.copy(buffer, count, source->position);
    source->position += count;
    return static_cast<ssize_t>(count);
}

TEST(CsvLineReader, ReportsAReadErrorInsteadOfEndingTheInput)
{
    FailingSource source{"1,2\n3,4\n5,", 0};
    cookie_io_functions_t functions{readThenFail, nullptr, nullptr, nullptr};
    FILE *stream = fopencookie(&source, "r", functions);
    ASSERT_NE(nullptr, stream);
    zr::CsvLineReader reader;
    ASSERT_TRUE(zr::csvLineReaderOpen(&reader, stream, 4, SIZE_MAX));
    zr::CsvLineView line{};
    Lines lines;
    zr::CsvReadStatus status;
    while ((status = zr::csvLineReaderNext(&reader, &line)) == zr::CsvReadStatus::line) {
        lines.emplace_back(line.text, line.length);
    }
    EXPECT_EQ(zr::CsvReadStatus::readError, status) << "the cut line '5,' is not handed out";
    EXPECT_EQ((Lines{"1,2", "3,4"}), lines);
    zr::csvLineReaderClose(&reader);
    fclose(stream);
}

}  // namespace
#endif
