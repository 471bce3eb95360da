// CQZ_ShortArray: the 16-bit value array that holds a paragraph's characters, sized in steps of 8 and grown by half.
#pragma once

#include <cstdint>

class CQZ_ShortArray
{
public:
    CQZ_ShortArray() = default;
    CQZ_ShortArray(const CQZ_ShortArray& other) { Assign(other); }
    CQZ_ShortArray& operator=(const CQZ_ShortArray& other) { Assign(other); return *this; }
    ~CQZ_ShortArray() { RemoveAll(); }

    void Assign(const CQZ_ShortArray& other);
    void InsertAt(int32_t index, uint16_t value);
    void RemoveAt(int32_t index);
    // The values from `index` on, `count` of them, in one move; the block as that many removals leave it.
    void RemoveRange(int32_t index, int32_t count);
    void Append(uint16_t value);
    // Many values at the end, and dropping all from `count` on: one copy and one reallocation each, so
    // that a long paragraph is cut or joined in one move rather than a value at a time.
    void AppendRange(const uint16_t* values, int32_t count);
    void InsertRange(int32_t index, const uint16_t* values, int32_t count);
    void Truncate(int32_t count);
    void Reallocate();
    void RemoveAll();

    int32_t GetSize() const { return mCount; }
    int32_t GetAllocated() const { return mAllocated; }
    uint16_t* GetData() { return mItems; }
    const uint16_t* GetData() const { return mItems; }
    uint16_t& operator[](int32_t index) { return mItems[index]; }
    uint16_t operator[](int32_t index) const { return mItems[index]; }

    // Direct access for the paragraph, which appends by raising the count itself.
    void SetCountDirect(int32_t count) { mCount = count; }

private:
    void MakeRoom(int32_t count);
    static int32_t RoundedUp(int32_t count) { return (count + 7) & ~7; }

    uint16_t* mItems = nullptr;
    int32_t mCount = 0;
    int32_t mAllocated = 0;
};
