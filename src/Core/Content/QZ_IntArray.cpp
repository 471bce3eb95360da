// CQZ_IntArray: growth, copying and the path comparisons.
#include "QZ_IntArray.h"

#include <cstring>
#include <utility>

#include "QZ_SmallBlockPool.h"

// Manages the block behind a path and compares paths item by item. mCapacity steers it: it is the
// room of an owned pool block, 0 with no block, or kBorrowed for a view whose items must not be
// freed. Blocks are freed by the size that mCapacity gives, so pointer and capacity have to change
// together. The copy and move constructors start from the empty defaults and leave the work to the
// assignments.
CQZ_IntArray::CQZ_IntArray(const CQZ_IntArray& other)
{
    *this = other;
}

CQZ_IntArray& CQZ_IntArray::operator=(const CQZ_IntArray& other)
{
    if (this == &other)
        return *this;
    if (mCapacity < other.mCount)
        SetCapacity(other.mCount);
    if (other.mCount)
        std::memcpy(mItems, other.mItems, static_cast<size_t>(other.mCount) * sizeof(int32_t));
    mCount = other.mCount;
    return *this;
}

CQZ_IntArray::CQZ_IntArray(CQZ_IntArray&& other) noexcept
{
    *this = std::move(other);
}

CQZ_IntArray& CQZ_IntArray::operator=(CQZ_IntArray&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taking over the pointer would tie this array to items whose holder may drop them first.
    if (other.mCapacity == kBorrowed)
        return *this = static_cast<const CQZ_IntArray&>(other);
    if (mCapacity != kBorrowed)
        CQZ_SmallBlockPool::Free(mItems, BytesFor(mCapacity));
    mItems = other.mItems;
    mCapacity = other.mCapacity;
    mCount = other.mCount;
    // The block now belongs to this array; the other must forget it, or its destructor would free
    // it too.
    other.mItems = nullptr;
    other.mCapacity = other.mCount = 0;
    return *this;
}

CQZ_IntArray::~CQZ_IntArray()
{
    if (mCapacity != kBorrowed)
        CQZ_SmallBlockPool::Free(mItems, BytesFor(mCapacity));
}

// Paths are made and dropped by the hundred thousand (a query of a long document makes two for
// each element it lists), so their items come from the small-block pool, and the capacity is
// all the room of the block.
void CQZ_IntArray::SetCapacity(int32_t capacity)
{
    if (capacity <= 0) {
        CQZ_SmallBlockPool::Free(mItems, BytesFor(mCapacity));
        mItems = nullptr;
        mCapacity = mCount = 0;
        return;
    }
    // The room is rounded up to the pool's block: if 12 items (48 bytes) came in a 64-byte block,
    // it would be 16.
    const int32_t room = static_cast<int32_t>(CQZ_SmallBlockPool::GetBlockSize(BytesFor(capacity)) / sizeof(int32_t));
    // Cut before the copy below, so that the kept items fit the new block.
    if (mCount > capacity)
        mCount = capacity;
    if (room == mCapacity)
        return;
    auto* items = static_cast<int32_t*>(CQZ_SmallBlockPool::Allocate(BytesFor(room)));
    if (mCount)
        std::memcpy(items, mItems, BytesFor(mCount));
    CQZ_SmallBlockPool::Free(mItems, BytesFor(mCapacity));
    mItems = items;
    mCapacity = room;
}

void CQZ_IntArray::Append(int32_t value)
{
    // Grows by half, but by at least 12: a full array of 12 asks for 24, one of 40 for 60.
    if (mCount == mCapacity)
        SetCapacity(mCount + (mCount / 2 > kGrowth ? mCount / 2 : kGrowth));
    mItems[mCount++] = value;
}

void CQZ_IntArray::AssignWithLast(const CQZ_IntArray& path, int32_t value)
{
    // Handled apart, because resetting mCount below would lose the path's own length.
    if (&path == this) {
        Append(value);
        return;
    }
    mCount = 0;
    if (mCapacity == kBorrowed || mCapacity < path.mCount + 1) {
        // A view's pointer is dropped without freeing, so SetCapacity finds no block to give back.
        if (mCapacity == kBorrowed) {
            mItems = nullptr;
            mCapacity = 0;
        }
        SetCapacity(path.mCount + 1);
    }
    if (path.mCount)
        std::memcpy(mItems, path.mItems, BytesFor(path.mCount));
    mItems[path.mCount] = value;
    mCount = path.mCount + 1;
}

void CQZ_IntArray::Truncate(int32_t count)
{
    if (count >= 0 && count < mCount)
        mCount = count;
}

bool CQZ_IntArray::IsEqual(const CQZ_IntArray& other) const
{
    if (mCount != other.mCount)
        return false;
    for (int32_t i = 0; i < mCount; ++i) {
        if (mItems[i] != other.mItems[i])
            return false;
    }
    return true;
}

bool CQZ_IntArray::IsLess(const CQZ_IntArray& other) const
{
    // A prefix is not less in either direction: {2,5} and {2,5,3} compare as kPrefix both ways,
    // while {2,5} is before {2,7,1}.
    return Compare(other) == kBefore;
}

CQZ_IntArray::Comparison CQZ_IntArray::Compare(const CQZ_IntArray& other) const
{
    int32_t common = mCount < other.mCount ? mCount : other.mCount;
    for (int32_t i = 0; i < common; ++i) {
        if (mItems[i] != other.mItems[i])
            return mItems[i] > other.mItems[i] ? kAfter : kBefore;
    }
    return mCount == other.mCount ? kEqual : kPrefix;
}
