// The position, overflow, visibility, z-index and next-class properties.
#include "QZ_CSSPositionProperties.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValue.h"

namespace {

const wchar_t* const kZIndexExpected = L"Invalid value for '%s': '%s'\nExpected: auto | <integer>\n";

enum ZIndexClass : int32_t
{
    kZIndexOther = 0,
    kZIndexAuto = 1,
    kZIndexInteger = 2,
};

} // namespace

using Layout = CQZ_CSSComputedLayout;
const QZ_CSSKeywordCode QZ_CSSPositionKeywords::kCodes[3] = {
    {L"absolute", 2, Layout::kPositionAbsolute}, {L"relative", 1, Layout::kPositionRelative},
    {L"static", 3, Layout::kPositionStatic}};
const QZ_CSSKeywordCode QZ_CSSOverflowKeywords::kCodes[4] = {
    {L"auto", 1, Layout::kOverflowAuto}, {L"visible", 2, Layout::kOverflowVisible},
    {L"hidden", 4, Layout::kOverflowHidden}, {L"scroll", 5, Layout::kOverflowScroll}};
const QZ_CSSKeywordCode QZ_CSSVisibilityKeywords::kCodes[3] = {
    {L"inherit", 1, Layout::kVisibilityInherit}, {L"visible", 2, Layout::kVisible}, {L"hidden", 3, Layout::kHidden}};

template <typename TTable>
int32_t TQZ_CSSLastKeywordCode<TTable>::ParseKeyword(const CQZ_CSSValue& value)
{
    for (const QZ_CSSKeywordCode& keyword : TTable::kCodes)
        if (value.IsKeyword(keyword.mText))
            return keyword.mParsed;
    return 0;
}

template <typename TTable>
void TQZ_CSSLastKeywordCode<TTable>::Apply(int32_t& code, const CQZ_CSSValue& value, Pass&)
{
    for (const QZ_CSSKeywordCode& keyword : TTable::kCodes)
        if (value.IsKeyword(keyword.mText))
            code = keyword.mStored;
}

template struct TQZ_CSSLastKeywordCode<QZ_CSSPositionKeywords>;
template struct TQZ_CSSLastKeywordCode<QZ_CSSOverflowKeywords>;
template struct TQZ_CSSLastKeywordCode<QZ_CSSVisibilityKeywords>;

void CQZ_CSSProperty_S_Position::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mPosition = static_cast<CQZ_CSSComputedLayout::Position>(GetCachedValue());
}

void CQZ_CSSProperty_S_Overflow::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mOverflow = static_cast<CQZ_CSSComputedLayout::Overflow>(GetCachedValue());
}

void CQZ_CSSProperty_S_Visibility::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mVisibility = static_cast<CQZ_CSSComputedLayout::Visibility>(GetCachedValue());
}

int32_t CQZ_CSSProperty_S_ZIndex::ClassifyValue(const CQZ_CSSValue& value)
{
    if (value.IsKeyword(L"auto"))
        return kZIndexAuto;
    return value.GetType() == QZ_CSS_VALUE_NUMBER ? kZIndexInteger : kZIndexOther;
}

bool CQZ_CSSProperty_S_ZIndex::Validate(CQZ_ParserMessages& messages)
{
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    if (GetValueCount() > 1) {
        ReportTooManyValues(messages);
        return false;
    }
    const CQZ_CSSValue& value = *GetValueAt(0);
    if (value.IsNumber() || value.IsKeyword(L"auto"))
        return true;
    ReportValueError(messages, kZIndexExpected, value);
    return false;
}

bool CQZ_CSSProperty_S_ZIndex::IsNoneValue()
{
    UpdateCache();
    return (mZFlags & kAuto) != 0 && mInteger == 0;
}

void CQZ_CSSProperty_S_ZIndex::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mZFlags = kAuto;
    mInteger = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        switch (ClassifyValue(value)) {
        case kZIndexAuto:
            mZFlags |= kAuto;
            mInteger = 0;
            break;
        case kZIndexInteger:
            mZFlags &= ~kAuto;
            mInteger = value.GetInteger();
            break;
        default:
            break;
        }
    }
}

void CQZ_CSSProperty_S_ZIndex::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mZIndexFlags = mZFlags;
    record.mZIndex = mInteger;
}

void CQZ_CSSProperty_S_NextClass::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mClassName.Empty();
    for (int32_t i = 0; i < GetValueCount(); ++i)
        mClassName = GetValueAt(i)->GetText();
}
