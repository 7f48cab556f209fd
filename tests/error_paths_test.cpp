// Every error path, left the way real hosts leave: by longjmp, with no destructor run in between.
// Each path must have released what it allocated before raising, and leave the registry intact.
#include <gtest/gtest.h>

#include <string>

#include "ZR_INIFile.h"
#include "failing_allocator.h"
#include "longjmp_host.h"
#include "temp_files.h"
#include "test_host.h"

namespace {

using zrtest::printToString;

// What a raising call works on; plain pointers only, since the call's frame is jumped over.
struct Subject {
    const char *path;
    void *handle;
};

struct ErrorPath {
    const char *name;
    const char *content;  // written to the subject's file; none for no file
    zrtest::RaisingCall call;
    const char *expected;  // printf format of the error text, with the path as its argument
};

void createIni(void *context) { ZR_createINI(static_cast<Subject *>(context)->path, 1, 3); }

void strictDouble(void *context)
{
    int exist = 0;
    ZR_getDoubleFromINI(static_cast<Subject *>(context)->handle, "text", "s", 1, &exist);
}

void strictInt(void *context)
{
    int exist = 0;
    ZR_getIntFromINI(static_cast<Subject *>(context)->handle, "real", "s", 1, &exist);
}

void severeMissingSection(void *context)
{
    int exist = 0;
    ZR_getDoubleFromINI(static_cast<Subject *>(context)->handle, "k", "nowhere", 0, &exist);
}

void severeMissingKey(void *context)
{
    int exist = 0;
    ZR_getIntFromINI(static_cast<Subject *>(context)->handle, "nokey", "", 0, &exist);
}

void severeMissingValue(void *context)
{
    int exist = 0;
    ZR_getStringFromINI(static_cast<Subject *>(context)->handle, "flag", "s", &exist);
}

const std::string kOverlongIni = "[a]\nk = 1\nlong = " + std::string(600, 'x') + "\n";
constexpr const char *kGoodIni = "top = 1\n[s]\ntext = abc\nreal = 1.5\nflag\n";

const ErrorPath kIniPaths[] = {
    {"MissingFile", nullptr, createIni, "Error in line -1: Cannot read from file \"%s\"\n"},
    {"HeaderWithoutBracket", "a = 1\n[b]\nc = 2\n[broken\n", createIni,
     "Error in line 4: Cannot read from file \"%s\"\n"},
    {"OverlongLine", kOverlongIni.c_str(), createIni, "Error in line 3: Cannot read from file \"%s\"\n"},
    {"StrictDouble", kGoodIni, strictDouble,
     "Cannot read double value \"abc\" of section \"s\" from file \"%s\"\n"},
    {"StrictInt", kGoodIni, strictInt, "Cannot read int value \"1.5\" of section \"s\" from file \"%s\"\n"},
    {"SevereMissingSection", kGoodIni, severeMissingSection,
     "Cannot read section \"nowhere\" from file \"%s\"\n"},
    {"SevereMissingKey", kGoodIni, severeMissingKey,
     "Cannot read key \"nokey\" of default section from file \"%s\"\n"},
    {"SevereMissingValue", kGoodIni, severeMissingValue,
     "Cannot read value for key \"flag\" of section \"s\" from file \"%s\"\n"},
};

class IniErrorPath : public ::testing::TestWithParam<ErrorPath> {};

TEST_P(IniErrorPath, LeavesByLongjmpWithNothingAllocated)
{
    const ErrorPath &path = GetParam();
    zrtest::TempFolder folder;
    const std::string file = path.content ? folder.write("f.ini", path.content) : folder.path("none.ini");
    // A handle that lives through the error, to show the registry is intact afterwards.
    const std::string witnessFile = folder.write("witness.ini", "w = 7\n");
    void *witness = ZR_createINI(witnessFile.c_str(), 0, 3);
    Subject subject{file.c_str(), nullptr};
    if (path.call != createIni) subject.handle = ZR_createINI(file.c_str(), 0, 4);

    const bool tracking = zrtest::allocationTrackingWorks();
    if (tracking) zrtest::armAllocations(0);
    const std::string error = zrtest::errorViaLongjmp(path.call, &subject);
    const zrtest::AllocationReport report = zrtest::disarmAllocations();

    EXPECT_EQ(printToString(path.expected, file.c_str()), error);
    if (tracking) {
        EXPECT_EQ(0, report.live) << "blocks left allocated by the error path";
    }
    int exist = 0;
    EXPECT_EQ(7, ZR_getIntFromINI(witness, "w", "", 1, &exist));
    EXPECT_EQ(1, exist);
    ZR_destroyINI(subject.handle);
    ZR_destroyINI(witness);
    EXPECT_EQ(0, ZR_getIntFromINI(witness, "w", "", 1, &exist));
    EXPECT_EQ(0, exist);
}

std::string nameOfPath(const ::testing::TestParamInfo<ErrorPath> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Ini, IniErrorPath, ::testing::ValuesIn(kIniPaths), nameOfPath);

}  // namespace
