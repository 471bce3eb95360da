// Percent-encoding of chosen characters as their UTF-8 bytes.
#include "QZ_PercentEncode.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendEscape(CQZ_String& out, uint32_t byte)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    out.AppendChar(L'%');
    out.AppendChar(kHex[(byte >> 4) & 0xF]);
    out.AppendChar(kHex[byte & 0xF]);
}

void AppendUTF8Escapes(CQZ_String& out, uint32_t c)
{
    if (c < 0x80) {
        AppendEscape(out, c);
    } else if (c < 0x800) {
        AppendEscape(out, 0xC0 | (c >> 6));
        AppendEscape(out, 0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        AppendEscape(out, 0xE0 | (c >> 12));
        AppendEscape(out, 0x80 | ((c >> 6) & 0x3F));
        AppendEscape(out, 0x80 | (c & 0x3F));
    } else {
        AppendEscape(out, 0xF0 | (c >> 18));
        AppendEscape(out, 0x80 | ((c >> 12) & 0x3F));
        AppendEscape(out, 0x80 | ((c >> 6) & 0x3F));
        AppendEscape(out, 0x80 | (c & 0x3F));
    }
}

} // namespace

void QZ_AppendPercentEncoded(CQZ_String& out, const wchar_t* text, int32_t length, QZ_EncodeTest mustEncode,
                             void* context)
{
    for (int32_t i = 0; i < length; ++i) {
        const int32_t first = i;
        uint32_t c = static_cast<uint16_t>(text[i]);
        bool lone = false;
        if (IsHighSurrogate(c) && i + 1 < length && IsLowSurrogate(static_cast<uint16_t>(text[i + 1])))
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint16_t>(text[++i]) - 0xDC00);
        else if ((lone = IsHighSurrogate(c) || IsLowSurrogate(c)))
            c = kReplacement;
        if (mustEncode(c, context))
            AppendUTF8Escapes(out, c);
        else if (lone)
            out.AppendChar(static_cast<wchar_t>(kReplacement));
        else
            for (int32_t k = first; k <= i; ++k)
                out.AppendChar(text[k]);
    }
}
