// SPDX-License-Identifier: BSD-3-Clause
// The conversions of a value text.
#include "ini_conversion.h"

#include <cstring>

#include "real_reader.h"

namespace zr {

// Both number conversions share one signature, so the real one takes a file it ignores, and both
// return where reading stopped; the Boolean one matches whole words instead.
const char *iniConversionDouble(const IniFile *, const char *value, double *result)
{
    return realReaderRead(value, result);
}

const char *iniConversionInt(const IniFile *file, const char *value, int *result)
{
    char *end = nullptr;
    *result = numericLocaleStrtol32(value, &end, file->numericLocale);
    return end;
}

bool iniConversionBoolean(const char *value, int *result)
{
    static const char *const kTrue[] = {"true", "1", "yes", "on"};
    static const char *const kFalse[] = {"false", "0", "no", "off"};
    // The bound counts kTrue alone, so both lists must stay equally long; "no" matches at i = 2
    // and gives 0.
    for (size_t i = 0; i < sizeof kTrue / sizeof kTrue[0]; ++i) {
        if (strcmp(value, kTrue[i]) == 0 || strcmp(value, kFalse[i]) == 0) {
            *result = strcmp(value, kTrue[i]) == 0 ? 1 : 0;
            return true;
        }
    }
    // *result is left unwritten here.
    return false;
}

}  // namespace zr
