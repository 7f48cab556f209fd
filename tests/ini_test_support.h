// A test fixture for the INI library: a capturing host, a fixture folder and handles to release.
#ifndef ZR_INI_TEST_SUPPORT_H
#define ZR_INI_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZR_INIFile.h"
#include "temp_files.h"
#include "test_host.h"

namespace zrtest {

class IniTest : public ::testing::Test {
protected:
    ~IniTest() override
    {
        for (void *handle : handles_) ZR_destroyINI(handle);
    }

    // Writes content to a file and loads it; the handle is destroyed when the test ends.
    void *load(const std::string &content, int severity = 3, int verbose = 0)
    {
        path_ = folder_.write("test.ini", content);
        void *handle = ZR_createINI(path_.c_str(), verbose, severity);
        handles_.push_back(handle);
        return handle;
    }

    const std::string &path() const { return path_; }

    CapturingHost host_;
    TempFolder folder_;

private:
    std::string path_;
    std::vector<void *> handles_;
};

}  // namespace zrtest

#endif
