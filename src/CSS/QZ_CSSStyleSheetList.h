// CQZ_CSSStyleSheetList: a document's own style sheets, addressed by internal URLs.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

// Declares the container that owns a document's style sheets and finds them by the index in their
// URL, so a sheet's address depends on its place in the list.
class CQZ_CSSPropertyLocation;
class CQZ_CSSStyleSheet;
class CQZ_FlushContext;
class CQZ_SaveContext;
class CQZ_URL;

// The sheet at index n is "brelloc://document-style-sheet/n". The list owns its sheets.
class CQZ_CSSStyleSheetList : public CQZ_Exportable
{
public:
    static constexpr const wchar_t* kURLPattern = L"brelloc://document-style-sheet/%d";

    // True makes the array own its sheets; the style-sheet cache passes false and deletes its
    // sheets itself.
    CQZ_CSSStyleSheetList() : mSheets(true) {}
    // A copy would leave two lists owning the same sheets.
    CQZ_CSSStyleSheetList(const CQZ_CSSStyleSheetList&) = delete;
    CQZ_CSSStyleSheetList& operator=(const CQZ_CSSStyleSheetList&) = delete;

    int32_t GetCount() const { return mSheets.GetSize(); }
    CQZ_CSSStyleSheet* GetSheetAt(int32_t index) const;
    void AddSheet(CQZ_CSSStyleSheet* sheet);
    CQZ_CSSStyleSheet* GetSheet(const CQZ_URL& url) const;
    // Takes the sheet out of the list and returns it, or returns null when the URL matches none.
    CQZ_CSSStyleSheet* RemoveSheet(const CQZ_URL& url);
    // The caller owns the sheet.
    CQZ_CSSStyleSheet* DetachSheetAt(int32_t index);
    void ReplaceSheet(const CQZ_URL& url, CQZ_CSSStyleSheet* sheet);
    void DescribeRuleLocation(CQZ_CSSPropertyLocation& location) const;

    void FlushURLCaches(CQZ_FlushContext& context);
    void CollectResources(CQZ_SaveContext& save);
    void ResolveURLs(CQZ_SaveContext& save);

private:
    static int32_t IndexOf(const CQZ_URL& url);
    // Gives -1 for an index outside the list, so callers test it before using GetSheetAt.
    int32_t FindIndex(const CQZ_URL& url) const;
    void DescribeSheet(CQZ_CSSPropertyLocation& location, int32_t foundIn) const;

    TQZ_ObjectArray<CQZ_CSSStyleSheet> mSheets;
};
