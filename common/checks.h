// SPDX-License-Identifier: BSD-3-Clause
// Private header: preconditions that the checking builds (sanitizers, fuzzing) test and release
// builds compile out. A failed check stops the process at once, since no host error may be raised
// from deep inside a library.
#ifndef ZR_CHECKS_H
#define ZR_CHECKS_H

#if defined(ZR_CHECKED_BUILD)
#define ZR_EXPECTS(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) __builtin_trap();                                                        \
    } while (0)
#else
#define ZR_EXPECTS(condition) ((void)0)
#endif

#endif
