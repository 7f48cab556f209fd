// SPDX-License-Identifier: BSD-3-Clause
// A small, fast and repeatable source of random numbers for generated test inputs (xorshift64).
#ifndef ZR_TEST_RANDOM_H
#define ZR_TEST_RANDOM_H

#include <cstdint>

namespace zrtest {

class TestRandom {
  public:
    // state must not be 0.
    explicit TestRandom(uint64_t state) : state_(state) {}

    uint64_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    uint64_t below(uint64_t bound) { return next() % bound; }

  private:
    uint64_t state_;
};

}  // namespace zrtest

#endif
