// CQZ_CSSImport and CQZ_CSSImportArray: @import directives with their save instructions.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_CSSStyleSheet;
class CQZ_CSSValue;
class CQZ_SaveContext;
class CQZ_Stream;

// The save instructions (save-file, and whether the URL is written relative or absolute) travel
// in the CSS text as marker comments behind the directive.
class CQZ_CSSImport : public CQZ_Exportable
{
public:
    CQZ_CSSImport();
    CQZ_CSSImport(const CQZ_CSSImport& other); // keeps the handle: copies stand for the same import
    CQZ_CSSImport& operator=(const CQZ_CSSImport&) = delete;
    static CQZ_CSSImport* ConstructFromText(const wchar_t* text);
    static CQZ_CSSImport* ConstructFromURL(const CQZ_URL& url);

    int32_t GetHandle() const { return mHandle; }
    const CQZ_URL& GetURL() const { return mURL; }
    bool IsSaveFile() const { return (mFlags & kSaveFile) != 0; }
    void SetSaveFile(bool on);
    int32_t GetSaveMethod() const { return static_cast<int32_t>((mFlags & kSaveMethodMask) >> kSaveMethodShift); }
    void SetSaveMethodCode(int32_t method);
    void SetSaveMethod(const wchar_t* text);
    void GetSaveMethodText(CQZ_String& out) const;
    void ApplyMarker(const CQZ_CSSValue& value);
    bool Equals(const CQZ_CSSImport& other) const;

    const CQZ_URL& GetResolvedURL(const CQZ_URL& base);
    CQZ_CSSStyleSheet* FindSheet(const CQZ_URL& base);

    void Export(CQZ_ExportContext& context) override;
    void ExportWithMarkers(CQZ_Stream& stream) const;
    void CollectResources(CQZ_SaveContext& save);
    void ResolveURLs(CQZ_SaveContext& save);

private:
    static constexpr uint32_t kSaveFile = 0x1;
    static constexpr uint32_t kSaveMethodMask = 0x6;
    static constexpr uint32_t kSaveMethodShift = 1;

    int32_t ChooseSaveMethod(const CQZ_ExportContext& context) const;
    void ChooseURLToWrite(CQZ_ExportContext& context, CQZ_URL& out);

    int32_t mHandle;
    CQZ_URL mURL;
    uint32_t mFlags;
    CQZ_URL mResolvedURL;
};

class CQZ_CSSImportArray : public TQZ_ObjectArray<CQZ_CSSImport>
{
public:
    explicit CQZ_CSSImportArray(bool owns = true) : TQZ_ObjectArray(owns) {}

    CQZ_CSSImport* GetImport(int32_t index) const { return GetAt(index); }
    void AddImport(CQZ_CSSImport* import) { Add(import); }
    // Empties this array first; copies keep the handles of the imports they copy.
    void CopyFrom(const CQZ_CSSImportArray& other);
};
