// SPDX-License-Identifier: BSD-3-Clause
// Temporary fixture folders for the tests.
#include "temp_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace zrtest {

// A folder of a new random name (mkdtemp exists on POSIX systems only): create_directory reports
// whether it made the folder, so a name that is taken is never shared.
TempFolder::TempFolder()
{
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = base / ("zrtest-" + std::to_string(names()));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            folder_ = folder.generic_string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::write(const std::string &name, const std::string &content) const
{
    const std::string file = path(name);
    FILE *stream = fopen(file.c_str(), "wb");
    if (stream == nullptr) throw std::runtime_error("cannot write " + file);
    fwrite(content.data(), 1, content.size(), stream);
    fclose(stream);
    return file;
}

}  // namespace zrtest
