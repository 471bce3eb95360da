// QZ_AppendPercentEncoded: text with chosen characters written as %XX escapes of their UTF-8 bytes.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// Decides, for one character (a whole code point), whether it is written as escapes.
using QZ_EncodeTest = bool (*)(uint32_t codePoint, void* context);

// Appends `length` units of `text` to `out`; the characters the test picks become "%XX" for each
// of their UTF-8 bytes, a lone surrogate as U+FFFD.
void QZ_AppendPercentEncoded(CQZ_String& out, const wchar_t* text, int32_t length, QZ_EncodeTest mustEncode,
                             void* context);
