// SPDX-License-Identifier: BSD-3-Clause
// Fixture files written by a test into a temporary folder that is removed afterwards.
#ifndef ZR_TEMP_FILES_H
#define ZR_TEMP_FILES_H

#include <string>

namespace zrtest {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // Writes content (bytes as given, NULs included) to name in the folder; returns its path.
    std::string write(const std::string &name, const std::string &content) const;
    std::string path(const std::string &name) const { return folder_ + "/" + name; }

  private:
    std::string folder_;
};

}  // namespace zrtest

#endif
