// SPDX-License-Identifier: BSD-3-Clause
// The standalone host's last resort: an error whose handler returns (or that no handler takes) is
// printed on standard error, and the program ends with status 1, since its caller cannot go on.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "ZR_ModelicaHost.h"

namespace {

void returnFromEveryText(ZRHostKind, const char *, void *) {}

void raiseFormatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
void raiseFormatted(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    ModelicaVFormatError(format, args);
    va_end(args);
}

TEST(StandaloneHostDeathTest, AnErrorThatComesBackEndsTheProgramWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string longText(3000, 'x');  // past the host's stack buffer
    const struct {
        const char *what;
        void (*raise)(const std::string &);
        const char *printed;  // a regular expression
    } cases[] = {
        {"ModelicaError", [](const std::string &) { ModelicaError("plain error\n"); },
         "plain error"},
        {"ModelicaFormatError",
         [](const std::string &) { ModelicaFormatError("error %d of %s\n", 7, "seven"); },
         "error 7 of seven"},
        {"ModelicaVFormatError", [](const std::string &) { raiseFormatted("v error %s\n", "x"); },
         "v error x"},
        {"a long text",
         [](const std::string &text) { ModelicaFormatError("%s end\n", text.c_str()); },
         "xxxxxxxxxx end"},
    };
    for (const bool handled : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (handled ? ", handler returns" : ", no handler"));
            EXPECT_EXIT(
                {
                    ZRHost_setHandler(handled ? returnFromEveryText : nullptr, nullptr);
                    c.raise(longText);
                    ZRHost_setHandler(nullptr, nullptr);
                    exit(0);  // the error came back: the host did not end the program
                },
                ::testing::ExitedWithCode(1), c.printed);
        }
    }
}

}  // namespace
