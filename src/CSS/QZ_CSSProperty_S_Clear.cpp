// The "clear" property: side, reference area, extent, inside or outside, and an extra distance.
#include "QZ_CSSProperty_S_Clear.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSValue.h"

namespace {

// A keyword's group and what it sets within the group.
enum ClearGroup : int32_t
{
    kNoGroup = 0,
    kSideGroup,
    kReferenceGroup,
    kExtentGroup,
    kOutsideGroup,
    kDistanceGroup,
    // A group of its own lets "of" pass validation while setting nothing, so it may stand before a
    // word such as "page".
    kFillerWord,
    // Has to stay last, since it gives the size of the table of seen groups in Validate.
    kGroupCount
};

struct ClearKeyword
{
    const wchar_t* mKeyword;
    ClearGroup mGroup;
    // The meaning depends on the group: 1 is left for a side, the column for a reference and the
    // frame for an extent.
    int32_t mCode;
};

const ClearKeyword kClearKeywords[] = {
    {L"none", kSideGroup, 0},         {L"left", kSideGroup, 1},           {L"right", kSideGroup, 2},
    {L"both", kSideGroup, 3},         {L"all", kSideGroup, 3},            {L"of-block", kReferenceGroup, 0},
    {L"block", kReferenceGroup, 0},   {L"of-column", kReferenceGroup, 1}, {L"column", kReferenceGroup, 1},
    {L"of-page", kReferenceGroup, 2}, {L"page", kReferenceGroup, 2},      {L"bounds", kExtentGroup, 0},
    {L"frame", kExtentGroup, 1},      {L"outside", kOutsideGroup, 1},     {L"inside", kOutsideGroup, 0},
    {L"of", kFillerWord, 0},
};

// Side 0, "none", has no row. The code 3, stored for both "both" and "all", is written as "all",
// the word HTML uses.
const QZ_CSSKeyword kClearAttributes[] = {{L"left", 1}, {L"right", 2}, {L"all", 3}};

const ClearKeyword* FindClearKeyword(const CQZ_CSSValue& value)
{
    // A value with arguments is a function and not a keyword, even if its name matches a row.
    if (value.HasArguments())
        return nullptr;
    for (const ClearKeyword& row : kClearKeywords) {
        if (value.GetText().EqualNoCase(row.mKeyword))
            return &row;
    }
    return nullptr;
}

ClearGroup GroupOf(const CQZ_CSSValue& value)
{
    // Lengths have no row in the keyword table, so they are recognised before the lookup.
    if (value.IsLength())
        return kDistanceGroup;
    const ClearKeyword* keyword = FindClearKeyword(value);
    return keyword ? keyword->mGroup : kNoGroup;
}

void ApplyKeyword(CQZ_CSSClearValue& clear, const ClearKeyword& keyword)
{
    switch (keyword.mGroup) {
    case kSideGroup:
        clear.mSide = keyword.mCode;
        break;
    case kReferenceGroup:
        clear.mReference = keyword.mCode;
        break;
    case kExtentGroup:
        clear.mExtent = keyword.mCode;
        break;
    case kOutsideGroup:
        if (keyword.mCode)
            clear.mFlags |= CQZ_CSSClearValue::kOutside;
        else
            clear.mFlags &= static_cast<uint8_t>(~CQZ_CSSClearValue::kOutside);
        break;
    default:
        break;
    }
}

} // namespace

bool CQZ_CSSProperty_S_Clear::Validate(CQZ_ParserMessages& messages)
{
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    bool seen[kGroupCount] = {};
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        ClearGroup group = GroupOf(value);
        if (group == kNoGroup) {
            ReportInvalidValue(messages, value, true);
            return false;
        }
        // The filler is skipped before the duplicate check, so using "of" twice raises no message.
        if (group == kFillerWord)
            continue;
        if (seen[group])
            ReportOverriding(messages, value);
        seen[group] = true;
    }
    return true;
}

// Takes one declared value at a time. The pass remembers between calls whether a side is settled,
// so the same pass must serve the values of one declaration, in order.
void QZ_CSSClearKeywords::Apply(CQZ_CSSClearValue& value, const CQZ_CSSValue& declared, Pass& pass)
{
    if (declared.IsLength()) {
        value.mDistance.SetFromValue(declared);
        // A distance needs a side to act on, so left is assumed. "10px" clears left, "right 10px"
        // keeps right, and in "10px right" the later keyword replaces the assumed left.
        if (!pass.mSideGiven)
            value.mSide = 1;
        pass.mSideGiven = true;
        return;
    }
    const ClearKeyword* keyword = FindClearKeyword(declared);
    if (!keyword)
        return;
    ApplyKeyword(value, *keyword);
    // An explicit "none" counts as a side too, so a distance after it does not switch to left.
    pass.mSideGiven = pass.mSideGiven || keyword->mGroup == kSideGroup;
}

void CQZ_CSSProperty_S_Clear::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mClear = GetCachedValue();
}

void CQZ_CSSProperty_S_Clear::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    // Only the side reaches the tag; reference, extent and distance have no counterpart in the
    // attribute.
    QZ_SetTagKeywordAttribute(tag, L"clear", kClearAttributes, GetCachedValue().mSide);
}
