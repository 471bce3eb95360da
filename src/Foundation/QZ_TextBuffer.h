// CQZ_TextBuffer: a paragraph's characters, kept with a movable gap at the place of the last edit.
//
// Edits one after another at nearby places (a replace-all walking through a long paragraph, its undo walking
// back, typing) move only the characters between the places, not every character after each one: the free
// room of the block is a gap that follows the edits, as in an editor's split buffer. Reading a value is one
// comparison more than a plain array. A reader that needs the characters side by side asks for a span, which
// moves the gap out of that span (to its nearer end), or for the run that lies contiguous from a position.
// Moving the gap changes no value, so the readers are const; like every read of a paragraph they run under
// the document lock, never two at once.
//
// The values are 16-bit codes, but a block whose values all lie below 256 holds them one byte each: nearly
// every paragraph of a page is Latin-1, and its text is the largest part of a document after its styles. The
// first value of 256 or more widens the block for good (until the buffer is emptied). A run read from the
// buffer answers 16-bit codes whichever width holds them; a reader that must hand a contiguous 16-bit text on
// (drawing) widens a span into its own room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Values that lie side by side in a buffer, one byte or two each; [] answers the 16-bit code.
class CQZ_TextRun
{
public:
    CQZ_TextRun() = default;
    CQZ_TextRun(const void* items, int32_t count, bool wide) : mItems(items), mCount(count), mWide(wide) {}

    int32_t GetCount() const { return mCount; }
    bool IsWide() const { return mWide; }
    uint16_t operator[](int32_t index) const
    {
        return mWide ? static_cast<const uint16_t*>(mItems)[index] : static_cast<const uint8_t*>(mItems)[index];
    }
    const void* GetItems() const { return mItems; }

private:
    const void* mItems = nullptr;
    int32_t mCount = 0;
    bool mWide = false;
};

class CQZ_TextBuffer
{
public:
    CQZ_TextBuffer() = default;
    CQZ_TextBuffer(const CQZ_TextBuffer& other) : CQZ_TextBuffer() { Assign(other); }
    CQZ_TextBuffer& operator=(const CQZ_TextBuffer& other) { Assign(other); return *this; }
    ~CQZ_TextBuffer() { RemoveAll(); }

    void Assign(const CQZ_TextBuffer& other);
    int32_t GetSize() const { return Block() ? Block()->mCount : 0; }
    // The room of the block in values, the gap included, and in bytes.
    int32_t GetAllocated() const;
    size_t GetAllocatedBytes() const { return BytesFor(GetAllocated()); }
    // The bytes of the block, its header included; 0 without one.
    size_t GetBlockBytes() const { return Block() ? HeaderBytes() + GetAllocatedBytes() : 0; }
    // Whether the values are held two bytes each: one of them is 256 or more, or was.
    bool IsWide() const { return (mBits & kWideBit) != 0; }

    // The room is read only past the gap, and a parsed paragraph keeps its gap at the end.
    uint16_t operator[](int32_t index) const
    {
        const SHeader* block = Block();
        const void* items;
        int32_t at = index;
        if (IsTight()) {
            items = reinterpret_cast<const uint8_t*>(block) + kTightHeaderBytes;
        } else {
            items = block + 1;
            if (index >= static_cast<int32_t>(block->mGapStart))
                at += block->mRoom - block->mCount;
        }
        return IsWide() ? static_cast<const uint16_t*>(items)[at] : static_cast<const uint8_t*>(items)[at];
    }
    void SetAt(int32_t index, uint16_t value);

    // The values first to first + count - 1 side by side; an empty run when count is 0.
    CQZ_TextRun GetSpan(int32_t first, int32_t count) const;
    // The values from the index on that lie side by side, at most `count` of them; an empty run when there
    // are none.
    CQZ_TextRun GetRunFrom(int32_t index, int32_t count) const;
    // The same for the values just before the index, the last of them at index - 1; the run starts at the
    // first of them.
    CQZ_TextRun GetRunBefore(int32_t index, int32_t count) const;

    void Append(uint16_t value) { InsertAt(GetSize(), value); }
    void AppendRange(const uint16_t* values, int32_t count) { InsertRange(GetSize(), values, count); }
    void InsertAt(int32_t index, uint16_t value) { InsertRange(index, &value, 1); }
    void InsertRange(int32_t index, const uint16_t* values, int32_t count);
    // The other's values first to first + count - 1, at the index, kept narrow where both are.
    void InsertFrom(int32_t index, const CQZ_TextBuffer& other, int32_t first, int32_t count);
    void RemoveAt(int32_t index) { RemoveRange(index, 1); }
    void RemoveRange(int32_t index, int32_t count);
    // Drops the values from `count` on.
    void Truncate(int32_t count);
    // Gives back the room beyond the values: a parsed paragraph grew by half at a time and is rarely
    // edited, while a page holds tens of thousands of them. The block keeps only its count in front
    // (tight) until the next edit, which moves the values to a block with the whole header.
    void Trim();
    void RemoveAll();

private:
    // The block starts with the count, its room in values and where the gap starts; the values follow. A
    // page holds paragraphs by the ten thousand, and a buffer of one word keeps each a pool step smaller.
    // A tight block (a trimmed one) has the count alone in front: its room is the count rounded up to the
    // pool's step and its gap lies at the end, so neither needs keeping. Most of a page's paragraphs are
    // never edited after they are parsed, and the 8 bytes take a step off about half their blocks.
    struct SHeader
    {
        int32_t mCount;
        int32_t mRoom;
        uint32_t mGapStart; // never past the count
    };
    static constexpr size_t kHeaderBytes = sizeof(SHeader);
    static constexpr size_t kTightHeaderBytes = sizeof(int32_t);
    // Blocks are pool blocks or the C library's, aligned to 16: the low bits say the width (also of an
    // empty buffer about to take its first wide value) and whether the block is tight.
    static constexpr uintptr_t kWideBit = 1;
    static constexpr uintptr_t kTightBit = 2;
    static constexpr uintptr_t kFlagBits = kWideBit | kTightBit;

    SHeader* Block() const { return reinterpret_cast<SHeader*>(mBits & ~kFlagBits); }
    bool IsTight() const { return (mBits & kTightBit) != 0; }
    // A block with the whole header; the width stays.
    void SetBlock(void* block) { mBits = reinterpret_cast<uintptr_t>(block) | (mBits & kWideBit); }
    size_t HeaderBytes() const { return IsTight() ? kTightHeaderBytes : kHeaderBytes; }
    int32_t GapStart() const
    {
        return !Block() ? 0 : IsTight() ? Block()->mCount : static_cast<int32_t>(Block()->mGapStart);
    }
    void SetGapStart(int32_t index) const { Block()->mGapStart = static_cast<uint32_t>(index); }
    // A tight block's room past its values is no gap to insert into: an edit first takes the whole header.
    int32_t GapLength() const { return !Block() || IsTight() ? 0 : Block()->mRoom - Block()->mCount; }
    size_t UnitBytes() const { return IsWide() ? sizeof(uint16_t) : sizeof(uint8_t); }
    size_t BytesFor(int32_t count) const { return static_cast<size_t>(count) * UnitBytes(); }
    // The bytes of a block with the whole header.
    size_t BlockBytes(int32_t allocated) const { return kHeaderBytes + BytesFor(allocated); }
    void* Items() const { return reinterpret_cast<uint8_t*>(Block()) + HeaderBytes(); }
    uint8_t* Byte(int32_t at) const { return static_cast<uint8_t*>(Items()) + BytesFor(at); }
    // A block with the whole header for the room, holding `count` values with the gap after them.
    void* NewBlock(int32_t allocated, int32_t count) const;
    void FreeBlock();
    // Blocks, header included, fill the pool's block of their size.
    int32_t RoundedUp(int32_t count, size_t header = kHeaderBytes) const;
    // Takes `count` more values in at the gap's start, which moves past them.
    void Grow(int32_t count);
    void InsertRun(int32_t index, const CQZ_TextRun& run);
    // Holds every value in two bytes from now on.
    void Widen();
    // The gap starts at the index afterwards; the values between move across it. A tight block's stays at
    // the end, the only place a reader or an edit asks it to be before the block takes the whole header.
    void MoveGap(int32_t index) const;
    // Room for `count` more values, the gap at the index.
    void MakeRoom(int32_t index, int32_t count);
    // A block that holds a quarter or less of its room shrinks, so that a paragraph cut short gives its
    // memory back without a reallocation at every removal.
    void ShrinkIfSparse();
    void Resize(int32_t allocated);

    // The block's address, the width bit and the tight bit; 0 for an empty narrow buffer.
    uintptr_t mBits = 0;
};

// A span of a buffer as contiguous 16-bit codes, for a reader that hands them on so (drawing): the
// buffer's own values when it holds them two bytes each, else widened into this room, a line's worth in
// the object and more from the heap. The answer lasts until the next read or an edit.
class CQZ_TextSpan
{
public:
    const uint16_t* Read(const CQZ_TextBuffer& buffer, int32_t first, int32_t count);

private:
    static constexpr int32_t kLocal = 256;
    uint16_t mLocal[kLocal];
    std::unique_ptr<uint16_t[]> mHeap;
};
