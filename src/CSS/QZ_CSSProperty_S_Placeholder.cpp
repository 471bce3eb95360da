// The placeholder property: every answer comes from its row of the property table.
#include "QZ_CSSProperty_S_Placeholder.h"

#include "QZ_CSSPropertyTable.h"

// Answers questions about a property from the traits, group and inherited flag of one table row.
// The constructor keeps the row's address, not a copy, so the row must outlive this object and its
// clones. Positive traits are returned as they are; those named "Not" or "No" are negated, so a
// row without them answers true.
CQZ_CSSProperty_S_Placeholder::CQZ_CSSProperty_S_Placeholder(const QZ_CSSPropertyRow& row) : mRow(&row) {}

CQZ_CSSProperty_S_Placeholder* CQZ_CSSProperty_S_Placeholder::Clone() const
{
    // The copy points to the same row but has its own base URL member.
    return new CQZ_CSSProperty_S_Placeholder(*this);
}

int32_t CQZ_CSSProperty_S_Placeholder::GetID() const { return mRow->mID; }
bool CQZ_CSSProperty_S_Placeholder::IsRuleAttribute() const { return mRow->Has(kCSSTraitRuleAttribute); }
bool CQZ_CSSProperty_S_Placeholder::IsExtension() const { return mRow->Has(kCSSTraitExtension); }
bool CQZ_CSSProperty_S_Placeholder::IsPageFlowProperty() const { return mRow->Has(kCSSTraitPageFlow); }
bool CQZ_CSSProperty_S_Placeholder::IsInherited() const { return mRow->mInherited; }
bool CQZ_CSSProperty_S_Placeholder::IsFrameProperty() const { return mRow->Has(kCSSTraitFrameProperty); }
bool CQZ_CSSProperty_S_Placeholder::IsInheritedByCells() const { return mRow->Has(kCSSTraitInheritedByCells); }

bool CQZ_CSSProperty_S_Placeholder::IsInheritedByInline() const
{
    // The trait only takes inheritance away: a row that is not inherited answers false with or
    // without it.
    return mRow->mInherited && !mRow->Has(kCSSTraitNotInheritedByInline);
}

bool CQZ_CSSProperty_S_Placeholder::IsInheritedFromColumn() const
{
    // Unlike the inline test, this one does not look at mInherited, so a row that is not inherited
    // can still answer true.
    return !mRow->Has(kCSSTraitNotInheritedFromColumn);
}

bool CQZ_CSSProperty_S_Placeholder::IsKeptOnSplit() const { return !mRow->Has(kCSSTraitNotKeptOnSplit); }
bool CQZ_CSSProperty_S_Placeholder::IsApplicable() const { return !mRow->Has(kCSSTraitNotApplicable); }
bool CQZ_CSSProperty_S_Placeholder::AffectsLayout() const { return !mRow->Has(kCSSTraitNoLayoutEffect); }
const wchar_t* CQZ_CSSProperty_S_Placeholder::GetName() const { return mRow->mName; }
bool CQZ_CSSProperty_S_Placeholder::IsInColorGroup() const { return mRow->mGroup == kCSSGroupColor; }
bool CQZ_CSSProperty_S_Placeholder::IsInBoxGroup() const { return mRow->mGroup == kCSSGroupBox; }
bool CQZ_CSSProperty_S_Placeholder::IsInTableGroup() const { return mRow->mGroup == kCSSGroupTable; }
bool CQZ_CSSProperty_S_Placeholder::IsInTextGroup() const { return mRow->mGroup == kCSSGroupText; }
bool CQZ_CSSProperty_S_Placeholder::IsInLayoutGroup() const { return mRow->mGroup == kCSSGroupLayout; }
// Pass 1 is the default; the trait moves the property to pass 2.
int32_t CQZ_CSSProperty_S_Placeholder::GetICFPass() const { return mRow->Has(kCSSTraitICFPassTwo) ? 2 : 1; }
