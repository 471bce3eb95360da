// CQZ_VTagListEntry, CQZ_VTagList, the entries made from their seeds and the tag list's order.
#include "QZ_VTagList.h"

#include <utility>

#include "QZ_Attribute.h"
#include "QZ_Content.h"
#include "QZ_HTMLTag.h"

// The copy is a new object, but its element and attribute pointers are those of the original.
CQZ_VTagListEntry* CQZ_VTagListEntry::ConstructCopy(const CQZ_VTagListEntry& other)
{
    auto* entry = new CQZ_VTagListEntry;
    entry->mLabel = other.mLabel;
    entry->mDisplayName = other.mDisplayName;
    entry->mRange = other.mRange;
    entry->mFlags = other.mFlags;
    entry->mAttribute = other.mAttribute;
    entry->mElement = other.mElement;
    entry->mKind = other.mKind;
    return entry;
}

// Label, range and attribute take no part, so entries for two runs of one element can be equal.
bool CQZ_VTagListEntry::Equals(const CQZ_VTagListEntry& other) const
{
    return mDisplayName.EqualNoCase(other.mDisplayName.GetText()) && mFlags == other.mFlags &&
           mElement == other.mElement && mKind == other.mKind;
}

int QZ_CompareTagListEntries(const CQZ_VTagListEntry& a, const CQZ_VTagListEntry& b)
{
    if (a.mKind != b.mKind)
        return a.mKind < b.mKind ? -1 : 1;
    const CQZ_IntArray& startA = a.mRange.GetStart();
    const CQZ_IntArray& startB = b.mRange.GetStart();
    // Depth decides only when at least one entry has no attribute run: a start path of 2 indices
    // then sorts before one of 3. Two run entries go straight to the path comparison.
    if ((!a.mAttribute || !b.mAttribute) && startA.GetSize() != startB.GetSize())
        return startA.GetSize() < startB.GetSize() ? -1 : 1;
    return startA.IsLess(startB) ? -1 : 1;
}

namespace {

// A null text (no display name) is empty.
CQZ_String TextOf(const wchar_t* text)
{
    return CQZ_String(text ? text : L"");
}

CQZ_String TagNameOf(const CQZ_Content& element)
{
    return element.HasTag() ? element.GetTagObject()->GetName() : TextOf(element.GetDefaultTagName());
}

CQZ_String TagNameOf(const CQZ_Attribute& run)
{
    return run.HasTag() ? run.GetTagObject()->GetName() : TextOf(run.GetDefaultTagName());
}

// The array's sort hands over pointers to its slots, which FromElement turns back into entries.
int CompareSlots(const void* a, const void* b)
{
    return QZ_CompareTagListEntries(*TQZ_ObjectArray<CQZ_VTagListEntry>::FromElement(const_cast<void*>(a)),
                                    *TQZ_ObjectArray<CQZ_VTagListEntry>::FromElement(const_cast<void*>(b)));
}

} // namespace

CQZ_VTagListEntry* CQZ_VTagList::Make(const SQZ_VTagSeed& seed)
{
    auto* entry = new CQZ_VTagListEntry;
    entry->mKind = seed.mKind;
    entry->mElement = seed.mElement;
    entry->mAttribute = seed.mAttribute;
    entry->SetFlags(seed.mFlags);
    // An element entry asks the element itself for its range and returns early, so the seed's
    // range is not used for it.
    if (seed.mKind == CQZ_VTagListEntry::kKindElement) {
        entry->mLabel = TagNameOf(*seed.mElement);
        entry->mLabel.MakeUpper();
        entry->mDisplayName = TextOf(seed.mElement->GetDisplayName());
        seed.mElement->GetRange(entry->mRange);
        return entry;
    }
    seed.mRange.MakeRange(entry->mRange);
    if (seed.mKind == CQZ_VTagListEntry::kKindParagraph) {
        // Equal start and end mean an empty paragraph range, which gets the bar label. Paragraph
        // entries keep an empty display name.
        entry->mLabel = seed.mRange.GetStart() == seed.mRange.GetEnd() ? L"  |  " : L"  text  ";
    } else if (seed.mAttribute) {
        entry->mLabel = TagNameOf(*seed.mAttribute);
        entry->mDisplayName = TextOf(seed.mAttribute->GetDisplayName());
    } else {
        entry->mLabel = TagNameOf(*seed.mElement);
        entry->mDisplayName = TextOf(seed.mElement->GetDisplayName());
    }
    return entry;
}

CQZ_VTagListEntry* CQZ_VTagList::GetAt(int32_t i) const
{
    // The entries may lag behind the seeds, because seeds appended while no entry exists add no
    // slot. With 3 seeds, reading index 2 first makes 3 slots but only one entry; later reads
    // return that same object.
    if (mEntries.GetSize() < GetCount())
        mEntries.SetSize(GetCount());
    CQZ_VTagListEntry* entry = mEntries.GetAt(i);
    if (!entry) {
        entry = Make(mSeeds[i]);
        mEntries.SetAt(i, entry);
    }
    return entry;
}

void CQZ_VTagList::Append(CQZ_VTagListEntry* entry)
{
    // The entries are brought level with the seeds before the blank seed is added, so the new
    // entry and its seed get the same index.
    mEntries.SetSize(GetCount());
    QZ_MakeRoomInLongList(mEntries);
    mEntries.Add(entry);
    mSeeds.Append(SQZ_VTagSeed());
    mCurrent = GetCount() - 1;
    mElements.Insert(entry->mElement);
}

void CQZ_VTagList::Append(SQZ_VTagSeed&& seed, bool current)
{
    // The element is read here because the seed is moved from on the next line.
    mElements.Insert(seed.mElement);
    mSeeds.Append(std::move(seed));
    // Once entries exist, a null slot keeps them in step with the seeds; while there are none,
    // GetAt does the sizing later.
    if (mEntries.GetSize() > 0)
        mEntries.Add(nullptr);
    if (current)
        mCurrent = GetCount() - 1;
}

int32_t CQZ_VTagList::CountElementEntries() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < GetCount(); ++i) {
        // A made entry is asked before its seed, since an entry appended ready-made has a blank
        // seed and sorted entries no longer match theirs.
        const CQZ_VTagListEntry* entry = i < mEntries.GetSize() ? mEntries.GetAt(i) : nullptr;
        if (entry ? entry->mAttribute != nullptr : mSeeds[i].mAttribute != nullptr)
            ++count;
    }
    return count;
}

void CQZ_VTagList::Sort()
{
    // Every entry is made first: the seeds, out of the entries' order once sorted, are never read again.
    for (int32_t i = 0; i < GetCount(); ++i)
        GetAt(i);
    // Only the entries move; the seeds and mCurrent keep their places. The comparison dereferences
    // both slots, so it relies on none being null.
    mEntries.Sort(CompareSlots);
}

// Seeds and entries are matched by index, so they are emptied together.
void CQZ_VTagList::RemoveAll()
{
    mEntries.RemoveAll();
    mSeeds.Clear();
    mElements.Clear();
    mCurrent = -1;
}
