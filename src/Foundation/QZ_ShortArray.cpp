// The 16-bit array: its block always has room for the count rounded up to a multiple of 8.
#include "QZ_ShortArray.h"

#include <cstdlib>
#include <cstring>

void CQZ_ShortArray::Assign(const CQZ_ShortArray& other)
{
    if (this == &other)
        return;
    RemoveAll();
    mCount = other.mCount;
    Reallocate();
    if (mCount)
        std::memcpy(mItems, other.mItems, static_cast<size_t>(mCount) * sizeof(uint16_t));
}

void CQZ_ShortArray::Reallocate()
{
    int32_t wanted = RoundedUp(mCount);
    if (wanted == mAllocated)
        return;
    if (wanted == 0) {
        std::free(mItems);
        mItems = nullptr;
    } else {
        auto* items = static_cast<uint16_t*>(std::realloc(mItems, static_cast<size_t>(wanted) * sizeof(uint16_t)));
        if (!items)
            std::abort();
        mItems = items;
    }
    mAllocated = wanted;
}

// A full block grows by half, so that a paragraph read one character at a time is linear.
void CQZ_ShortArray::MakeRoom(int32_t count)
{
    if (count <= mAllocated)
        return;
    const int32_t grown = mAllocated + mAllocated / 2;
    const int32_t wanted = RoundedUp(grown > count ? grown : count);
    auto* items = static_cast<uint16_t*>(std::realloc(mItems, static_cast<size_t>(wanted) * sizeof(uint16_t)));
    if (!items)
        std::abort();
    mItems = items;
    mAllocated = wanted;
}

void CQZ_ShortArray::InsertAt(int32_t index, uint16_t value)
{
    MakeRoom(mCount + 1);
    ++mCount;
    std::memmove(mItems + index + 1, mItems + index, static_cast<size_t>(mCount - 1 - index) * sizeof(uint16_t));
    mItems[index] = value;
}

void CQZ_ShortArray::Append(uint16_t value)
{
    InsertAt(mCount, value);
}

void CQZ_ShortArray::AppendRange(const uint16_t* values, int32_t count)
{
    if (count <= 0)
        return;
    MakeRoom(mCount + count);
    std::memcpy(mItems + mCount, values, static_cast<size_t>(count) * sizeof(uint16_t));
    mCount += count;
}

void CQZ_ShortArray::InsertRange(int32_t index, const uint16_t* values, int32_t count)
{
    if (count <= 0)
        return;
    MakeRoom(mCount + count);
    std::memmove(mItems + index + count, mItems + index, static_cast<size_t>(mCount - index) * sizeof(uint16_t));
    std::memcpy(mItems + index, values, static_cast<size_t>(count) * sizeof(uint16_t));
    mCount += count;
}

void CQZ_ShortArray::Truncate(int32_t count)
{
    if (count < 0 || count >= mCount)
        return;
    mCount = count;
    Reallocate();
}

void CQZ_ShortArray::RemoveAt(int32_t index)
{
    std::memmove(mItems + index, mItems + index + 1, static_cast<size_t>(mCount - 1 - index) * sizeof(uint16_t));
    --mCount;
    Reallocate();
}

void CQZ_ShortArray::RemoveRange(int32_t index, int32_t count)
{
    if (count <= 0)
        return;
    std::memmove(mItems + index, mItems + index + count,
                 static_cast<size_t>(mCount - count - index) * sizeof(uint16_t));
    mCount -= count;
    Reallocate();
}

void CQZ_ShortArray::RemoveAll()
{
    std::free(mItems);
    mItems = nullptr;
    mCount = 0;
    mAllocated = 0;
}
