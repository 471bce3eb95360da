// A document's sheet list, and the text that tells where a declaration comes from.
#include "QZ_CSSStyleSheetList.h"

#include "QZ_CSSPropertyLocation.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_FileName.h"
#include "QZ_URL.h"

// Keeps a document's sheets in order and finds one by the number that starts the last segment of a
// URL. Calls that take a URL go through FindIndex, which checks that number against the current
// count, so a URL with no sheet gives null or leaves the list as it was. A location query asks the
// sheets in order until one finds the declaration, then writes the text for it. No lock is taken
// on the list itself.
CQZ_CSSStyleSheet* CQZ_CSSStyleSheetList::GetSheetAt(int32_t index) const
{
    return mSheets.GetAt(index);
}

void CQZ_CSSStyleSheetList::AddSheet(CQZ_CSSStyleSheet* sheet)
{
    mSheets.Add(sheet);
}

// The leading digits of the last segment; 0 when there are none.
int32_t CQZ_CSSStyleSheetList::IndexOf(const CQZ_URL& url)
{
    const CQZ_FileName* last = url.GetLastSegment();
    if (!last)
        return 0;
    const CQZ_String& text = last->GetText();
    int64_t index = 0;
    // The bound is tested before each digit, so the index passes INT32_MAX by one digit at most
    // and fits in 64 bits. "2147483648" goes over at its tenth digit and gives -1, not a wrapped
    // number that could name another sheet.
    for (int32_t i = 0; i < text.GetLength() && text[i] >= L'0' && text[i] <= L'9' && index <= INT32_MAX; ++i)
        index = index * 10 + (text[i] - L'0');
    return index > INT32_MAX ? -1 : static_cast<int32_t>(index);
}

int32_t CQZ_CSSStyleSheetList::FindIndex(const CQZ_URL& url) const
{
    int32_t index = IndexOf(url);
    // A URL without digits has index 0, so it finds the first sheet, or -1 when the list is empty.
    return index >= 0 && index < GetCount() ? index : -1;
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetList::GetSheet(const CQZ_URL& url) const
{
    int32_t index = FindIndex(url);
    return index >= 0 ? GetSheetAt(index) : nullptr;
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetList::RemoveSheet(const CQZ_URL& url)
{
    int32_t index = FindIndex(url);
    if (index < 0)
        return nullptr;
    CQZ_CSSStyleSheet* sheet = GetSheetAt(index);
    mSheets.RemoveAt(index);
    return sheet;
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetList::DetachSheetAt(int32_t index)
{
    CQZ_CSSStyleSheet* sheet = GetSheetAt(index);
    mSheets.RemoveAt(index);
    return sheet;
}

// The new sheet takes over the index and with it the URL. When no sheet matches, the given one is
// not stored.
void CQZ_CSSStyleSheetList::ReplaceSheet(const CQZ_URL& url, CQZ_CSSStyleSheet* sheet)
{
    int32_t index = FindIndex(url);
    if (index < 0)
        return;
    CQZ_CSSStyleSheet* old = GetSheetAt(index);
    mSheets.SetAt(index, sheet);
    delete old;
}

void CQZ_CSSStyleSheetList::DescribeRuleLocation(CQZ_CSSPropertyLocation& location) const
{
    int32_t foundIn = -1;
    for (int32_t i = 0; i < GetCount() && foundIn < 0; ++i) {
        GetSheetAt(i)->LocateProperty(location);
        if (location.IsFound())
            foundIn = i;
    }
    // Each sheet's cascade takes in the default sheet, so that one is asked directly only when the
    // list is empty; foundIn then stays -1.
    if (GetCount() == 0)
        CQZ_CSSStyleSheet::GetDefault()->LocateProperty(location);
    if (location.IsFound())
        DescribeSheet(location, foundIn);
}

void CQZ_CSSStyleSheetList::DescribeSheet(CQZ_CSSPropertyLocation& location, int32_t foundIn) const
{
    CQZ_String text;
    text.Format(L"Rule '%s' ", location.mRule->GetSelectorText().GetText());
    CQZ_CSSStyleSheet* sheet = location.mStyleSheet;
    if (CQZ_CSSStyleSheet::IsDefault(sheet)) {
        text += L" in the default sheet";
    } else if (foundIn >= 0 && sheet == GetSheetAt(foundIn)) {
        text += L" in the document sheet ";
        const wchar_t* title = sheet->GetTitle();
        CQZ_String which;
        if (title && *title)
            which.Format(L"'%s'", title);
        else if (GetCount() >= 2)
            which.Format(L"#%d", foundIn + 1);
        text += which;
    } else if (!sheet->GetURL().IsEmpty()) {
        text += L" in '";
        text += sheet->GetURL().GetText();
        text += L"'";
    }
    location.mText = text;
}

void CQZ_CSSStyleSheetList::FlushURLCaches(CQZ_FlushContext& context)
{
    for (int32_t i = 0; i < GetCount(); ++i)
        GetSheetAt(i)->FlushURLCaches(context);
}

void CQZ_CSSStyleSheetList::CollectResources(CQZ_SaveContext& save)
{
    for (int32_t i = 0; i < GetCount(); ++i)
        GetSheetAt(i)->CollectResources(save);
}

void CQZ_CSSStyleSheetList::ResolveURLs(CQZ_SaveContext& save)
{
    for (int32_t i = 0; i < GetCount(); ++i)
        GetSheetAt(i)->ResolveURLs(save);
}
