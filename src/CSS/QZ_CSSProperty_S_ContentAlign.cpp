// "content-align" and "cell-content-align": the last recognised keyword counts.
#include "QZ_CSSProperty_S_ContentAlign.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSValue.h"

namespace {

// Turns alignment keywords into codes and hands the cached code to the table record or to an HTML
// tag. GetCode refreshes the cache before returning it, so the record and attribute methods need
// no call order of their own. The cell variant uses the same table and cache and differs in the
// record field it fills.
const QZ_CSSKeyword kContentAlignKeywords[] = {
    {L"baseline", CQZ_CSSProperty_S_ContentAlign::kBaseline},
    {L"top", CQZ_CSSProperty_S_ContentAlign::kTop},
    {L"bottom", CQZ_CSSProperty_S_ContentAlign::kBottom},
    {L"center", CQZ_CSSProperty_S_ContentAlign::kCenter},
};

// HTML says "middle" where the property says "center"; "baseline" has no entry here.
const QZ_CSSKeyword kValignAttributes[] = {
    {L"top", CQZ_CSSProperty_S_ContentAlign::kTop},
    {L"bottom", CQZ_CSSProperty_S_ContentAlign::kBottom},
    {L"middle", CQZ_CSSProperty_S_ContentAlign::kCenter},
};

} // namespace

void CQZ_CSSProperty_S_ContentAlign::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = kNotGiven;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t code = QZ_LookupCSSKeyword(kContentAlignKeywords, GetValueAt(i)->GetText());
        // An unknown keyword does not undo an earlier one: "top" followed by an unknown word stays
        // kTop.
        if (code != kNotGiven)
            mCode = code;
    }
}

int32_t CQZ_CSSProperty_S_ContentAlign::GetCode()
{
    UpdateCache();
    return mCode;
}

void CQZ_CSSProperty_S_ContentAlign::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mContentAlign = GetCode();
}

void CQZ_CSSProperty_S_ContentAlign::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    QZ_SetTagKeywordAttribute(tag, L"valign", kValignAttributes, GetCode());
}

void CQZ_CSSProperty_S_CellContentAlign::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mCellContentAlign = GetCode();
}
