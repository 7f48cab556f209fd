// SPDX-License-Identifier: BSD-3-Clause
// Private header: the text of the last error raised on each thread, kept past the raise and freed
// when the thread ends.
#ifndef ZR_THREAD_ERROR_TEXT_H
#define ZR_THREAD_ERROR_TEXT_H

namespace zrhost {

// Makes text (from malloc) the calling thread's error text, freeing the one it replaces. An error
// leaves by longjmp or by throwing, so its text cannot be freed after delivery; it lives until the
// thread's next long error or the thread's end. Returns false when it could not be kept (the
// caller then frees it itself once delivery has returned, or lets it go).
bool keepThreadErrorText(char *text);

}  // namespace zrhost

#endif
