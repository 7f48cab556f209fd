// Temporary fixture folders for the tests.
#include "temp_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zrtest {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zrtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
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
