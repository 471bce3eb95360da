// CQZ_VTagListEntry and CQZ_VTagList: the lines of the tag list, one element or attribute run holding the selection each.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_PointerSet.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_Content;

// Frames add element entries (kind 2) during a style query, text frames the inline elements and
// objects of a paragraph (kind 3) and the paragraph itself (kind 4). A query of a long document makes
// one for each paragraph and inline element, so they come from the small-block pool.
class CQZ_VTagListEntry : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    enum Kind : int32_t
    {
        kKindElement = 2,
        kKindInline = 3,
        kKindParagraph = 4,
    };
    enum Flag : uint8_t
    {
        kOwnParagraph = 1u << 0,
        kOverlapsSelection = 1u << 1,
        kMadeByFrame = 1u << 2,
        kInlineOverlap = 1u << 3,
    };
    static constexpr uint8_t kFlagMask = 0x0F;

    CQZ_VTagListEntry() = default;
    static CQZ_VTagListEntry* ConstructCopy(const CQZ_VTagListEntry& other);

    // Display names ignoring case, flags, element and kind.
    bool Equals(const CQZ_VTagListEntry& other) const;
    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on)
    {
        mFlags = static_cast<uint8_t>((on ? (mFlags | flag) : (mFlags & ~flag)) & kFlagMask);
    }
    uint8_t GetFlags() const { return mFlags; }

    CQZ_String mLabel;
    CQZ_String mDisplayName;
    CQZ_ContentRange mRange;
    int32_t mKind = kKindParagraph;
    // The attribute run a text frame's entry stands for; not owned.
    void* mAttribute = nullptr;
    CQZ_Content* mElement = nullptr;
    bool mExtra = false;

private:
    uint8_t mFlags = 0;
};

// Smaller kinds first; among element entries the shallower range start; otherwise by start path.
// Never answers 0, so the order of two entries does not depend on the sort.
int QZ_CompareTagListEntries(const CQZ_VTagListEntry& a, const CQZ_VTagListEntry& b);

class CQZ_VTagList
{
public:
    CQZ_VTagList() : mEntries(true) {}
    CQZ_VTagList(const CQZ_VTagList&) = delete;
    CQZ_VTagList& operator=(const CQZ_VTagList&) = delete;

    int32_t GetCount() const { return mEntries.GetSize(); }
    CQZ_VTagListEntry* GetAt(int32_t i) const { return mEntries.GetAt(i); }
    // Takes the entry; it becomes the current one.
    void Append(CQZ_VTagListEntry* entry);
    // Whether an entry stands for the element.
    bool HasElement(const CQZ_Content* element) const { return mElements.Contains(element); }
    // The entries that stand for an attribute run.
    int32_t CountElementEntries() const;
    void Sort();
    void RemoveAll();

    int32_t mCurrent = -1;

private:
    TQZ_ObjectArray<CQZ_VTagListEntry> mEntries;
    // The elements of the entries, so that a query of a long document finds one at once.
    CQZ_PointerSet mElements;
};
