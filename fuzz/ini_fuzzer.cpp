// SPDX-License-Identifier: BSD-3-Clause
// Fuzz target: an INI file and queries drawn from the input. The first byte chooses the severity
// and strictness, the bytes up to the first NUL are the file, and each line after it is a query,
// "section<TAB>key" (a line without tab asks the default section). With the first byte's top bit
// set the whole rest is the file, NUL bytes included, under a limit of 40 lines: then a NUL byte
// or a 41st line must stop the load with the error of a line no later than theirs.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_INIFile.h"
#include "fuzz_file.h"
#include "fuzz_target.h"
#include "ini_file_reader.h"
#include "ini_lifecycle.h"
#include "longjmp_host.h"

namespace {

struct Query {
    void *handle;
    const char *key;
    const char *section;
    int strict;
};

struct Create {
    const char *path;
    int severity;
    void *handle;
    int lineLimit;
};

void create(void *context)
{
    auto *c = static_cast<Create *>(context);
    c->handle = zr::iniCreate(c->path, c->severity == 2 ? 1 : 0, c->severity, c->lineLimit);
}

void queryAll(void *context)
{
    const auto *q = static_cast<Query *>(context);
    int exist = 0;
    ZR_getDoubleFromINI(q->handle, q->key, q->section, q->strict, &exist);
    ZR_getIntFromINI(q->handle, q->key, q->section, q->strict, &exist);
    const char *text = ZR_getStringFromINI(q->handle, q->key, q->section, &exist);
    if (exist == 0 && text[0] != '\0') __builtin_trap();  // the fallback is the empty string
}

constexpr int kLineLimit = 40;

// The first line that the load must not pass: the line of the first NUL byte, or the limit when
// the file has more lines; 0 when neither.
int lastLineAllowed(const char *text, size_t size)
{
    int line = 1;
    for (size_t at = 0; at < size; ++at) {
        if (text[at] == '\0') return line;
        if (text[at] == '\n' && at + 1 < size && ++line > kLineLimit) return kLineLimit;
    }
    return 0;
}

// Loads a file that may hold NUL bytes and too many lines, and checks the outcome.
void loadHostile(const char *text, size_t size)
{
    Create c{zrfuzz::asFile(text, size), 3, nullptr, kLineLimit};
    const int allowed = lastLineAllowed(text, size);
    if (!zrtest::raisedViaLongjmp(create, &c)) {
        if (allowed != 0) __builtin_trap();  // loaded past a NUL byte or the line limit
        ZR_destroyINI(c.handle);
        return;
    }
    int line = 0;
    if (allowed != 0 && (sscanf(zrtest::lastLongjmpError(), "Error in line %d", &line) != 1 ||
                         line > allowed || line < 1)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    if (data[0] & 0x80) {
        loadHostile(reinterpret_cast<const char *>(data + 1), size - 1);
        return 0;
    }
    const int severity = 1 + data[0] % 4;
    const int strict = (data[0] >> 2) % 3;
    const auto *text = reinterpret_cast<const char *>(data + 1);
    const size_t rest = size - 1;
    const char *nul = static_cast<const char *>(memchr(text, '\0', rest));
    const size_t fileSize = nul ? static_cast<size_t>(nul - text) : rest;

    Create c{zrfuzz::asFile(text, fileSize), severity, nullptr, zr::kIniLineLimit};
    if (zrtest::raisedViaLongjmp(create, &c)) return 0;

    // Queries from the lines after the NUL.
    std::string queries = nul ? std::string(nul + 1, text + rest) : std::string("k\n\tk\n");
    size_t begin = 0;
    while (begin <= queries.size()) {
        size_t end = queries.find('\n', begin);
        if (end == std::string::npos) end = queries.size();
        std::string line = queries.substr(begin, end - begin);
        const size_t tab = line.find('\t');
        std::string section = tab == std::string::npos ? "" : line.substr(0, tab);
        std::string key = tab == std::string::npos ? line : line.substr(tab + 1);
        Query q{c.handle, key.c_str(), section.c_str(), strict};
        zrtest::raisedViaLongjmp(queryAll, &q);
        begin = end + 1;
    }
    ZR_destroyINI(c.handle);
    return 0;
}
