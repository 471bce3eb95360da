// QZ_PageDeclaresUTF8 and QZ_DecodeUTF8: how a page's bytes become text.
#pragma once

#include <cstdint>
#include <string>

#include "QZ_String.h"

class CQZ_Stream;

// Pages are 8-bit units unless they declare UTF-8: a byte-order mark, or within their first
// 1,024 bytes a META whose charset (its own attribute, or inside an http-equiv Content-Type's
// content) is "utf-8" in any case.
inline constexpr int32_t kQZ_CharsetSniffLength = 1024;
bool QZ_PageDeclaresUTF8(const uint8_t* bytes, int32_t count);

// UTF-8 to UTF-16 without the byte-order mark: an invalid sequence gives U+FFFD, a character above
// U+FFFF a surrogate pair.
void QZ_DecodeUTF8(const uint8_t* bytes, int32_t count, CQZ_String& out);
// The same units written to a memory stream at its position, with no text of their own on the way.
void QZ_DecodeUTF8(const uint8_t* bytes, int32_t count, CQZ_Stream& out);

// The text as UTF-8 bytes: a surrogate pair as one character, a lone surrogate as U+FFFD.
void QZ_EncodeUTF8(const CQZ_String& text, std::string& out);
// Whether the bytes begin with UTF-8's byte-order mark.
bool QZ_HasUTF8ByteOrderMark(const uint8_t* bytes, int32_t count);
