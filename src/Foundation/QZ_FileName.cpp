// The file name's split at the last dot, its text, comparisons and export.
#include "QZ_FileName.h"

#include "QZ_ExportContext.h"

CQZ_FileName::CQZ_FileName(const wchar_t* text)
{
    SetText(text);
}

CQZ_FileName::CQZ_FileName(const wchar_t* base, const wchar_t* extension)
{
    if (base)
        SetText(base);
    if (extension)
        mExtension = extension;
}

void CQZ_FileName::SetText(const wchar_t* text)
{
    CQZ_String whole(text);
    int32_t dot = whole.ReverseFind(L'.');
    if (dot < 0 || whole == L"." || whole == L"..") {
        mBase = whole;
        mExtension.Empty();
        return;
    }
    mBase = whole.Left(dot);
    mExtension = whole.MidFrom(dot + 1);
}

void CQZ_FileName::AppendTo(CQZ_String& text) const
{
    text.Append(mBase);
    if (!mExtension.IsEmpty()) {
        text.AppendChar(L'.');
        text.Append(mExtension);
    }
}

void CQZ_FileName::GetText(CQZ_String& out) const
{
    out.Empty();
    AppendTo(out);
}

CQZ_String CQZ_FileName::GetText() const
{
    CQZ_String text;
    AppendTo(text);
    return text;
}

bool CQZ_FileName::Equals(const CQZ_FileName& other) const
{
    return mBase.EqualNoCase(other.mBase) && mExtension.EqualNoCase(other.mExtension);
}

bool CQZ_FileName::EqualsParts(const wchar_t* base, const wchar_t* extension) const
{
    return base && extension && mBase.EqualNoCase(base) && mExtension.EqualNoCase(extension);
}

bool CQZ_FileName::IsName(const wchar_t* text) const
{
    return text && mExtension.IsEmpty() && mBase.EqualNoCase(text);
}

void CQZ_FileName::Export(CQZ_ExportContext& context)
{
    context.WriteEscaped(mBase);
    if (!mExtension.IsEmpty()) {
        context.Write(L".");
        context.WriteEscaped(mExtension);
    }
}
