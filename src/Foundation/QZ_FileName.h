// CQZ_FileName: a file or folder name as base name and extension, with the file-kind tests.
//
// File kinds read their ";"-separated setting lists at every call, with built-in fallbacks.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

// Every URL holds one a segment, and every copy of a URL copies them: they come from the pool.
class CQZ_FileName : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    CQZ_FileName() = default;
    explicit CQZ_FileName(const wchar_t* text);
    CQZ_FileName(const wchar_t* base, const wchar_t* extension);
    CQZ_FileName(const CQZ_FileName& other) = default;
    CQZ_FileName& operator=(const CQZ_FileName& other) = default;

    CQZ_FileName* Clone() const override { return new CQZ_FileName(*this); }
    void Export(CQZ_ExportContext& context) override;

    // The first `count` units of the text, without making a text of them first.
    static CQZ_FileName FromUnits(const wchar_t* text, int32_t count);

    void SetText(const wchar_t* text);
    void SetText(const wchar_t* text, int32_t count);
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

    // Kinds by extension, ignoring case. Kinds with a setting read its ";" list at every call and
    // fall back to their built-in extensions when it is absent or names none.
    bool IsURLShortcut() const;
    bool IsHTMLFile() const;
    bool IsDocumentTemplate() const;
    bool IsImageFile() const;
    bool IsStyleSheet() const;
    bool IsStyleSheetTemplate() const;
    bool IsTableTemplate() const;
    bool IsFormTemplate() const;
    bool IsSiteDatabase() const;
    bool IsAppletTemplate() const;
    bool IsObjectTemplate() const;
    bool IsSnippet() const;
    bool IsTextFile() const;
    // The bitmap and icon resource id of the first kind that fits, and the kind's name.
    int32_t GetIconId() const;
    CQZ_String GetKindName() const;

private:
    CQZ_String mBase;
    CQZ_String mExtension; // without the dot; empty when the name has none
};
