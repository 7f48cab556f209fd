// SPDX-License-Identifier: BSD-3-Clause
// The entry point that libFuzzer calls with each input, and that the replay driver calls with each
// saved one.
#ifndef ZR_FUZZ_TARGET_H
#define ZR_FUZZ_TARGET_H

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

#endif
