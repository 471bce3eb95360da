// The "begin" property: the last value gives the kind and, in its function forms, the page name.
#include "QZ_CSSProperty_S_Begin.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSValue.h"

namespace {

// Decodes the last value of the property into a kind and an optional page name, then copies both
// into the layout record. Plain keywords and function forms use separate tables, because
// "anywhere" and "frame" take no page name.
const QZ_CSSKeyword kBeginKeywords[] = {
    {L"anywhere", CQZ_CSSProperty_S_Begin::kAnywhere},   {L"page", CQZ_CSSProperty_S_Begin::kPage},
    {L"frame", CQZ_CSSProperty_S_Begin::kFrame},         {L"left-page", CQZ_CSSProperty_S_Begin::kLeftPage},
    {L"right-page", CQZ_CSSProperty_S_Begin::kRightPage},
};

// The forms that name a page: page(name), left-page(name), right-page(name).
const QZ_CSSKeyword kBeginFunctions[] = {
    {L"page", CQZ_CSSProperty_S_Begin::kPage},
    {L"left-page", CQZ_CSSProperty_S_Begin::kLeftPage},
    {L"right-page", CQZ_CSSProperty_S_Begin::kRightPage},
};

} // namespace

bool CQZ_CSSProperty_S_Begin::IsNoneValue()
{
    // Decides by the decoded kind, so an empty list counts as none just as "anywhere" does.
    UpdateCache();
    return mKind == kAnywhere;
}

void CQZ_CSSProperty_S_Begin::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mKind = kAnywhere;
    // Reset with the kind, so that going from page(a) to "page" drops the name "a".
    mPageName.Empty();
    if (GetValueCount() == 0)
        return;
    const CQZ_CSSValue& value = *GetValueAt(GetValueCount() - 1);
    if (value.HasArguments()) {
        mKind = QZ_LookupCSSKeyword(kBeginFunctions, value.GetText());
        // The name is kept just for a known form; left-page(a) gives kind 3 and the name "a".
        if (mKind != kAnywhere)
            mPageName = value.GetArgumentText(0);
        return;
    }
    mKind = QZ_LookupCSSKeyword(kBeginKeywords, value.GetText());
}

void CQZ_CSSProperty_S_Begin::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mBegin = mKind;
    record.mPageName = mPageName;
}
