// The platform layer: locks and the "C" numeric locale integer conversion for Windows and POSIX.
#include "platform.h"

#include <climits>
#include <cstdlib>

namespace zr {

#if defined(_WIN32)

void lockCreate(Lock *lock) { InitializeCriticalSection(lock); }
void lockTake(Lock *lock) { EnterCriticalSection(lock); }
void lockRelease(Lock *lock) { LeaveCriticalSection(lock); }

NumericLocale numericLocaleCreate() { return _create_locale(LC_NUMERIC, "C"); }
void numericLocaleFree(NumericLocale locale)
{
    if (!numericLocaleIsNone(locale)) _free_locale(locale);
}

static long long strtolWide(const char *text, char **end, NumericLocale locale)
{
    return _strtoi64_l(text, end, 10, locale);
}

#else

void lockCreate(Lock *lock) { pthread_mutex_init(lock, nullptr); }
void lockTake(Lock *lock) { pthread_mutex_lock(lock); }
void lockRelease(Lock *lock) { pthread_mutex_unlock(lock); }

NumericLocale numericLocaleCreate() { return newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0)); }
void numericLocaleFree(NumericLocale locale)
{
    if (!numericLocaleIsNone(locale)) freelocale(locale);
}

static long long strtolWide(const char *text, char **end, NumericLocale locale)
{
    return strtoll_l(text, end, 10, locale);
}

#endif

bool numericLocaleIsNone(NumericLocale locale) { return locale == NumericLocale{}; }

int strtolC32(const char *text, char **end, NumericLocale locale)
{
    const long long value = strtolWide(text, end, locale);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace zr
