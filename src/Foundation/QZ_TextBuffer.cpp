// The paragraph's character buffer: its values on both sides of a gap that moves to each edit, one byte each until one needs two.
#include "QZ_TextBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "QZ_SmallBlockPool.h"

// Keeps the values in one block with a gap, and packs the block's address, width and tight flags
// into one word. An edit brings the gap to its place, growing the block if the gap is too small,
// then writes into the gap or lets it swallow values. Sizes in bytes follow the current flags, so
// the width bit must be right before a block is measured or allocated, and an old block must be
// measured before the flags change. Resizing copies the values as one stretch, so the gap has to
// be at the end first.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_TextBuffer) <= 8, "every paragraph holds a buffer");

namespace {

// Below this room a block is not worth shrinking.
constexpr int32_t kShrinkFloor = 64;
constexpr uint16_t kNarrowLimit = 256;

// ORs the values together, which works because the limit is a power of two: 0x41 and 0x100 give
// 0x141, not narrow. No values count as narrow.
bool AllNarrow(const uint16_t* values, int32_t count)
{
    uint16_t any = 0;
    for (int32_t i = 0; i < count; ++i)
        any |= values[i];
    return any < kNarrowLimit;
}

} // namespace

int32_t CQZ_TextBuffer::RoundedUp(int32_t count, size_t header) const
{
    // The header shares the pool's block: 15 narrow values behind 12 bytes need 27, and if the
    // pool answers 32 the room is 20 values.
    const size_t block = CQZ_SmallBlockPool::GetBlockSize(header + BytesFor(count));
    return static_cast<int32_t>((block - header) / UnitBytes());
}

int32_t CQZ_TextBuffer::GetAllocated() const
{
    if (!Block())
        return 0;
    // A tight block's room is worked out again from its count, by the same rounding that sized it
    // in Trim, so that the pool gets back the size it gave.
    return IsTight() ? RoundedUp(Block()->mCount, kTightHeaderBytes) : Block()->mRoom;
}

void* CQZ_TextBuffer::NewBlock(int32_t allocated, int32_t count) const
{
    // Neither frees the old block nor copies values; the caller does both.
    void* block = CQZ_SmallBlockPool::Allocate(BlockBytes(allocated));
    new (block) SHeader{count, allocated, static_cast<uint32_t>(count)};
    return block;
}

void CQZ_TextBuffer::FreeBlock()
{
    // The size comes from the block's own header and flags, so it is read before the block is
    // dropped.
    if (Block())
        CQZ_SmallBlockPool::Free(Block(), GetBlockBytes());
    SetBlock(nullptr);
}

void CQZ_TextBuffer::Grow(int32_t count)
{
    // Call this once the values are written at the gap's start. Count and start rise together, so
    // the gap loses exactly that many places.
    Block()->mGapStart += static_cast<uint32_t>(count);
    Block()->mCount += count;
}

void CQZ_TextBuffer::Assign(const CQZ_TextBuffer& other)
{
    // Emptying the buffer first would free the source when both are the same.
    if (this == &other)
        return;
    RemoveAll();
    const int32_t count = other.GetSize();
    if (count == 0)
        return;
    const CQZ_TextRun values = other.GetSpan(0, count);
    // The width is taken over before the room is rounded, since both the rounding and the copy
    // measure in it.
    mBits = other.mBits & kWideBit;
    SetBlock(NewBlock(RoundedUp(count), count));
    std::memcpy(Items(), values.GetItems(), BytesFor(count));
}

void CQZ_TextBuffer::SetAt(int32_t index, uint16_t value)
{
    if (value >= kNarrowLimit && !IsWide())
        Widen();
    // Worked out after widening, which may change the room and with it the gap's length.
    const int32_t at = index < GapStart() ? index : index + GapLength();
    if (IsWide())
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
    // For values 2 to 7 with the gap at 4, two values lie before it and four after, so the gap
    // moves to 2 and just two values are moved.
    if (GapLength() > 0 && first < gapStart && gapStart < end)
        MoveGap(gapStart - first < end - gapStart ? first : end);
    return CQZ_TextRun(Byte(first < GapStart() ? first : first + GapLength()), count, IsWide());
}

CQZ_TextRun CQZ_TextBuffer::GetRunFrom(int32_t index, int32_t count) const
{
    const bool beforeGap = GapLength() > 0 && index < GapStart();
    // The run stops at the gap instead of moving it. With 10 values and the gap at 4, asking for 5
    // from 2 gives 2; the caller goes on from 4.
    const int32_t room = (beforeGap ? GapStart() : GetSize()) - index;
    if (count > room)
        count = room;
    if (count <= 0 || index < 0)
        return CQZ_TextRun();
    return CQZ_TextRun(Byte(beforeGap ? index : index + GapLength()), count, IsWide());
}

CQZ_TextRun CQZ_TextBuffer::GetRunBefore(int32_t index, int32_t count) const
{
    // With the gap at 4, asking for 5 values before 7 gives the three from 4 to 6.
    const bool afterGap = GapLength() > 0 && index > GapStart();
    const int32_t room = afterGap ? index - GapStart() : index;
    if (count > room)
        count = room;
    if (count <= 0 || index > GetSize())
        return CQZ_TextRun();
    return CQZ_TextRun(Byte((afterGap ? index + GapLength() : index) - count), count, IsWide());
}

void CQZ_TextBuffer::InsertRange(int32_t index, const uint16_t* values, int32_t count)
{
    if (count <= 0)
        return;
    // Widening comes before making room because it replaces the block. The values must not lie in
    // this buffer, since either step may free or shift them before they are copied.
    if (!IsWide() && !AllNarrow(values, count))
        Widen();
    MakeRoom(index, count);
    if (IsWide()) {
        std::memcpy(Byte(index), values, BytesFor(count));
    } else {
        uint8_t* out = Byte(index);
        for (int32_t i = 0; i < count; ++i)
            out[i] = static_cast<uint8_t>(values[i]);
    }
    Grow(count);
}

void CQZ_TextBuffer::InsertFrom(int32_t index, const CQZ_TextBuffer& other, int32_t first, int32_t count)
{
    // Making room may free the block being read, so inserting from itself goes through a copy.
    if (&other == this) {
        const CQZ_TextBuffer copy(other);
        InsertFrom(index, copy, first, count);
        return;
    }
    // At most two rounds: the run before the other's gap and the run after it. A range past the
    // other's end stops at the empty run.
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
    if (IsWide()) {
        uint16_t* out = static_cast<uint16_t*>(static_cast<void*>(Byte(index)));
        for (int32_t i = 0; i < count; ++i)
            out[i] = values[i];
    } else {
        std::memcpy(Byte(index), values, static_cast<size_t>(count));
    }
    Grow(count);
}

// The gap goes to whichever end of the removed values is nearer, and takes them in.
void CQZ_TextBuffer::RemoveRange(int32_t index, int32_t count)
{
    const int32_t size = GetSize();
    if (index < 0 || count <= 0 || index >= size)
        return;
    if (count > size - index)
        count = size - index;
    // A tight header has no place for a gap start, so the block takes the whole header before the
    // removal.
    if (IsTight())
        Resize(RoundedUp(size));
    const int32_t end = index + count;
    const int32_t gapStart = GapStart();
    const int32_t toStart = gapStart > index ? gapStart - index : index - gapStart;
    const int32_t toEnd = gapStart > end ? gapStart - end : end - gapStart;
    // With the gap at 10, removing 3 and 4 moves it to 5, past five values instead of seven.
    // Setting its start to 3 then takes the two in without touching them.
    MoveGap(toEnd < toStart ? end : index);
    SetGapStart(index);
    Block()->mCount -= count;
    ShrinkIfSparse();
}

void CQZ_TextBuffer::Truncate(int32_t count)
{
    const int32_t size = GetSize();
    if (count >= 0 && count < size)
        RemoveRange(count, size - count);
}

void CQZ_TextBuffer::RemoveAll()
{
    FreeBlock();
    // Freeing the block leaves the width bit, so clearing the word is what makes the buffer narrow
    // again.
    mBits = 0;
}

void CQZ_TextBuffer::MoveGap(int32_t index) const
{
    const int32_t gap = GapLength();
    const int32_t gapStart = GapStart();
    // The ranges overlap when the distance is longer than the gap, hence memmove. Moving a gap of
    // 3 from 4 to 6 brings the values in places 7 and 8 down to 4 and 5.
    if (gap > 0 && index < gapStart)
        std::memmove(Byte(index + gap), Byte(index), BytesFor(gapStart - index));
    else if (gap > 0 && index > gapStart)
        std::memmove(Byte(gapStart), Byte(gapStart + gap), BytesFor(index - gapStart));
    // A full block still records the place, although nothing moved. In a tight block this field
    // would lie among the values, so it is not written.
    if (Block() && !IsTight())
        SetGapStart(index);
}

// A full block grows by half, so that a paragraph read one character at a time is linear; the values are
// copied once, around the gap's new place. A tight block has no gap: it grows as a full one does.
void CQZ_TextBuffer::MakeRoom(int32_t index, int32_t count)
{
    if (GapLength() >= count) {
        MoveGap(index);
        return;
    }
    const int32_t allocated = GetAllocated();
    // A full block of 20 taking one more value asks for 30, not 21.
    const int32_t grown = allocated + allocated / 2;
    const int32_t needed = GetSize() + count;
    MoveGap(GetSize());
    Resize(RoundedUp(grown > needed ? grown : needed));
    MoveGap(index);
}

// The values go into a block twice the size, the gap at the end, and stay there.
void CQZ_TextBuffer::Widen()
{
    SHeader* const old = Block();
    if (!old) {
        mBits |= kWideBit;
        return;
    }
    // These are all measured in one-byte units, so they are read before the width bit is set.
    const size_t oldBytes = GetBlockBytes();
    const int32_t room = GetAllocated();
    const int32_t count = GetSize();
    const int32_t gapStart = GapStart();
    const int32_t gap = GapLength();
    const uint8_t* narrow = static_cast<const uint8_t*>(Items());
    mBits |= kWideBit;
    SetBlock(NewBlock(RoundedUp(room), count));
    uint16_t* wide = static_cast<uint16_t*>(Items());
    for (int32_t i = 0; i < count; ++i)
        wide[i] = narrow[i < gapStart ? i : i + gap];
    CQZ_SmallBlockPool::Free(old, oldBytes);
    MoveGap(gapStart);
}

void CQZ_TextBuffer::Trim()
{
    const int32_t count = GetSize();
    if (count == 0) {
        RemoveAll();
        return;
    }
    if (IsTight())
        return;
    // Closes the values up at the front, so that one copy takes them all.
    MoveGap(count);
    SHeader* const old = Block();
    const size_t oldBytes = GetBlockBytes();
    const void* values = Items();
    void* block = CQZ_SmallBlockPool::Allocate(kTightHeaderBytes + BytesFor(RoundedUp(count, kTightHeaderBytes)));
    *static_cast<int32_t*>(block) = count;
    std::memcpy(static_cast<uint8_t*>(block) + kTightHeaderBytes, values, BytesFor(count));
    // Set directly because SetBlock would drop the tight bit.
    mBits = reinterpret_cast<uintptr_t>(block) | (mBits & kWideBit) | kTightBit;
    CQZ_SmallBlockPool::Free(old, oldBytes);
}

void CQZ_TextBuffer::ShrinkIfSparse()
{
    const int32_t count = GetSize();
    if (count == 0) {
        RemoveAll();
        return;
    }
    // A room of 100 with 25 values left shrinks to about 50, which leaves space to grow again; 26
    // values would keep the block.
    if (GetAllocated() > kShrinkFloor && count <= GetAllocated() / 4) {
        const int32_t gapStart = GapStart();
        MoveGap(count);
        Resize(RoundedUp(count * 2));
        MoveGap(gapStart);
    }
}

// With the gap at the end, the values keep their places in the new block. Most paragraphs are short
// and a parse grows each one a character at a time: their blocks come from the small-block pool, where
// a step of growth is a few instructions instead of a call into the system heap; a block past the
// pool's largest grows in place where the C library can.
void CQZ_TextBuffer::Resize(int32_t allocated)
{
    SHeader* const old = Block();
    const size_t oldBytes = GetBlockBytes();
    const size_t newBytes = BlockBytes(allocated);
    // Realloc keeps the header and values at their offsets, so just the room needs updating. A
    // tight block cannot go this way, as its values must move from behind 4 bytes to behind 12.
    if (!IsTight() && oldBytes > CQZ_SmallBlockPool::kLargest && newBytes > CQZ_SmallBlockPool::kLargest) {
        void* block = std::realloc(old, newBytes);
        if (!block)
            std::abort();
        SetBlock(block);
        Block()->mRoom = allocated;
        return;
    }
    // Address and count are read before the new block is set, since both depend on the old
    // header's layout.
    const void* values = old ? Items() : nullptr;
    const int32_t count = GetSize();
    const int32_t kept = count < allocated ? count : allocated;
    SetBlock(NewBlock(allocated, kept));
    if (kept > 0)
        std::memcpy(Items(), values, BytesFor(kept));
    if (old)
        CQZ_SmallBlockPool::Free(old, oldBytes);
}

// Wide values are answered in place, so that pointer ends with the buffer's next change; narrow
// ones are copied into this object, on the heap above 256. Null means there was nothing to read.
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
