// CQZ_VTagListEntry and CQZ_VTagList: the lines of the tag list, one element or attribute run holding the selection each.
#pragma once

#include <cstdint>

#include "QZ_AddressBits.h"
#include "QZ_ChunkedArray.h"
#include "QZ_ContentRange.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"
#include "QZ_VPathRange.h"

class CQZ_Attribute;
class CQZ_Content;

// Frames add element entries (kind 2) during a style query, text frames the inline elements and
// objects of a paragraph (kind 3) and the paragraph itself (kind 4), each as a seed that the list
// makes into an entry when it is first read (SQZ_VTagSeed).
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
    void SetFlags(uint8_t flags) { mFlags = static_cast<uint8_t>(flags & kFlagMask); }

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

// What a frame knows of an entry when it meets its element: the entry's label, display name and
// range are made from it when a reader first asks. A query of a long document meets a paragraph and
// an inline element by the hundred thousand, and its readers ask for the few entries around the
// current one. The element's entry (kind 2) takes the element's range; the others the paragraph's
// characters the range below holds.
struct SQZ_VTagSeed
{
    int32_t mKind = CQZ_VTagListEntry::kKindParagraph;
    uint8_t mFlags = 0;
    CQZ_Content* mElement = nullptr;
    // The attribute run an inline entry stands for; null for an object's entry.
    CQZ_Attribute* mAttribute = nullptr;
    CQZ_VPathRange mRange;
};

// Entries are made from their seeds when read, so a made entry is what the eager entry was while the
// document is unchanged, as every element pointer of the record assumes.
class CQZ_VTagList
{
public:
    CQZ_VTagList() : mEntries(true) {}
    CQZ_VTagList(const CQZ_VTagList&) = delete;
    CQZ_VTagList& operator=(const CQZ_VTagList&) = delete;

    int32_t GetCount() const { return mSeeds.GetSize(); }
    // Makes the entry from its seed when it is the first read.
    CQZ_VTagListEntry* GetAt(int32_t i) const;
    // Takes the entry; it becomes the current one.
    void Append(CQZ_VTagListEntry* entry);
    // An entry made when first read; the current one if asked.
    void Append(SQZ_VTagSeed&& seed, bool current);
    // Whether an entry stands for the element.
    bool HasElement(const CQZ_Content* element) const { return mElements.Contains(element); }
    // The entries that stand for an attribute run.
    int32_t CountElementEntries() const;
    // Makes every entry first.
    void Sort();
    void RemoveAll();

    int32_t mCurrent = -1;

private:
    static CQZ_VTagListEntry* Make(const SQZ_VTagSeed& seed);

    // One seed an entry (empty for an entry appended made), and the entries made so far at the same
    // index, null where none is; the made entries' list is empty until the first is read or appended.
    TQZ_ChunkedArray<SQZ_VTagSeed> mSeeds;
    mutable TQZ_ObjectArray<CQZ_VTagListEntry> mEntries;
    // The elements of the entries, so that a query of a long document finds one at once.
    CQZ_AddressBits mElements;
};
