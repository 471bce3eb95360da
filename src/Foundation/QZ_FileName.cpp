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
    SetText(text, QZ_TextLength(text));
}

// The parts are made straight from the units: a URL's names are split by the thousand.
void CQZ_FileName::SetText(const wchar_t* text, int32_t count)
{
    int32_t dot = count - 1;
    while (dot >= 0 && text[dot] != L'.')
        --dot;
    const bool dotStep = count > 0 && count <= 2 && text[0] == L'.' && text[count - 1] == L'.';
    if (dot < 0 || dotStep) {
        mBase = CQZ_String(text, count);
        mExtension.Empty();
        return;
    }
    // Both parts are made before either is set: the units may be this name's own.
    CQZ_String extension(text + dot + 1, count - dot - 1);
    mBase = CQZ_String(text, dot);
    mExtension = extension;
}

CQZ_FileName CQZ_FileName::FromUnits(const wchar_t* text, int32_t count)
{
    CQZ_FileName name;
    name.SetText(text, count);
    return name;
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
