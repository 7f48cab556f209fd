// SPDX-License-Identifier: BSD-3-Clause
// The base of each library's test fixture: a capturing host, a fixture folder, and the handles a
// test loaded, destroyed when it ends.
#ifndef ZR_LIBRARY_FIXTURE_H
#define ZR_LIBRARY_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_files.h"
#include "test_host.h"

namespace zrtest {

template <void (*destroy)(void *)> class LibraryFixture : public ::testing::Test {
  protected:
    ~LibraryFixture() override
    {
        for (void *handle : handles_) destroy(handle);
    }

    // Writes content to name in the folder and remembers its path.
    const std::string &writeFixture(const std::string &name, const std::string &content)
    {
        path_ = folder_.write(name, content);
        return path_;
    }

    // Keeps handle for destruction at the end of the test and returns it.
    void *keep(void *handle)
    {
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
