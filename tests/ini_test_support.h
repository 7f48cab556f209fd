// SPDX-License-Identifier: BSD-3-Clause
// A test fixture for the INI library: a capturing host, a fixture folder and handles to release.
#ifndef ZR_INI_TEST_SUPPORT_H
#define ZR_INI_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZR_INIFile.h"
#include "library_fixture.h"
#include "temp_files.h"
#include "test_host.h"

namespace zrtest {

class IniTest : public LibraryFixture<ZR_destroyINI> {
  protected:
    // Writes content to a file and loads it; the handle is destroyed when the test ends.
    void *load(const std::string &content, int severity = 3, int verbose = 0)
    {
        const std::string &file = writeFixture("test.ini", content);
        return keep(ZR_createINI(file.c_str(), verbose, severity));
    }
};

}  // namespace zrtest

#endif
