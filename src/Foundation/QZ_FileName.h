// CQZ_FileName: a file or folder name as base name and extension, with the file-kind tests.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_FileName : public CQZ_CloneableExportable
{
public:
    CQZ_FileName() = default;
    explicit CQZ_FileName(const wchar_t* text);
    CQZ_FileName(const wchar_t* base, const wchar_t* extension);
    CQZ_FileName(const CQZ_FileName& other) = default;
    CQZ_FileName& operator=(const CQZ_FileName& other) = default;

    CQZ_FileName* Clone() const override { return new CQZ_FileName(*this); }
    void Export(CQZ_ExportContext& context) override;

    void SetText(const wchar_t* text);
    void Assign(const CQZ_FileName& other) { *this = other; }
    void GetText(CQZ_String& out) const;
    CQZ_String GetText() const;
    void AppendTo(CQZ_String& text) const;

    const CQZ_String& GetBase() const { return mBase; }
    const CQZ_String& GetExtension() const { return mExtension; }
    void SetExtension(const wchar_t* extension) { mExtension = extension; }
    void AppendToExtension(wchar_t c) { mExtension.AppendChar(c); }
    void AppendToBase(wchar_t c) { mBase.AppendChar(c); }

    bool Equals(const CQZ_FileName& other) const;
    bool EqualsParts(const wchar_t* base, const wchar_t* extension) const;
    bool IsName(const wchar_t* text) const;
    bool HasExtension(const wchar_t* extension) const { return mExtension.EqualNoCase(extension); }

private:
    CQZ_String mBase;
    CQZ_String mExtension; // without the dot; empty when the name has none
};
