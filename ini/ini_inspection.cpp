// SPDX-License-Identifier: BSD-3-Clause
// An INI file's records, copied out of the library's parser as it hands them over, and the rules
// its reader and queries apply, for the zrfile tool and the tests.
#include "ini_inspection.h"

#include <new>
#include <utility>

#include "ini_file_reader.h"
#include "ini_parser.h"
#include "platform.h"
#include "real_reader.h"

namespace zr {
namespace {

struct Inspection {
    IniInspection result;
    bool outOfMemory;
};

// Called from inside the parser, which owns a line buffer that an exception would leak: a failed
// copy is reported by the return value instead.
int keepRecord(void *target, const IniRecord &record)
{
    auto *inspection = static_cast<Inspection *>(target);
    try {
        std::optional<std::string> value;
        if (record.value != nullptr) value = record.value;
        inspection->result.records.push_back(
            {record.section, record.key, value, record.lineNumber, record.kind});
        return 1;
    } catch (const std::bad_alloc &) {
        inspection->outOfMemory = true;
        return 0;
    }
}

}  // namespace

bool iniInspectIsWhiteSpace(char c) { return iniIsWhiteSpace(c); }

bool iniInlineCommentStartsAt(const std::string &value, size_t position)
{
    return position < value.size() && iniStartsInlineComment(value.c_str(), position);
}

IniInspection iniInspectFile(const char *fileName)
{
    Inspection inspection{{{}, 0}, false};
    const int result = iniFileReaderParseFile(fileName, kIniLineLimit, keepRecord, &inspection);
    if (inspection.outOfMemory || result == kIniNoLineBuffer) throw std::bad_alloc();
    inspection.result.error = result;
    return std::move(inspection.result);
}

int iniInspectLongestLine()
{
    return kIniLineBufferSize - 2;  // the buffer keeps room for the newline and the NUL
}

bool iniInspectStartsWithNumber(const std::string &value, bool integer)
{
    const char *text = value.c_str();
    if (!integer) {
        double real = 0;
        return realReaderRead(text, &real) != text;
    }
    const NumericLocale locale = numericLocaleCreate();
    char *end = nullptr;
    numericLocaleStrtol32(text, &end, locale);
    numericLocaleFree(locale);
    return end != text;
}

}  // namespace zr
