// SPDX-License-Identifier: BSD-3-Clause
// Private header: the kinds of line a key comes from, as the parser tells them and the inspection
// shows them. It includes nothing, so that the inspection header, which stands alone, may use it.
#ifndef ZR_INI_RECORD_KIND_H
#define ZR_INI_RECORD_KIND_H

namespace zr {

enum class IniRecordKind {
    keyLine,              // a key with '=' or ':' and its value
    continuation,         // an indented line that adds a value to the key before it
    keyWithoutSeparator,  // a key alone, which has no value
};

}  // namespace zr

#endif
