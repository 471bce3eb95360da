// The paragraph's character buffer: its values on both sides of a gap that moves to each edit.
#include "QZ_TextBuffer.h"

#include <cstdlib>
#include <cstring>

#include "QZ_SmallBlockPool.h"

namespace {

constexpr size_t kValueSize = sizeof(uint16_t);

size_t BytesFor(int32_t count)
{
    return static_cast<size_t>(count) * kValueSize;
}

int32_t RoundedUp(int32_t count)
{
    return (count + 7) & ~7;
}

// Below this room a block is not worth shrinking.
constexpr int32_t kShrinkFloor = 64;

} // namespace

void CQZ_TextBuffer::Assign(const CQZ_TextBuffer& other)
{
    if (this == &other)
        return;
    RemoveAll();
    if (other.mCount == 0)
        return;
    const int32_t allocated = RoundedUp(other.mCount);
    mItems = static_cast<uint16_t*>(CQZ_SmallBlockPool::Allocate(BytesFor(allocated)));
    std::memcpy(mItems, other.GetData(), static_cast<size_t>(other.mCount) * kValueSize);
    mCount = other.mCount;
    mAllocated = allocated;
    mGapStart = mCount;
}

const uint16_t* CQZ_TextBuffer::GetSpan(int32_t first, int32_t count) const
{
    if (count <= 0)
        return nullptr;
    const int32_t end = first + count;
    if (GapLength() > 0 && first < mGapStart && mGapStart < end)
        MoveGap(mGapStart - first < end - mGapStart ? first : end);
    return mItems + (first < mGapStart ? first : first + GapLength());
}

const uint16_t* CQZ_TextBuffer::GetRunFrom(int32_t index, int32_t& count) const
{
    const bool beforeGap = GapLength() > 0 && index < mGapStart;
    const int32_t room = (beforeGap ? mGapStart : mCount) - index;
    if (count > room)
        count = room;
    if (count <= 0 || index < 0) {
        count = 0;
        return nullptr;
    }
    return mItems + (beforeGap ? index : index + GapLength());
}

const uint16_t* CQZ_TextBuffer::GetRunBefore(int32_t index, int32_t& count) const
{
    const bool afterGap = GapLength() > 0 && index > mGapStart;
    const int32_t room = afterGap ? index - mGapStart : index;
    if (count > room)
        count = room;
    if (count <= 0 || index > mCount) {
        count = 0;
        return nullptr;
    }
    return mItems + (afterGap ? index + GapLength() : index) - count;
}

void CQZ_TextBuffer::InsertRange(int32_t index, const uint16_t* values, int32_t count)
{
    if (count <= 0)
        return;
    MakeRoom(index, count);
    std::memcpy(mItems + index, values, static_cast<size_t>(count) * kValueSize);
    mGapStart += count;
    mCount += count;
}

// The gap goes to whichever end of the removed values is nearer, and takes them in.
void CQZ_TextBuffer::RemoveRange(int32_t index, int32_t count)
{
    if (index < 0 || count <= 0 || index >= mCount)
        return;
    if (count > mCount - index)
        count = mCount - index;
    const int32_t end = index + count;
    const int32_t toStart = mGapStart > index ? mGapStart - index : index - mGapStart;
    const int32_t toEnd = mGapStart > end ? mGapStart - end : end - mGapStart;
    MoveGap(toEnd < toStart ? end : index);
    mGapStart = index;
    mCount -= count;
    ShrinkIfSparse();
}

void CQZ_TextBuffer::Truncate(int32_t count)
{
    if (count >= 0 && count < mCount)
        RemoveRange(count, mCount - count);
}

void CQZ_TextBuffer::RemoveAll()
{
    CQZ_SmallBlockPool::Free(mItems, BytesFor(mAllocated));
    mItems = nullptr;
    mCount = 0;
    mAllocated = 0;
    mGapStart = 0;
}

void CQZ_TextBuffer::MoveGap(int32_t index) const
{
    const int32_t gap = GapLength();
    if (gap > 0 && index < mGapStart)
        std::memmove(mItems + index + gap, mItems + index, static_cast<size_t>(mGapStart - index) * kValueSize);
    else if (gap > 0 && index > mGapStart)
        std::memmove(mItems + mGapStart, mItems + mGapStart + gap, static_cast<size_t>(index - mGapStart) * kValueSize);
    mGapStart = index;
}

// A full block grows by half, so that a paragraph read one character at a time is linear; the values are
// copied once, around the gap's new place.
void CQZ_TextBuffer::MakeRoom(int32_t index, int32_t count)
{
    if (GapLength() >= count) {
        MoveGap(index);
        return;
    }
    const int32_t grown = mAllocated + mAllocated / 2;
    const int32_t needed = mCount + count;
    MoveGap(mCount);
    Resize(RoundedUp(grown > needed ? grown : needed));
    MoveGap(index);
}

void CQZ_TextBuffer::Trim()
{
    if (mCount == 0) {
        RemoveAll();
        return;
    }
    if (RoundedUp(mCount) >= mAllocated)
        return;
    MoveGap(mCount);
    Resize(RoundedUp(mCount));
}

void CQZ_TextBuffer::ShrinkIfSparse()
{
    if (mCount == 0) {
        RemoveAll();
        return;
    }
    if (mAllocated > kShrinkFloor && mCount <= mAllocated / 4) {
        const int32_t gapStart = mGapStart;
        MoveGap(mCount);
        Resize(RoundedUp(mCount * 2));
        MoveGap(gapStart);
    }
}

// With the gap at the end, the values keep their places in the new block. Most paragraphs are short
// and a parse grows each one a character at a time: their blocks come from the small-block pool, where
// a step of growth is a few instructions instead of a call into the system heap; a block past the
// pool's largest grows in place where the C library can.
void CQZ_TextBuffer::Resize(int32_t allocated)
{
    const size_t oldBytes = BytesFor(mAllocated);
    const size_t newBytes = BytesFor(allocated);
    uint16_t* items;
    if (oldBytes > CQZ_SmallBlockPool::kLargest && newBytes > CQZ_SmallBlockPool::kLargest) {
        items = static_cast<uint16_t*>(std::realloc(mItems, newBytes));
        if (!items)
            std::abort();
    } else {
        items = static_cast<uint16_t*>(CQZ_SmallBlockPool::Allocate(newBytes));
        const int32_t kept = mCount < allocated ? mCount : allocated;
        if (kept > 0)
            std::memcpy(items, mItems, static_cast<size_t>(kept) * kValueSize);
        CQZ_SmallBlockPool::Free(mItems, oldBytes);
    }
    mItems = items;
    mAllocated = allocated;
}
