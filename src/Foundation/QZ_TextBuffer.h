// CQZ_TextBuffer: a paragraph's characters, kept with a movable gap at the place of the last edit.
//
// Edits one after another at nearby places (a replace-all walking through a long paragraph, its undo walking
// back, typing) move only the characters between the places, not every character after each one: the free
// room of the block is a gap that follows the edits, as in an editor's split buffer. Reading a value is one
// comparison more than a plain array. A reader that needs the characters side by side asks for a span, which
// moves the gap out of that span (to its nearer end), or for the run that lies contiguous from a position.
// Moving the gap changes no value, so the readers are const; like every read of a paragraph they run under
// the document lock, never two at once.
#pragma once

#include <cstdint>

class CQZ_TextBuffer
{
public:
    CQZ_TextBuffer() = default;
    CQZ_TextBuffer(const CQZ_TextBuffer& other) { Assign(other); }
    CQZ_TextBuffer& operator=(const CQZ_TextBuffer& other) { Assign(other); return *this; }
    ~CQZ_TextBuffer() { RemoveAll(); }

    void Assign(const CQZ_TextBuffer& other);
    int32_t GetSize() const { return mCount; }
    // The room of the block, the gap included.
    int32_t GetAllocated() const { return mAllocated; }

    uint16_t operator[](int32_t index) const { return mItems[index < mGapStart ? index : index + GapLength()]; }
    uint16_t& operator[](int32_t index) { return mItems[index < mGapStart ? index : index + GapLength()]; }

    // The values first to first + count - 1 side by side; null when count is 0.
    const uint16_t* GetSpan(int32_t first, int32_t count) const;
    // All values side by side (the gap moves to the end); null when empty.
    const uint16_t* GetData() const { return GetSpan(0, mCount); }
    // The values from the index on that lie side by side, at most `count` of them: `count` becomes how
    // many. Null when there are none.
    const uint16_t* GetRunFrom(int32_t index, int32_t& count) const;
    // The same for the values just before the index, the last of them at index - 1; the pointer is to the
    // first of them.
    const uint16_t* GetRunBefore(int32_t index, int32_t& count) const;

    void Append(uint16_t value) { InsertAt(mCount, value); }
    void AppendRange(const uint16_t* values, int32_t count) { InsertRange(mCount, values, count); }
    void InsertAt(int32_t index, uint16_t value) { InsertRange(index, &value, 1); }
    void InsertRange(int32_t index, const uint16_t* values, int32_t count);
    void RemoveAt(int32_t index) { RemoveRange(index, 1); }
    void RemoveRange(int32_t index, int32_t count);
    // Drops the values from `count` on.
    void Truncate(int32_t count);
    // Gives back the room beyond the values: a parsed paragraph grew by half at a time and is rarely
    // edited, while a page holds tens of thousands of them.
    void Trim();
    void RemoveAll();

private:
    int32_t GapLength() const { return mAllocated - mCount; }
    // The gap starts at the index afterwards; the values between move across it.
    void MoveGap(int32_t index) const;
    // Room for `count` more values, the gap at the index.
    void MakeRoom(int32_t index, int32_t count);
    // A block that holds a quarter or less of its room shrinks, so that a paragraph cut short gives its
    // memory back without a reallocation at every removal.
    void ShrinkIfSparse();
    void Resize(int32_t allocated);

    mutable uint16_t* mItems = nullptr;
    int32_t mCount = 0;
    int32_t mAllocated = 0;
    mutable int32_t mGapStart = 0;
};
