// CQZ_VTagListEntry, CQZ_VTagList and the tag list's order.
#include "QZ_VTagList.h"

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
    if ((!a.mAttribute || !b.mAttribute) && startA.GetSize() != startB.GetSize())
        return startA.GetSize() < startB.GetSize() ? -1 : 1;
    return startA.IsLess(startB) ? -1 : 1;
}

namespace {

int CompareSlots(const void* a, const void* b)
{
    return QZ_CompareTagListEntries(*TQZ_ObjectArray<CQZ_VTagListEntry>::FromElement(const_cast<void*>(a)),
                                    *TQZ_ObjectArray<CQZ_VTagListEntry>::FromElement(const_cast<void*>(b)));
}

} // namespace

void CQZ_VTagList::Append(CQZ_VTagListEntry* entry)
{
    QZ_MakeRoomInLongList(mEntries);
    mEntries.Add(entry);
    mCurrent = mEntries.GetSize() - 1;
    mElements.Insert(entry->mElement);
}

int32_t CQZ_VTagList::CountElementEntries() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < mEntries.GetSize(); ++i)
        if (mEntries.GetAt(i)->mAttribute)
            ++count;
    return count;
}

void CQZ_VTagList::Sort()
{
    mEntries.Sort(CompareSlots);
}

void CQZ_VTagList::RemoveAll()
{
    mEntries.RemoveAll();
    mElements.Clear();
    mCurrent = -1;
}
