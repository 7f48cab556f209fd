// SPDX-License-Identifier: BSD-3-Clause
// Private header: the one place where the CSV number reader uses fast_float beyond from_chars.
//
// The reader parses a decimal number itself into digits and a power of ten and needs only the
// correctly rounded product digits * 10^power, which is fast_float's Eisel-Lemire step without its
// parse. What that rests on, by release (FASTFLOAT_VERSION: 8.0.2 and 8.2.9 define it, 3.9 and
// 6.1.6 do not, which counts as older than 8.1):
//  - 8.1 and later: the public integer_times_pow10(uint64_t, int), correctly rounded to nearest
//    with ties to even, infinity on overflow, 0 on underflow.
//  - earlier releases (built and tested: 3.9, 6.1.6, 8.0.2): two internals whose shape has stayed
//    the same in all of them. compute_float<binary_format<double>>(int64_t q, uint64_t w) gives
//    w * 10^q as an adjusted_mantissa {mantissa, power2}, where a negative power2 says that the
//    product was too close to call (3.9 gives up on a few; 6.1.6 and later decide every one), and
//    to_float(bool negative, adjusted_mantissa, double &) packs it into a double.
// Nothing else of fast_float is used by the CSV library; the exact reader (real_reader.h) calls
// from_chars only.
#ifndef ZR_FAST_FLOAT_SCALING_H
#define ZR_FAST_FLOAT_SCALING_H

#include <cstdint>

#include <fast_float/fast_float.h>

#if defined(FASTFLOAT_VERSION) && FASTFLOAT_VERSION >= 80100
#define ZR_FAST_FLOAT_PUBLIC_SCALING 1
#else
#define ZR_FAST_FLOAT_PUBLIC_SCALING 0
#endif

namespace zr {

// digits * 10^power, rounded to nearest with ties to even, into *magnitude; overflow gives an
// infinity, underflow a subnormal or 0. False (and *magnitude unset) when the release cannot
// decide it from these digits alone: the caller then reads the text the general way. Only in
// round-to-nearest, which the caller makes sure of: fast_float's own exact step in
// integer_times_pow10 rounds in the current mode.
[[gnu::always_inline]] inline bool fastFloatScaled(uint64_t digits, int power, double *magnitude)
{
#if ZR_FAST_FLOAT_PUBLIC_SCALING
    *magnitude = fast_float::integer_times_pow10(digits, power);
    return true;
#else
    using Format = fast_float::binary_format<double>;
    const fast_float::adjusted_mantissa rounded = fast_float::compute_float<Format>(power, digits);
    if (rounded.power2 < 0) return false;
    fast_float::to_float(false, rounded, *magnitude);
    return true;
#endif
}

}  // namespace zr

#endif
