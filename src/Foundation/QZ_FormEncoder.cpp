// Form URL encoding of names and values.
#include "QZ_FormEncoder.h"

#include "QZ_Stream.h"
#include "QZ_String.h"

namespace {

bool IsUnreserved(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendPercentByte(CQZ_String& out, uint32_t byte)
{
    CQZ_String escape;
    escape.Format(L"%%%02X", byte);
    out.Append(escape);
}

// A character the one-byte form cannot hold goes as its numeric character reference, itself
// encoded, as browsers send it; a surrogate pair is one reference to its code point.
void AppendEncodedReference(CQZ_String& out, uint32_t code)
{
    CQZ_String number;
    number.Format(L"%u", code);
    out.AppendWide(L"%26%23");
    out.Append(number);
    out.AppendWide(L"%3B");
}

CQZ_String Encoded(const wchar_t* text)
{
    CQZ_String out;
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t c = *p;
        if (c == L' ') {
            out.AppendChar(L'+');
        } else if (IsUnreserved(c)) {
            out.AppendChar(c);
        } else if (c <= 255) {
            AppendPercentByte(out, c);
        } else if (IsHighSurrogate(c) && IsLowSurrogate(p[1])) {
            AppendEncodedReference(out, 0x10000u + ((c - 0xD800u) << 10) + (p[1] - 0xDC00u));
            ++p;
        } else {
            AppendEncodedReference(out, c);
        }
    }
    return out;
}

} // namespace

CQZ_FormEncoder::CQZ_FormEncoder(CQZ_DocumentContext* context, CQZ_Stream* stream)
    : mContext(context), mStream(stream)
{
}

void CQZ_FormEncoder::AddPair(const wchar_t* name, const wchar_t* value)
{
    if (!name || !value)
        return;
    WriteEncoded(name);
    WriteRaw(L"=");
    WriteEncoded(value);
}

void CQZ_FormEncoder::WriteEncoded(const wchar_t* text)
{
    if (text)
        WriteRaw(Encoded(text));
}

void CQZ_FormEncoder::WriteSeparator()
{
    WriteRaw(L"&");
}

void CQZ_FormEncoder::WriteRaw(const wchar_t* text)
{
    if (text && mStream)
        mStream->WriteText(text);
}
