// The position, overflow, visibility, z-index and next-class properties.
#include "QZ_CSSPositionProperties.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSValue.h"

namespace {

struct Keyword
{
    const wchar_t* mText;
    int32_t mParsed; // what ParseKeyword answers
    int32_t mStored; // what the cache and the layout record keep
};

const Keyword kPositionKeywords[] = {{L"absolute", 2, 2}, {L"relative", 1, 1}, {L"static", 3, 0}};
const Keyword kOverflowKeywords[] = {{L"auto", 1, 1}, {L"visible", 2, 0}, {L"hidden", 4, 2}, {L"scroll", 5, 3}};
const Keyword kVisibilityKeywords[] = {{L"inherit", 1, 0}, {L"visible", 2, 1}, {L"hidden", 3, 2}};

template <size_t N>
int32_t ParseWith(const Keyword (&keywords)[N], const CQZ_CSSValue& value)
{
    for (const Keyword& keyword : keywords)
        if (value.IsKeyword(keyword.mText))
            return keyword.mParsed;
    return 0;
}

// The last keyword wins; values without one change nothing.
template <size_t N>
int32_t CacheCode(const Keyword (&keywords)[N], const CQZ_CSSProperty& property)
{
    int32_t code = 0;
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        int32_t parsed = ParseWith(keywords, *property.GetValueAt(i));
        for (const Keyword& keyword : keywords)
            if (parsed != 0 && keyword.mParsed == parsed)
                code = keyword.mStored;
    }
    return code;
}

const wchar_t* const kZIndexExpected = L"Invalid value for '%s': '%s'\nExpected: auto | <integer>\n";

enum ZIndexClass : int32_t
{
    kZIndexOther = 0,
    kZIndexAuto = 1,
    kZIndexInteger = 2,
};

} // namespace

int32_t CQZ_CSSProperty_S_Position::ParseKeyword(const CQZ_CSSValue& value)
{
    return ParseWith(kPositionKeywords, value);
}

CQZ_CSSProperty* CQZ_CSSProperty_S_Position::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_Position; }
bool CQZ_CSSProperty_S_Position::IsNoneValue() { UpdateCache(); return mCode == 0; }

void CQZ_CSSProperty_S_Position::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = CacheCode(kPositionKeywords, *this);
}

void CQZ_CSSProperty_S_Position::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mPosition = mCode;
}

int32_t CQZ_CSSProperty_S_Overflow::ParseKeyword(const CQZ_CSSValue& value)
{
    return ParseWith(kOverflowKeywords, value);
}

CQZ_CSSProperty* CQZ_CSSProperty_S_Overflow::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_Overflow; }
bool CQZ_CSSProperty_S_Overflow::IsNoneValue() { UpdateCache(); return mCode == 0; }

void CQZ_CSSProperty_S_Overflow::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = CacheCode(kOverflowKeywords, *this);
}

void CQZ_CSSProperty_S_Overflow::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mOverflow = mCode;
}

int32_t CQZ_CSSProperty_S_Visibility::ParseKeyword(const CQZ_CSSValue& value)
{
    return ParseWith(kVisibilityKeywords, value);
}

CQZ_CSSProperty* CQZ_CSSProperty_S_Visibility::Make(const CQZ_URL&) { return new CQZ_CSSProperty_S_Visibility; }
bool CQZ_CSSProperty_S_Visibility::IsNoneValue() { UpdateCache(); return mCode == 0; }

void CQZ_CSSProperty_S_Visibility::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = CacheCode(kVisibilityKeywords, *this);
}

void CQZ_CSSProperty_S_Visibility::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mVisibility = mCode;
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
