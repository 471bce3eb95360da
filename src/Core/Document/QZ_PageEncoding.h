// QZ_PageDeclaresUTF8 and QZ_DecodeUTF8: how a page's bytes become text.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// Pages are 8-bit units unless they declare UTF-8: a byte-order mark, or within their first
// 1,024 bytes a META whose charset (its own attribute, or inside an http-equiv Content-Type's
// content) is "utf-8" in any case.
inline constexpr int32_t kQZ_CharsetSniffLength = 1024;
bool QZ_PageDeclaresUTF8(const uint8_t* bytes, int32_t count);

// UTF-8 to UTF-16 without the byte-order mark: an invalid sequence gives U+FFFD, a character above
// U+FFFF a surrogate pair.
void QZ_DecodeUTF8(const uint8_t* bytes, int32_t count, CQZ_String& out);
