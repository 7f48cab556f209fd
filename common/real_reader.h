// SPDX-License-Identifier: BSD-3-Clause
// Private header: the one reader of reals for both libraries.
//
// It reads exactly what glibc's strtod reads in the "C" locale, to the same bits and the same end,
// on every platform: leading white space (' ', '\t', '\n', '\v', '\f', '\r'), an optional sign,
// then a decimal number ('.' as separator, optional exponent), a hexadecimal one ("0x" or "0X",
// hexadecimal digits with an optional '.', an optional binary exponent "p"), "inf", "infinity",
// "nan" or "nan(n-char-sequence)", without regard to case. Decimals go through fast_float; the
// other forms are read here. The C runtime's strtod is not used: Windows' reads these forms
// differently, and its decimal rounding is not guaranteed to be correct.
//
// Results are rounded to nearest, ties to even, the mode simulations run in. Unlike strtod the
// reader ignores the floating-point environment: under another rounding mode it still rounds to
// nearest, and it never sets errno.
//
// The CSV library reads most fields without this reader, on a fast path of its own
// (csv/csv_number.cpp) that takes a subset of these numbers and must give them the same bits:
// [-]digits[.digits][(e|E)[+|-]digits] with at least one and at most 19 digits before the
// exponent (leading zeros counted), no blank before it and no '+' sign, ending at the delimiter or
// the line's end, with a finite value, in round-to-nearest only. It leaves everything else to this
// reader: longer numbers, overflow, the other forms, and (with fast_float 3.9) the few values
// too close to a tie to call from 19 digits. The subset is pinned by
// tests/csv_number_test.cpp (FastRunTakesItsSubsetWithTheExactReadersBits), and both paths are
// driven against glibc's strtod by tests/number_differences.h (in tests/csv_number_test.cpp and
// bench/number_differences) and against the reference reader by the table differential
// (tests/csv_table_differential_test.cpp).
#ifndef ZR_REAL_READER_H
#define ZR_REAL_READER_H

namespace zr {

// Reads the longest real at the start of [begin, end), as strtod would read that text followed by
// a NUL; nothing at or beyond end is looked at. Returns where the number ends, or begin with value
// +0 when none is formed. Overflow gives an infinity and underflow a subnormal or a zero, with the
// number's sign; neither is reported.
const char *realReaderRead(const char *begin, const char *end, double *value);

// The same for the NUL-terminated text.
const char *realReaderRead(const char *text, double *value);

}  // namespace zr

#endif
