// The name of a process locale whose decimal separator is a comma (German), on this platform.
#ifndef ZR_DECIMAL_COMMA_LOCALE_H
#define ZR_DECIMAL_COMMA_LOCALE_H

#if defined(_WIN32)
#define ZR_DECIMAL_COMMA_LOCALE "German_Germany.1252"
#else
#define ZR_DECIMAL_COMMA_LOCALE "de_DE.UTF-8"  // scripts/install-dependencies.sh makes it
#endif

#endif
