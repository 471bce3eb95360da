// The position, overflow, visibility, z-index and next-class properties.
#include "QZ_CSSPositionProperties.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSPropertyFactory.h"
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

const QZ_CSSKeywordCode QZ_CSSPositionKeywords::kCodes[3] = {{L"absolute", 2, 2}, {L"relative", 1, 1}, {L"static", 3, 0}};
const QZ_CSSKeywordCode QZ_CSSOverflowKeywords::kCodes[4] = {
    {L"auto", 1, 1}, {L"visible", 2, 0}, {L"hidden", 4, 2}, {L"scroll", 5, 3}};
const QZ_CSSKeywordCode QZ_CSSVisibilityKeywords::kCodes[3] = {{L"inherit", 1, 0}, {L"visible", 2, 1}, {L"hidden", 3, 2}};

template <typename Keywords>
int32_t TQZ_CSSKeywordCodeProperty<Keywords>::ParseKeyword(const CQZ_CSSValue& value)
{
    for (const QZ_CSSKeywordCode& keyword : Keywords::kCodes)
        if (value.IsKeyword(keyword.mText))
            return keyword.mParsed;
    return 0;
}

template <typename Keywords>
bool TQZ_CSSKeywordCodeProperty<Keywords>::IsNoneValue()
{
    UpdateCache();
    return mCode == 0;
}

// Values without a keyword change nothing.
template <typename Keywords>
void TQZ_CSSKeywordCodeProperty<Keywords>::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i)
        for (const QZ_CSSKeywordCode& keyword : Keywords::kCodes)
            if (GetValueAt(i)->IsKeyword(keyword.mText))
                mCode = keyword.mStored;
}

template class TQZ_CSSKeywordCodeProperty<QZ_CSSPositionKeywords>;
template class TQZ_CSSKeywordCodeProperty<QZ_CSSOverflowKeywords>;
template class TQZ_CSSKeywordCodeProperty<QZ_CSSVisibilityKeywords>;

CQZ_CSSProperty* CQZ_CSSProperty_S_Position::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_Position; }

void CQZ_CSSProperty_S_Position::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mPosition = GetCode();
}

CQZ_CSSProperty* CQZ_CSSProperty_S_Overflow::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_Overflow; }

void CQZ_CSSProperty_S_Overflow::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mOverflow = GetCode();
}

CQZ_CSSProperty* CQZ_CSSProperty_S_Visibility::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_Visibility; }

void CQZ_CSSProperty_S_Visibility::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mVisibility = GetCode();
}

int32_t CQZ_CSSProperty_S_ZIndex::ClassifyValue(const CQZ_CSSValue& value)
{
    if (value.IsKeyword(L"auto"))
        return kZIndexAuto;
    return value.GetType() == QZ_CSS_VALUE_NUMBER ? kZIndexInteger : kZIndexOther;
}

CQZ_CSSProperty* CQZ_CSSProperty_S_ZIndex::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_ZIndex; }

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

CQZ_CSSProperty* CQZ_CSSProperty_S_NextClass::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_NextClass; }

void CQZ_CSSProperty_S_NextClass::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mClassName.Empty();
    for (int32_t i = 0; i < GetValueCount(); ++i)
        mClassName = GetValueAt(i)->GetText();
}

void QZ_RegisterCSSPositionProperties()
{
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_POSITION, CQZ_CSSProperty_S_Position::Make);
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_OVERFLOW, CQZ_CSSProperty_S_Overflow::Make);
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_VISIBILITY, CQZ_CSSProperty_S_Visibility::Make);
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_Z_INDEX, CQZ_CSSProperty_S_ZIndex::Make);
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_NEXT_CLASS, CQZ_CSSProperty_S_NextClass::Make);
}
