// The paragraph's character buffer: its values on both sides of a gap that moves to each edit, one byte each until one needs two.
#include "QZ_TextBuffer.h"

#include <cstdlib>
#include <cstring>

#include "QZ_SmallBlockPool.h"

namespace {

// Below this room a block is not worth shrinking.
constexpr int32_t kShrinkFloor = 64;
constexpr uint16_t kNarrowLimit = 256;

bool AllNarrow(const uint16_t* values, int32_t count)
{
    uint16_t any = 0;
    for (int32_t i = 0; i < count; ++i)
        any |= values[i];
    return any < kNarrowLimit;
}

} // namespace

int32_t CQZ_TextBuffer::RoundedUp(int32_t count) const
{
    const int32_t step = mWide ? 8 : 16;
    return (count + step - 1) & ~(step - 1);
}

void CQZ_TextBuffer::Assign(const CQZ_TextBuffer& other)
{
    if (this == &other)
        return;
    RemoveAll();
    if (other.mCount == 0)
        return;
    mWide = other.mWide;
    const int32_t allocated = RoundedUp(other.mCount);
    mItems = CQZ_SmallBlockPool::Allocate(BytesFor(allocated));
    std::memcpy(mItems, other.GetSpan(0, other.mCount).GetItems(), BytesFor(other.mCount));
    mCount = other.mCount;
    mAllocated = allocated;
    mGapStart = mCount;
}

void CQZ_TextBuffer::SetAt(int32_t index, uint16_t value)
{
    if (value >= kNarrowLimit && !mWide)
        Widen();
    const int32_t at = index < mGapStart ? index : index + GapLength();
    if (mWide)
        static_cast<uint16_t*>(mItems)[at] = value;
    else
        static_cast<uint8_t*>(mItems)[at] = static_cast<uint8_t>(value);
}

CQZ_TextRun CQZ_TextBuffer::GetSpan(int32_t first, int32_t count) const
{
    if (count <= 0)
        return CQZ_TextRun();
    const int32_t end = first + count;
    if (GapLength() > 0 && first < mGapStart && mGapStart < end)
        MoveGap(mGapStart - first < end - mGapStart ? first : end);
    return CQZ_TextRun(Byte(first < mGapStart ? first : first + GapLength()), count, mWide);
}

CQZ_TextRun CQZ_TextBuffer::GetRunFrom(int32_t index, int32_t count) const
{
    const bool beforeGap = GapLength() > 0 && index < mGapStart;
    const int32_t room = (beforeGap ? mGapStart : mCount) - index;
    if (count > room)
        count = room;
    if (count <= 0 || index < 0)
        return CQZ_TextRun();
    return CQZ_TextRun(Byte(beforeGap ? index : index + GapLength()), count, mWide);
}

CQZ_TextRun CQZ_TextBuffer::GetRunBefore(int32_t index, int32_t count) const
{
    const bool afterGap = GapLength() > 0 && index > mGapStart;
    const int32_t room = afterGap ? index - mGapStart : index;
    if (count > room)
        count = room;
    if (count <= 0 || index > mCount)
        return CQZ_TextRun();
    return CQZ_TextRun(Byte((afterGap ? index + GapLength() : index) - count), count, mWide);
}

void CQZ_TextBuffer::InsertRange(int32_t index, const uint16_t* values, int32_t count)
{
    if (count <= 0)
        return;
    if (!mWide && !AllNarrow(values, count))
        Widen();
    MakeRoom(index, count);
    if (mWide) {
        std::memcpy(Byte(index), values, BytesFor(count));
    } else {
        uint8_t* out = Byte(index);
        for (int32_t i = 0; i < count; ++i)
            out[i] = static_cast<uint8_t>(values[i]);
    }
    mGapStart += count;
    mCount += count;
}

void CQZ_TextBuffer::InsertFrom(int32_t index, const CQZ_TextBuffer& other, int32_t first, int32_t count)
{
    if (&other == this) {
        const CQZ_TextBuffer copy(other);
        InsertFrom(index, copy, first, count);
        return;
    }
    while (count > 0) {
        const CQZ_TextRun run = other.GetRunFrom(first, count);
        if (run.GetCount() == 0)
            return;
        InsertRun(index, run);
        index += run.GetCount();
        first += run.GetCount();
        count -= run.GetCount();
    }
}

void CQZ_TextBuffer::InsertRun(int32_t index, const CQZ_TextRun& run)
{
    if (run.IsWide()) {
        InsertRange(index, static_cast<const uint16_t*>(run.GetItems()), run.GetCount());
        return;
    }
    const int32_t count = run.GetCount();
    MakeRoom(index, count);
    const uint8_t* values = static_cast<const uint8_t*>(run.GetItems());
    if (mWide) {
        uint16_t* out = static_cast<uint16_t*>(static_cast<void*>(Byte(index)));
        for (int32_t i = 0; i < count; ++i)
            out[i] = values[i];
    } else {
        std::memcpy(Byte(index), values, static_cast<size_t>(count));
    }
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
    mWide = false;
}

void CQZ_TextBuffer::MoveGap(int32_t index) const
{
    const int32_t gap = GapLength();
    if (gap > 0 && index < mGapStart)
        std::memmove(Byte(index + gap), Byte(index), BytesFor(mGapStart - index));
    else if (gap > 0 && index > mGapStart)
        std::memmove(Byte(mGapStart), Byte(mGapStart + gap), BytesFor(index - mGapStart));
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

// The values go into a block twice the size, the gap at the end, and stay there.
void CQZ_TextBuffer::Widen()
{
    if (mAllocated == 0) {
        mWide = true;
        return;
    }
    const int32_t gapStart = mGapStart;
    MoveGap(mCount);
    const size_t oldBytes = BytesFor(mAllocated);
    const uint8_t* narrow = static_cast<const uint8_t*>(mItems);
    mWide = true;
    const int32_t allocated = RoundedUp(mAllocated);
    uint16_t* wide = static_cast<uint16_t*>(CQZ_SmallBlockPool::Allocate(BytesFor(allocated)));
    for (int32_t i = 0; i < mCount; ++i)
        wide[i] = narrow[i];
    CQZ_SmallBlockPool::Free(mItems, oldBytes);
    mItems = wide;
    mAllocated = allocated;
    MoveGap(gapStart);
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
    void* items;
    if (oldBytes > CQZ_SmallBlockPool::kLargest && newBytes > CQZ_SmallBlockPool::kLargest) {
        items = std::realloc(mItems, newBytes);
        if (!items)
            std::abort();
    } else {
        items = CQZ_SmallBlockPool::Allocate(newBytes);
        const int32_t kept = mCount < allocated ? mCount : allocated;
        if (kept > 0)
            std::memcpy(items, mItems, BytesFor(kept));
        CQZ_SmallBlockPool::Free(mItems, oldBytes);
    }
    mItems = items;
    mAllocated = allocated;
}

const uint16_t* CQZ_TextSpan::Read(const CQZ_TextBuffer& buffer, int32_t first, int32_t count)
{
    const CQZ_TextRun run = buffer.GetSpan(first, count);
    if (run.GetCount() == 0)
        return nullptr;
    if (run.IsWide())
        return static_cast<const uint16_t*>(run.GetItems());
    uint16_t* room = mLocal;
    if (count > kLocal) {
        mHeap.reset(new uint16_t[static_cast<size_t>(count)]);
        room = mHeap.get();
    }
    const uint8_t* narrow = static_cast<const uint8_t*>(run.GetItems());
    for (int32_t i = 0; i < count; ++i)
        room[i] = narrow[i];
    return room;
}
