// SPDX-License-Identifier: BSD-3-Clause
// The test host: captures every host text with its kind, and makes errors leave by throwing.
#ifndef ZR_TEST_HOST_H
#define ZR_TEST_HOST_H

#include <functional>
#include <string>
#include <vector>

#include "ZR_ModelicaHost.h"

namespace zrtest {

struct HostText {
    ZRHostKind kind;
    std::string text;
    bool operator==(const HostText &other) const
    {
        return kind == other.kind && text == other.text;
    }
};

// What a host error throws through the libraries' frames.
struct HostError {
    std::string text;
};

// Installs itself as the host's handler for its lifetime; frees the host's strings when it ends.
class CapturingHost {
  public:
    CapturingHost();
    ~CapturingHost();
    CapturingHost(const CapturingHost &) = delete;
    CapturingHost &operator=(const CapturingHost &) = delete;

    const std::vector<HostText> &texts() const { return texts_; }
    // Every captured text in order, one after another: "" when there was none, and what there was
    // when an assertion expected none.
    std::string allTexts() const;
    void clear() { texts_.clear(); }

    // Runs call, which must raise a host error, and returns the error's text ("" when it returned).
    std::string errorOf(const std::function<void()> &call);

  private:
    static void handle(ZRHostKind kind, const char *text, void *context);
    std::vector<HostText> texts_;
};

std::string printToString(const char *format, ...);

}  // namespace zrtest

#endif
