// The paragraph's character buffer: its values on both sides of a gap that moves to each edit, one byte each until one needs two.
#include "QZ_TextBuffer.h"

#include <cstdlib>
#include <cstring>

#include "QZ_SmallBlockPool.h"

static_assert(sizeof(void*) != 8 || sizeof(CQZ_TextBuffer) <= 16, "every paragraph holds a buffer");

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
    const size_t block = CQZ_SmallBlockPool::GetBlockSize(BlockBytes(count));
    return static_cast<int32_t>((block - kHeaderBytes) / UnitBytes());
}

void* CQZ_TextBuffer::NewBlock(int32_t allocated) const
{
    void* block = CQZ_SmallBlockPool::Allocate(BlockBytes(allocated));
    *static_cast<int32_t*>(block) = allocated;
    return block;
}

void CQZ_TextBuffer::FreeBlock()
{
    if (mBlock)
        CQZ_SmallBlockPool::Free(mBlock, BlockBytes(GetAllocated()));
    mBlock = nullptr;
}

void CQZ_TextBuffer::Assign(const CQZ_TextBuffer& other)
{
    if (this == &other)
        return;
    RemoveAll();
    if (other.mCount == 0)
        return;
    mWide = other.mWide;
    mBlock = NewBlock(RoundedUp(other.mCount));
    std::memcpy(Items(), other.GetSpan(0, other.mCount).GetItems(), BytesFor(other.mCount));
    mCount = other.mCount;
    mGapStart = static_cast<uint32_t>(mCount);
}

void CQZ_TextBuffer::SetAt(int32_t index, uint16_t value)
{
    if (value >= kNarrowLimit && !mWide)
        Widen();
    const int32_t at = index < GapStart() ? index : index + GapLength();
    if (mWide)
        static_cast<uint16_t*>(Items())[at] = value;
    else
        static_cast<uint8_t*>(Items())[at] = static_cast<uint8_t>(value);
}

CQZ_TextRun CQZ_TextBuffer::GetSpan(int32_t first, int32_t count) const
{
    if (count <= 0)
        return CQZ_TextRun();
    const int32_t end = first + count;
    const int32_t gapStart = GapStart();
    if (GapLength() > 0 && first < gapStart && gapStart < end)
        MoveGap(gapStart - first < end - gapStart ? first : end);
    return CQZ_TextRun(Byte(first < GapStart() ? first : first + GapLength()), count, IsWide());
}

CQZ_TextRun CQZ_TextBuffer::GetRunFrom(int32_t index, int32_t count) const
{
    const bool beforeGap = GapLength() > 0 && index < GapStart();
    const int32_t room = (beforeGap ? GapStart() : mCount) - index;
    if (count > room)
        count = room;
    if (count <= 0 || index < 0)
        return CQZ_TextRun();
    return CQZ_TextRun(Byte(beforeGap ? index : index + GapLength()), count, IsWide());
}

CQZ_TextRun CQZ_TextBuffer::GetRunBefore(int32_t index, int32_t count) const
{
    const bool afterGap = GapLength() > 0 && index > GapStart();
    const int32_t room = afterGap ? index - GapStart() : index;
    if (count > room)
        count = room;
    if (count <= 0 || index > mCount)
        return CQZ_TextRun();
    return CQZ_TextRun(Byte((afterGap ? index + GapLength() : index) - count), count, IsWide());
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
    const int32_t gapStart = GapStart();
    const int32_t toStart = gapStart > index ? gapStart - index : index - gapStart;
    const int32_t toEnd = gapStart > end ? gapStart - end : end - gapStart;
    MoveGap(toEnd < toStart ? end : index);
    mGapStart = static_cast<uint32_t>(index);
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
    FreeBlock();
    mCount = 0;
    mGapStart = 0;
    mWide = 0;
}

void CQZ_TextBuffer::MoveGap(int32_t index) const
{
    const int32_t gap = GapLength();
    const int32_t gapStart = GapStart();
    if (gap > 0 && index < gapStart)
        std::memmove(Byte(index + gap), Byte(index), BytesFor(gapStart - index));
    else if (gap > 0 && index > gapStart)
        std::memmove(Byte(gapStart), Byte(gapStart + gap), BytesFor(index - gapStart));
    mGapStart = static_cast<uint32_t>(index);
}

// A full block grows by half, so that a paragraph read one character at a time is linear; the values are
// copied once, around the gap's new place.
void CQZ_TextBuffer::MakeRoom(int32_t index, int32_t count)
{
    if (GapLength() >= count) {
        MoveGap(index);
        return;
    }
    const int32_t allocated = GetAllocated();
    const int32_t grown = allocated + allocated / 2;
    const int32_t needed = mCount + count;
    MoveGap(mCount);
    Resize(RoundedUp(grown > needed ? grown : needed));
    MoveGap(index);
}

// The values go into a block twice the size, the gap at the end, and stay there.
void CQZ_TextBuffer::Widen()
{
    if (!mBlock) {
        mWide = 1;
        return;
    }
    const int32_t gapStart = GapStart();
    MoveGap(mCount);
    void* const old = mBlock;
    const size_t oldBytes = BlockBytes(GetAllocated());
    const uint8_t* narrow = static_cast<const uint8_t*>(Items());
    mWide = 1;
    mBlock = NewBlock(RoundedUp(*static_cast<const int32_t*>(old)));
    uint16_t* wide = static_cast<uint16_t*>(Items());
    for (int32_t i = 0; i < mCount; ++i)
        wide[i] = narrow[i];
    CQZ_SmallBlockPool::Free(old, oldBytes);
    MoveGap(gapStart);
}

void CQZ_TextBuffer::Trim()
{
    if (mCount == 0) {
        RemoveAll();
        return;
    }
    if (RoundedUp(mCount) >= GetAllocated())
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
    if (GetAllocated() > kShrinkFloor && mCount <= GetAllocated() / 4) {
        const int32_t gapStart = GapStart();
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
    const size_t oldBytes = GetBlockBytes();
    const size_t newBytes = BlockBytes(allocated);
    if (oldBytes > CQZ_SmallBlockPool::kLargest && newBytes > CQZ_SmallBlockPool::kLargest) {
        void* block = std::realloc(mBlock, newBytes);
        if (!block)
            std::abort();
        mBlock = block;
        *static_cast<int32_t*>(mBlock) = allocated;
        return;
    }
    void* const old = mBlock;
    mBlock = NewBlock(allocated);
    const int32_t kept = mCount < allocated ? mCount : allocated;
    if (kept > 0)
        std::memcpy(Items(), static_cast<uint8_t*>(old) + kHeaderBytes, BytesFor(kept));
    if (old)
        CQZ_SmallBlockPool::Free(old, oldBytes);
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
