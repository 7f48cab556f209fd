// SPDX-License-Identifier: BSD-3-Clause
// A process locale whose decimal separator is a comma (German), switched on for a test's duration.
#ifndef ZR_DECIMAL_COMMA_LOCALE_H
#define ZR_DECIMAL_COMMA_LOCALE_H

#include <clocale>

#if defined(_WIN32)
#define ZR_DECIMAL_COMMA_LOCALE "German_Germany.1252"
#else
#define ZR_DECIMAL_COMMA_LOCALE "de_DE.UTF-8"  // scripts/install-dependencies.sh makes it
#endif

namespace zrtest {

// Switches the process to the decimal comma locale and back to "C" when it ends. active tells
// whether the locale exists and its separator is a comma.
class DecimalCommaLocale {
  public:
    DecimalCommaLocale()
        : active_(std::setlocale(LC_ALL, ZR_DECIMAL_COMMA_LOCALE) != nullptr &&
                  *std::localeconv()->decimal_point == ',')
    {
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale &) = delete;
    DecimalCommaLocale &operator=(const DecimalCommaLocale &) = delete;

    bool active() const { return active_; }

  private:
    bool active_;
};

// What a test says when the locale is missing.
constexpr const char *kDecimalCommaLocaleMissing =
    "the " ZR_DECIMAL_COMMA_LOCALE
    " locale is missing: make test installs it (locale -a lists what there is)";

}  // namespace zrtest

#endif
