// The "float" property: twenty keywords in groups, later keywords overriding earlier ones of their group.
#include "QZ_CSSProperty_S_Float.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSPropertyMessages.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSValue.h"

namespace {

// Interprets "float" through two tables: one turns a keyword into a code, the other says which
// parts of the float value that code changes. QZ_CSSFloatKeywords::Apply uses them to build the
// value piece by piece, so keywords of different groups add up. Validate uses the group of each
// code to notice when a keyword replaces an earlier one. The box record and the HTML attribute
// both take the result from GetCachedValue.
enum FloatGroup : int32_t
{
    kNoGroup = 0,
    kSideGroup,
    kReferenceGroup,
    kExtentGroup,
    kOutsideGroup,
    kFlowGroup,
    kWrapGroup,
    kLengthGroup,
    kGroupCount
};

// The word "of" is accepted by itself but changes nothing, so "left of page" has the same effect
// as "left of-page".
constexpr int32_t kOfCode = 15;
constexpr int32_t kLastCode = 20;

// Different spellings may share a code: "of-page" and "page" are both 10. A code is also the row
// number in kFloatEffects, so the two tables have to change together.
const QZ_CSSKeyword kFloatKeywords[] = {
    {L"left", 1},       {L"right", 2},      {L"center", 3},     {L"none", 4},        {L"bleedleft", 5},
    {L"bleedright", 6}, {L"justified", 7},  {L"of-block", 8},   {L"block", 8},       {L"of-column", 9},
    {L"column", 9},     {L"of-page", 10},   {L"page", 10},      {L"bounds", 11},     {L"frame", 12},
    {L"outside", 13},   {L"inside", 14},    {L"of", kOfCode},   {L"flow", 16},       {L"noflow", 17},
    {L"no-flow", 17},   {L"local-flow", 18}, {L"localflow", 18}, {L"contour", 19},   {L"box", 20},
};

constexpr uint8_t kOutside = CQZ_CSSFloatValue::kOutside;
constexpr uint8_t kAround = CQZ_CSSFloatValue::kFlowAround;
constexpr uint8_t kLocal = CQZ_CSSFloatValue::kFlowLocal;
constexpr uint8_t kContour = CQZ_CSSFloatValue::kContour;

// What each code does to the float value, by code: its validation group, the side, reference and
// extent it sets (-1: left as it is), and the flag bits it sets and clears.
struct FloatEffect
{
    FloatGroup mGroup;
    int32_t mSide;
    int32_t mReference;
    int32_t mExtent;
    uint8_t mSetFlags;
    uint8_t mClearFlags;
};

// The row order is the code order; a row moved or inserted would give the keywords after it the
// wrong effect. Some keywords set two parts: "bleedleft" sets side 1 and reference 1.
const FloatEffect kFloatEffects[kLastCode + 1] = {
    {kNoGroup, -1, -1, -1, 0, 0},                   // no keyword
    {kSideGroup, 1, -1, -1, 0, 0},                  // left
    {kSideGroup, 2, -1, -1, 0, 0},                  // right
    {kSideGroup, 3, -1, -1, 0, 0},                  // center
    {kSideGroup, 0, -1, -1, 0, 0},                  // none
    {kSideGroup, 1, 1, -1, 0, 0},                   // bleedleft
    {kSideGroup, 2, 1, -1, 0, 0},                   // bleedright
    {kSideGroup, 3, 1, -1, 0, 0},                   // justified
    {kReferenceGroup, -1, 0, -1, 0, 0},             // of-block
    {kReferenceGroup, -1, 1, -1, 0, 0},             // of-column
    {kReferenceGroup, -1, 2, -1, 0, 0},             // of-page
    {kExtentGroup, -1, -1, 0, 0, 0},                // bounds
    {kExtentGroup, -1, -1, 1, 0, 0},                // frame
    {kOutsideGroup, -1, -1, -1, kOutside, 0},       // outside
    {kOutsideGroup, -1, -1, -1, 0, kOutside},       // inside
    {kNoGroup, -1, -1, -1, 0, 0},                   // of
    {kFlowGroup, -1, -1, -1, kAround, kLocal},      // flow
    {kFlowGroup, -1, -1, -1, 0, kAround | kLocal},  // noflow
    {kFlowGroup, -1, -1, -1, kAround | kLocal, 0},  // local-flow
    {kWrapGroup, -1, -1, -1, kContour, 0},          // contour
    {kWrapGroup, -1, -1, -1, 0, kContour},          // box
};

// The code must lie between 0 and kLastCode, since it is used as an index without a check.
void ApplyCode(CQZ_CSSFloatValue& value, int32_t code)
{
    const FloatEffect& effect = kFloatEffects[code];
    // The test is for 0 or more because 0 is a real setting: "none" sets side 0, and only -1
    // leaves the side alone.
    if (effect.mSide >= 0)
        value.mSide = effect.mSide;
    if (effect.mReference >= 0)
        value.mReference = effect.mReference;
    if (effect.mExtent >= 0)
        value.mExtent = effect.mExtent;
    // Bits outside the two masks are kept, so "outside" survives a later "flow". After
    // "local-flow", "flow" clears kLocal and leaves kAround set.
    value.mFlags = static_cast<uint8_t>((value.mFlags | effect.mSetFlags) & ~effect.mClearFlags);
}

// The numbers are sides, not keyword codes, so "bleedleft" with side 1 gives "left" and
// "justified" with side 3 gives "center". Side 0 has no entry.
const QZ_CSSKeyword kAlignAttributes[] = {{L"left", 1}, {L"right", 2}, {L"center", 3}};

} // namespace

void QZ_CSSFloatKeywords::Apply(CQZ_CSSFloatValue& value, const CQZ_CSSValue& declared, Pass&)
{
    int32_t code = CQZ_CSSProperty_S_Float::ParseKeyword(declared.GetText());
    // Lengths and unknown words have no code and leave the value untouched.
    if (code > 0)
        ApplyCode(value, code);
}

int32_t CQZ_CSSProperty_S_Float::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kFloatKeywords, text);
}

bool CQZ_CSSProperty_S_Float::Validate(CQZ_ParserMessages& messages)
{
    // A property without values is reported but still counts as valid.
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    bool seen[kGroupCount] = {};
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        // Lengths have no keyword code, so they start in a group of their own, where a second
        // length counts as overriding the first.
        FloatGroup group = kLengthGroup;
        if (!value.IsLength()) {
            int32_t code = ParseKeyword(value.GetText());
            // The range test must come before the code is used as a row number below.
            if (code < 1 || code > kLastCode) {
                ReportInvalidValue(messages, value, true);
                return false;
            }
            group = kFloatEffects[code].mGroup;
        }
        // "of" belongs to no group and may be repeated without a message.
        if (group == kNoGroup)
            continue;
        // Overriding is reported but does not fail the check: "left page right" gives one message,
        // at "right", and the result is true.
        if (seen[group])
            QZ_ReportOverridingAs(*this, messages, L"Found '%s' with value '%s': overriding previous value.\n", value);
        seen[group] = true;
    }
    return true;
}

void CQZ_CSSProperty_S_Float::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mFloat = GetCachedValue();
}

void CQZ_CSSProperty_S_Float::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    // The cached side already reflects the override order: for "left right" it is 2, which the
    // table turns into "right".
    QZ_SetTagKeywordAttribute(tag, L"align", kAlignAttributes, GetCachedValue().mSide);
}
