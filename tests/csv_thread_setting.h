// SPDX-License-Identifier: BSD-3-Clause
// Sets ZR_CSV_THREADS, the CSV library's thread count, for a scope, and unsets it at its end.
#ifndef ZR_CSV_THREAD_SETTING_H
#define ZR_CSV_THREAD_SETTING_H

#include <cstdlib>
#include <string>

namespace zrtest {

class CsvThreadSetting {
  public:
    // threads 0 leaves the setting alone.
    explicit CsvThreadSetting(unsigned threads) : set_(threads > 0)
    {
        if (set_) put(std::to_string(threads).c_str());
    }
    ~CsvThreadSetting()
    {
        if (set_) put(nullptr);
    }
    CsvThreadSetting(const CsvThreadSetting &) = delete;
    CsvThreadSetting &operator=(const CsvThreadSetting &) = delete;

  private:
    // Sets the variable to value, or unsets it for none.
    static void put(const char *value)
    {
#if defined(_WIN32)
        _putenv_s("ZR_CSV_THREADS", value != nullptr ? value : "");
#else
        if (value != nullptr)
            setenv("ZR_CSV_THREADS", value, 1);
        else
            unsetenv("ZR_CSV_THREADS");
#endif
    }
    bool set_;
};

}  // namespace zrtest

#endif
