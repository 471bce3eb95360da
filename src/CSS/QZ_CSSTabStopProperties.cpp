// The tab-stop and vertical-align properties: their word grammars, the tab-stop list, nesting depth and precedence.
#include "QZ_CSSTabStopProperties.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSPropertyMessages.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_DebugPrint.h"
#include "QZ_ExportContext.h"
#include "QZ_ParserMessages.h"

namespace {

// Turns the words of two style properties into codes and folds them into cached results for the
// computed records. Tab stops are read left to right: setting words change a running state, and a
// position or a tab-stop(...) value adds a stop to the list. Vertical-align folds its words into
// one record, and applying that record to text also counts how deep equal kinds are nested. Both
// rebuild their cache when the values have changed, and their getters trigger that rebuild, so
// callers need no separate update. The word codes do arithmetic duty as well: subtracting the
// first code of a range gives the stored setting, so table and enum numbers must move together.
const QZ_CSSKeyword kTabWords[] = {
    {L"left", 1},   {L"right", 2},  {L"center", 3}, {L"decimal", 4},     {L"bar", 5},
    {L"normal", 6}, {L"dotted", 7}, {L"dashed", 8}, {L"underlined", 9}, {L"repeat", 14},
    {L"none", 12},
};

using VerticalAlign = CQZ_CSSVerticalAlignValue;
// The position words carry Kind values that ReadAlign casts straight back, so they must stay
// within 1 to 12 and avoid 10, which ParseKeyword returns for a quantity.
const QZ_CSSKeyword kAlignWords[] = {
    {L"baseline", VerticalAlign::kBaseline},          {L"middle", VerticalAlign::kMiddle},
    {L"sub", VerticalAlign::kSub},                    {L"super", VerticalAlign::kSuper},
    {L"text-top", VerticalAlign::kTextTop},           {L"text-bottom", VerticalAlign::kTextBottom},
    {L"top", VerticalAlign::kTop},                    {L"bottom", VerticalAlign::kBottom},
    {L"center", VerticalAlign::kCenter},              {L"absolute-top", VerticalAlign::kAbsoluteTop},
    {L"absolute-bottom", VerticalAlign::kAbsoluteBottom},
    {L"of", 13},    {L"block", 14},   {L"column", 15},  {L"page", 16},
    {L"bounds", 17}, {L"frame", 18},  {L"inside", 19},  {L"outside", 20},
};

// The HTML align attribute of each vertical-align kind that has one.
const QZ_CSSKeyword kAlignAttributes[] = {
    {L"bottom", 1}, {L"bottom", 6}, {L"bottom", 8}, {L"bottom", 11}, {L"middle", 2},
    {L"middle", 9}, {L"top", 5},    {L"top", 7},
};

// The groups from 0 up index the flag array in Validate, and kGroupCount sizes it. kNoGroup is -1
// and must be filtered out before any indexing.
enum AlignGroup : int32_t { kNoGroup = -1, kPositionGroup, kReferenceGroup, kExtentGroup, kSideGroup, kGroupCount };

constexpr int32_t kLastPositionWord = 12;
constexpr int32_t kLastWord = 20;
// Keeps the nesting depth in 0 to 255: one more level after 255 gives 256 & 0xFF = 0.
constexpr uint32_t kDepthMask = 0xFF;

const wchar_t* const kOverridingAlign = L"Found '%s' with value '%s': overriding previous value.\n";

// Expects a word that Validate has already accepted. The tests climb through the code ranges, so
// their order matters: 15 (column) passes the first range test and lands in the reference group.
int32_t GroupOf(int32_t word)
{
    // "of" is 13, just below the first reference word, so without this early exit it would count
    // as a position.
    if (word == CQZ_CSSProperty_S_VerticalAlign::kOf)
        return kNoGroup;
    if (word < CQZ_CSSProperty_S_VerticalAlign::kFirstReference)
        return kPositionGroup;
    if (word < CQZ_CSSProperty_S_VerticalAlign::kFirstExtent)
        return kReferenceGroup;
    if (word < CQZ_CSSProperty_S_VerticalAlign::kInside)
        return kExtentGroup;
    return kSideGroup;
}

bool IsNesting(int32_t kind)
{
    return kind == CQZ_CSSVerticalAlignValue::kSub || kind == CQZ_CSSVerticalAlignValue::kSuper;
}

// The running settings of the keyword sequence, and one tab-stop(...) value's settings.
struct TabSettings
{
    // These defaults describe a stop given by a bare position: left, normal leader, "." as the
    // decimal character, no repeat.
    int32_t mKind = CQZ_VTabStop::kLeft;
    int32_t mLeader = CQZ_VTabStop::kNormal;
    wchar_t mCharacter = L'.';
    bool mRepeat = false;
};

// Applies one word to the settings; true when the list gains a bar stop's flag.
bool ApplyTabWord(TabSettings& settings, int32_t word, const CQZ_CSSValue& value)
{
    using Tabs = CQZ_CSSProperty_S_TextTabStops;
    if (word >= Tabs::kFirstKind && word < Tabs::kFirstLeader) {
        // Maps codes 1 to 5 onto 0 to 4, so "bar" becomes 5 - 1 = 4. CQZ_VTabStop's kinds must
        // keep the same order as the table.
        settings.mKind = word - Tabs::kFirstKind;
        return settings.mKind == CQZ_VTabStop::kBar;
    }
    // Codes 6 to 9 become leaders 0 to 3; "dotted" is 7 - 6 = 1.
    if (word >= Tabs::kFirstLeader && word < Tabs::kCharacter)
        settings.mLeader = word - Tabs::kFirstLeader;
    else if (word == Tabs::kCharacter) {
        // A result of -1 means no usable character, and the decimal character then goes back to
        // ".", even if an earlier word had set another.
        int32_t character = value.GetCharacter();
        settings.mCharacter = character == -1 ? L'.' : static_cast<wchar_t>(character);
    } else if (word == Tabs::kRepeat)
        settings.mRepeat = true;
    // Words outside the branches above, such as an invalid 0 or "none", leave the settings as they
    // were.
    return false;
}

// Copies the settings into a newly allocated stop, so later changes to the running settings don't
// reach stops already made. The pointer ends up in mStops.Add; nothing here deletes it.
CQZ_VTabStop* MakeStop(const TabSettings& settings, const CQZ_CSSLength& position)
{
    auto* stop = new CQZ_VTabStop();
    stop->mType = settings.mKind;
    stop->mLeader = settings.mLeader;
    stop->mDecimalCharacter = settings.mCharacter;
    stop->mRepeat = settings.mRepeat;
    stop->mLength = position;
    return stop;
}

} // namespace

// ---- text-tab-stops ----

int32_t CQZ_CSSProperty_S_TextTabStops::ClassifyValue(const CQZ_CSSValue& value)
{
    // The tests run from most to least specific. A quantity is a position even when it is one
    // character long, and the single-character test comes last so that it takes just what the
    // others left.
    if (value.GetText().IsEmpty())
        return kInvalid;
    if (value.IsQuantity())
        return kPosition;
    if (value.IsFunction(L"tab-stop"))
        return kTabStop;
    int32_t word = QZ_LookupCSSKeyword(kTabWords, value.GetText());
    if (word != kInvalid)
        return word;
    if (value.IsFunction(L"char") || value.GetText().GetLength() == 1)
        return kCharacter;
    return kInvalid;
}

// Reports each unrecognised value instead of stopping at the first. A tab-stop(...) value is
// accepted by its function name; its arguments are not looked at here.
bool CQZ_CSSProperty_S_TextTabStops::Validate(CQZ_ParserMessages& messages)
{
    bool valid = true;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (ClassifyValue(value) == kInvalid) {
            ReportInvalidValue(messages, value, true);
            valid = false;
        }
    }
    return valid;
}

// Starts from default settings, not from the running ones, so "right tab-stop(1in)" gives a left
// stop. Arguments may come in any order because the stop is made after the loop; a later position
// replaces an earlier one, and unrecognised arguments change nothing.
CQZ_VTabStop* CQZ_CSSProperty_S_TextTabStops::MakeStopFromFunction(const CQZ_CSSValue& function)
{
    TabSettings settings;
    CQZ_CSSLength position;
    for (int32_t i = 0; i < function.GetArgumentCount(); ++i) {
        const CQZ_CSSValue& argument = *function.GetArgument(i);
        int32_t word = ClassifyValue(argument);
        if (word == kPosition)
            position = CQZ_CSSLength(argument.GetNumber(), argument.GetType());
        else if (ApplyTabWord(settings, word, argument))
            mStops.SetHasBarStops(true);
    }
    return MakeStop(settings, position);
}

// Setting words affect the positions after them and stay in force until changed. "dotted 1in right
// 2in" gives a left dotted stop at 1in and a right dotted stop at 2in. "none" drops the stops
// gathered so far, but positions after it are still added.
void CQZ_CSSProperty_S_TextTabStops::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mStops.RemoveAll();
    // The bar flag is set separately from adding stops, so a rebuild has to reset it explicitly.
    mStops.SetHasBarStops(false);
    TabSettings running;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        int32_t word = ClassifyValue(value);
        if (word == kPosition)
            mStops.Add(MakeStop(running, CQZ_CSSLength(value.GetNumber(), value.GetType())));
        else if (word == kNone)
            mStops.RemoveAll();
        else if (word == kTabStop)
            mStops.Add(MakeStopFromFunction(value));
        else if (ApplyTabWord(running, word, value))
            mStops.SetHasBarStops(true);
    }
}

void CQZ_CSSProperty_S_TextTabStops::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mTabStops = GetStops();
}

// ---- vertical-align ----

int32_t CQZ_CSSProperty_S_VerticalAlign::ParseKeyword(const CQZ_String& text)
{
    if (text.IsEmpty())
        return 0;
    // Must agree with kQuantity being absent from the table: code 10 comes from here alone.
    if (QZ_IsCSSQuantityText(text))
        return kQuantity;
    return QZ_LookupCSSKeyword(kAlignWords, text);
}

// The words of the declaration in order; later words of a group win.
CQZ_CSSVerticalAlignValue CQZ_CSSProperty_S_VerticalAlign::ReadAlign(const CQZ_CSSProperty& property)
{
    CQZ_CSSVerticalAlignValue align;
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *property.GetValueAt(i);
        int32_t word = ParseKeyword(value.GetText());
        // Has to be tested before the position range, since 10 lies inside 1 to 12 and would
        // otherwise be cast to a Kind. A quantity on its own implies baseline, while one after a
        // position word keeps that word's kind.
        if (word == kQuantity) {
            align.mOffset = CQZ_CSSLength(value.GetNumber(), value.GetType());
            if (align.mKind == CQZ_CSSVerticalAlignValue::kNotGiven)
                align.mKind = CQZ_CSSVerticalAlignValue::kBaseline;
        } else if (word >= 1 && word <= kLastPositionWord) {
            align.mKind = static_cast<CQZ_CSSVerticalAlignValue::Kind>(word);
            // A position word cancels an earlier offset, so order counts: "super 20%" keeps 20 as
            // the offset number, but "20% super" ends with 0.
            align.mOffset.mNumber = 0.0f;
        } else if (word >= kFirstReference && word < kFirstExtent) {
            // "block" gives 0, "column" 1 and "page" 2. IsNoneValue treats 0 as the default.
            align.mReference = word - kFirstReference;
        } else if (word >= kFirstExtent && word < kInside) {
            align.mExtent = word - kFirstExtent;
        } else if (word == kInside) {
            // Touches a single bit, so the last of "inside" and "outside" wins and the other flags
            // survive.
            align.mFlags &= static_cast<uint8_t>(~CQZ_CSSVerticalAlignValue::kOutside);
        } else if (word == kOutside) {
            align.mFlags |= CQZ_CSSVerticalAlignValue::kOutside;
        }
    }
    return align;
}

void CQZ_CSSProperty_S_VerticalAlign::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mAlign = ReadAlign(*this);
}

// Stops at the first bad value, but a repeated group is merely reported: "top bottom" gets a
// message for "bottom" and still passes. An empty declaration is valid.
bool CQZ_CSSProperty_S_VerticalAlign::Validate(CQZ_ParserMessages& messages)
{
    bool given[kGroupCount] = {};
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        int32_t group = kPositionGroup;
        // A percentage goes straight to the position group, because the word check below refuses
        // quantities.
        if (!value.IsPercent()) {
            int32_t word = ParseKeyword(value.GetText());
            if (word == 0 || word == kQuantity || word > kLastWord) {
                ReportInvalidValue(messages, value, false);
                return false;
            }
            group = GroupOf(word);
        }
        if (group == kNoGroup)
            continue;
        if (given[group])
            QZ_ReportOverridingAs(*this, messages, kOverridingAlign, value);
        given[group] = true;
    }
    return true;
}

// Spelling out the defaults counts as none too: "baseline block bounds inside" has reference 0,
// extent 0 and no outside flag.
bool CQZ_CSSProperty_S_VerticalAlign::IsNoneValue()
{
    const CQZ_CSSVerticalAlignValue& align = GetAlign();
    bool baseline = align.mKind == CQZ_CSSVerticalAlignValue::kNotGiven ||
                    align.mKind == CQZ_CSSVerticalAlignValue::kBaseline;
    return baseline && align.mDepth == 0 && align.mOffset.mNumber == 0.0f && align.mReference == 0 &&
           align.mExtent == 0 && (align.mFlags & CQZ_CSSVerticalAlignValue::kOutside) == 0;
}

// Importance is weighed before nesting. A superscript replaces a subscript, but not another
// superscript, even when this one is important and the other is not.
bool CQZ_CSSProperty_S_VerticalAlign::Overrides(const CQZ_CSSProperty& other) const
{
    if (other.GetID() != GetID())
        return false;
    if (other.IsImportant() && !IsImportant())
        return false;
    // ReadAlign parses the values afresh because this method is const and can't refresh the cache.
    int32_t kind = ReadAlign(*this).mKind;
    return !(IsNesting(kind) && kind == ReadAlign(other).mKind);
}

void CQZ_CSSProperty_S_VerticalAlign::ApplyToText(CQZ_CSSComputedText& record)
{
    const CQZ_CSSVerticalAlignValue& align = GetAlign();
    CQZ_CSSVerticalAlignValue& target = record.mVerticalAlign;
    // Must run before mKind is overwritten, as it compares the old kind with the new. A record at
    // super with depth 0 goes to depth 1 on another super, and back to 0 on a sub.
    target.mDepth = target.mKind == align.mKind ? static_cast<int32_t>((target.mDepth + 1) & kDepthMask) : 0;
    target.mKind = align.mKind;
    target.mOffset = align.mOffset;
    target.mReference = align.mReference;
    target.mExtent = align.mExtent;
    // Takes over the outside bit alone and keeps the record's other flag bits.
    target.mFlags = static_cast<uint8_t>((target.mFlags & ~CQZ_CSSVerticalAlignValue::kOutside) |
                                         (align.mFlags & CQZ_CSSVerticalAlignValue::kOutside));
}

void CQZ_CSSProperty_S_VerticalAlign::Export(int32_t, CQZ_ExportContext& context)
{
    QZ_DebugPrint(L"WARNING: CQZ_CSSProperty_S_VerticalAlign: Export: Broken!");
    if (GetValueCount() == 0)
        return;
    context.Write(L"align=");
    context.WriteQuoted(GetValueAt(0)->GetText());
}

// Kind 2 writes align="middle" over any existing align. Kinds without a row, such as 3 or 12,
// leave the tag untouched.
void CQZ_CSSProperty_S_VerticalAlign::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    QZ_SetTagKeywordAttribute(tag, L"align", kAlignAttributes, GetAlign().mKind);
}
