// SPDX-License-Identifier: BSD-3-Clause
// Private header: how a value text becomes a real, an integer or a Boolean. None raises; the
// queries decide what a value that does not convert in full costs.
#ifndef ZR_INI_CONVERSION_H
#define ZR_INI_CONVERSION_H

#include "ini_file.h"

namespace zr {

// A conversion of a number: writes the result and returns where the conversion stopped (the
// value's end when it converted in full).
template <typename Number>
using IniNumberConversion = const char *(*)(const IniFile *file, const char *value, Number *result);

// The longest prefix of value that forms a real, read by the exact reader ('.' whatever the
// locale); 0 when none does.
const char *iniConversionDouble(const IniFile *file, const char *value, double *result);

// A base-10 integer under file's "C" numeric locale, held to the nearest 32-bit limit.
const char *iniConversionInt(const IniFile *file, const char *value, int *result);

// A Boolean as INI files write it, in lower case: true, 1, yes, on or false, 0, no, off. False
// when value is none of the words.
bool iniConversionBoolean(const char *value, int *result);

}  // namespace zr

#endif
