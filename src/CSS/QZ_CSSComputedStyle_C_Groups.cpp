// Computing the five records from the declarations: group bits, pass order, creation and inheritance.
#include "QZ_CSSComputedStyle.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSListRecords.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_CSSProperty.h"

namespace {

bool AnyDeclaration(const CQZ_CSSProperty&) { return true; }
bool InBoxGroup(const CQZ_CSSProperty& p) { return p.IsInBoxGroup(); }
bool InTableGroup(const CQZ_CSSProperty& p) { return p.IsInTableGroup(); }
bool InTextGroup(const CQZ_CSSProperty& p) { return p.IsInTextGroup(); }
bool InLayoutGroup(const CQZ_CSSProperty& p) { return p.IsInLayoutGroup(); }

// The first group a declaration belongs to, in this order, gives its bit.
uint8_t GroupBitOf(const CQZ_CSSProperty& p)
{
    // The order matters only for the group bits: a declaration in both the colour and the box
    // group sets kColorGroup alone. The Make methods test membership themselves, so such a
    // declaration still reaches both records.
    if (p.IsInColorGroup())
        return CQZ_CSSComputedStyle::kColorGroup;
    if (p.IsInBoxGroup())
        return CQZ_CSSComputedStyle::kBoxGroup;
    if (p.IsInTextGroup())
        return CQZ_CSSComputedStyle::kTextGroup;
    if (p.IsInTableGroup())
        return CQZ_CSSComputedStyle::kTableGroup;
    // A declaration in none of the five groups adds no bit.
    return p.IsInLayoutGroup() ? CQZ_CSSComputedStyle::kLayoutGroup : 0;
}

// The text record's passes in order over the declarations of its group, which are picked from the list
// once for all three; false, and nothing applied, when more are found than the room for them.
bool RunTextPasses(const CQZ_CSSPropertyList& list, CQZ_CSSComputedText& record)
{
    constexpr int32_t kMost = 32;
    CQZ_CSSProperty* picked[kMost];
    int32_t count = 0;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* p = list.GetProperty(i);
        if (!p->IsInTextGroup())
            continue;
        // Exactly 32 declarations fit. The 33rd ends the call before any pass has touched the
        // record, so the caller can run the passes from the start without applying anything twice.
        if (count == kMost)
            return false;
        picked[count++] = p;
    }
    // The pass is the outer loop: with declarations A and B, ApplyToText runs on A and B before
    // ApplyToText2 sees A. A later pass can therefore build on what the whole list gave in the
    // earlier one.
    for (void (CQZ_CSSProperty::*apply)(CQZ_CSSComputedText&) :
         {&CQZ_CSSProperty::ApplyToText, &CQZ_CSSProperty::ApplyToText2, &CQZ_CSSProperty::ApplyToTextLast}) {
        for (int32_t i = 0; i < count; ++i) {
            CQZ_CSSProperty& p = *picked[i];
            if (p.HaveValuesChanged())
                p.UpdateCache();
            (p.*apply)(record);
        }
    }
    return true;
}

} // namespace

// Recomputes the group bits after a change of the list; until the next Invalidate, further calls
// return at once.
void CQZ_CSSComputedStyle::UpdateGroupFlags()
{
    if (!(mFlags & kGroupsStale))
        return;
    // Drops the stale mark and the old group bits together. kTextSeeded has to survive, because it
    // says whose record mText is: without it GetText would return the parent's record as this
    // style's own.
    mFlags &= kElementMark | kTextSeeded;
    const CQZ_CSSPropertyList& list = GetProperties();
    for (int32_t i = 0; i < list.GetSize(); ++i)
        mFlags |= GroupBitOf(*list.GetProperty(i));
}

bool CQZ_CSSComputedStyle::HasGroup(uint8_t bit)
{
    UpdateGroupFlags();
    return (mFlags & bit) != 0;
}

bool CQZ_CSSComputedStyle::HasColorProperties() { return HasGroup(kColorGroup); }
bool CQZ_CSSComputedStyle::HasBoxProperties() { return HasGroup(kBoxGroup); }
bool CQZ_CSSComputedStyle::HasTableProperties() { return HasGroup(kTableGroup); }
bool CQZ_CSSComputedStyle::HasLayoutProperties() { return HasGroup(kLayoutGroup); }

bool CQZ_CSSComputedStyle::IsAbsolutelyPositioned()
{
    return HasLayoutProperties() && GetLayout().mPosition == CQZ_CSSComputedLayout::kPositionAbsolute;
}

bool CQZ_CSSComputedStyle::IsRelativelyPositioned()
{
    return HasLayoutProperties() && GetLayout().mPosition == CQZ_CSSComputedLayout::kPositionRelative;
}

// One pass in list order, so that a later declaration overwrites an earlier one field by field.
template <typename Record>
void CQZ_CSSComputedStyle::RunPass(Record& record, Filter member, void (CQZ_CSSProperty::*apply)(Record&)) const
{
    // Both the filter and the order come from the list itself, so the group bits need not be up to
    // date here.
    const CQZ_CSSPropertyList& list = GetProperties();
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty& p = *list.GetProperty(i);
        if (!member(p))
            continue;
        if (p.HaveValuesChanged())
            p.UpdateCache();
        (p.*apply)(record);
    }
}

// Returns a new record that is not yet shared, so the caller may still change it, as
// ResolveBackgroundURL does with the image address, before handing it to Share.
CQZ_CSSComputedColor* CQZ_CSSComputedStyle::MakeColor() const
{
    auto* made = new CQZ_CSSComputedColor;
    made->SetStale(false);
    RunPass(*made, AnyDeclaration, &CQZ_CSSProperty::ApplyToColor);
    RunPass(*made, AnyDeclaration, &CQZ_CSSProperty::ApplyToColor2);
    return made;
}

CQZ_CSSComputedBox* CQZ_CSSComputedStyle::MakeBox() const
{
    auto* made = new CQZ_CSSComputedBox;
    made->SetStale(false);
    RunPass(*made, InBoxGroup, &CQZ_CSSProperty::ApplyToBox);
    // The second pass starts once the first has gone through the whole list, so it finds the first
    // pass's values complete.
    RunPass(*made, InBoxGroup, &CQZ_CSSProperty::ApplyToBox2);
    return made;
}

CQZ_CSSComputedTable* CQZ_CSSComputedStyle::MakeTable() const
{
    auto* made = new CQZ_CSSComputedTable;
    made->SetStale(false);
    RunPass(*made, InTableGroup, &CQZ_CSSProperty::ApplyToTable);
    RunPass(*made, InTableGroup, &CQZ_CSSProperty::ApplyToTable2);
    return made;
}

CQZ_CSSComputedLayout* CQZ_CSSComputedStyle::MakeLayout() const
{
    auto* made = new CQZ_CSSComputedLayout;
    made->SetStale(false);
    RunPass(*made, InLayoutGroup, &CQZ_CSSProperty::ApplyToLayout);
    return made;
}

// A text record starts from the parent's font where InheritText gave it one.
void CQZ_CSSComputedStyle::ComputeText()
{
    auto* made = new CQZ_CSSComputedText;
    made->SetStale(false);
    if (mText && (mFlags & kTextSeeded)) {
        // Without a seed these four fields keep the record's defaults: 12 points, size index 3,
        // weight 400 and line height 0. The other fields start from their defaults in either case.
        made->mFontSize = mText->mFontSize;
        made->mSizeIndex = mText->mSizeIndex;
        made->mWeight = mText->mWeight;
        made->mLineHeight = mText->mLineHeight;
    }
    // Must follow the copying above, since it gives up the hold on the seed and clears mText and
    // kTextSeeded.
    FreeText();
    // On false the record still has just its starting values, so the general passes below do the
    // whole work, filtering the list anew in each.
    if (!RunTextPasses(GetProperties(), *made)) {
        RunPass(*made, InTextGroup, &CQZ_CSSProperty::ApplyToText);
        RunPass(*made, InTextGroup, &CQZ_CSSProperty::ApplyToText2);
        RunPass(*made, InTextGroup, &CQZ_CSSProperty::ApplyToTextLast);
    }
    // Share may answer with another, equal record, so made is not used after this line.
    mText = TQZ_CSSSharedRecords<CQZ_CSSComputedText>::Share(made);
}

// The first holder of the list to read a record computes it, and the table of its kind may answer
// an equal record made before (every page frame of a page definition computes the same layout).
template <typename Record>
const Record& CQZ_CSSComputedStyle::GetListRecord(Record* (CQZ_CSSComputedStyle::*make)() const)
{
    CQZ_CSSListRecords& records = mProperties.GetRecords();
    if (const Record* kept = records.Get<Record>())
        return *kept;
    // The record is kept beside the list, not in this style, so other styles holding the same list
    // find it through Get.
    return *records.Keep(TQZ_CSSSharedRecords<Record>::Share((this->*make)()));
}

const CQZ_CSSComputedColor& CQZ_CSSComputedStyle::GetColor()
{
    return GetListRecord(&CQZ_CSSComputedStyle::MakeColor);
}

const CQZ_CSSComputedBox& CQZ_CSSComputedStyle::GetBox()
{
    return GetListRecord(&CQZ_CSSComputedStyle::MakeBox);
}

const CQZ_CSSComputedTable& CQZ_CSSComputedStyle::GetTable()
{
    return GetListRecord(&CQZ_CSSComputedStyle::MakeTable);
}

const CQZ_CSSComputedText& CQZ_CSSComputedStyle::GetText()
{
    // A seeded record is the parent's, so it counts as not computed yet. ComputeText clears the
    // seed mark, and later calls return the stored record until it is freed or replaced.
    if (!mText || (mFlags & kTextSeeded))
        ComputeText();
    return *mText;
}

const CQZ_CSSComputedLayout& CQZ_CSSComputedStyle::GetLayout()
{
    return GetListRecord(&CQZ_CSSComputedStyle::MakeLayout);
}

// The mark is cleared along with the pointer because it describes that pointer; left set, it would
// make the next record stored look like a seed.
void CQZ_CSSComputedStyle::FreeText()
{
    TQZ_CSSSharedRecords<CQZ_CSSComputedText>::Release(mText);
    mText = nullptr;
    mFlags &= static_cast<uint8_t>(~kTextSeeded);
}

void CQZ_CSSComputedStyle::CopyTextOf(const CQZ_CSSComputedStyle& other)
{
    if (&other == this)
        return;
    // This style takes a hold of its own, so either style can later release the record without
    // ending the other's hold.
    if (other.mText)
        TQZ_CSSSharedRecords<CQZ_CSSComputedText>::Hold(other.mText);
    FreeText();
    mText = other.mText;
    // A copied seed stays a seed, so this style still computes its text from its own declarations
    // when asked.
    mFlags |= other.mFlags & kTextSeeded;
}

void CQZ_CSSComputedStyle::InheritText(CQZ_CSSComputedStyle& parent)
{
    // GetText first computes the parent's own record if needed, so the seed is the parent's result
    // and not the parent's seed. With a parent at 18 points, this style's passes start from 18
    // instead of 12.
    const CQZ_CSSComputedText* from = &parent.GetText();
    // Taken before FreeText, so the record stays held even if parent is this same style.
    TQZ_CSSSharedRecords<CQZ_CSSComputedText>::Hold(from);
    FreeText();
    mText = from;
    mFlags |= kTextSeeded;
}
