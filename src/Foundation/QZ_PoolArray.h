// TQZ_PoolArray: a growable array of records by value, in one block from the small-block pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "QZ_SmallBlockPool.h"

// For records kept by the hundred thousand, a few to each owner (a line's runs and metric pairs):
// one block holds them all, where a block and a pointer for each took more than the record. An
// append may move the records (T's move constructor must not throw), so a record is held by its
// index across appends.
template <typename T>
class TQZ_PoolArray
{
public:
    TQZ_PoolArray() = default;
    TQZ_PoolArray(const TQZ_PoolArray&) = delete;
    TQZ_PoolArray& operator=(const TQZ_PoolArray&) = delete;
    ~TQZ_PoolArray()
    {
        TruncateTo(0);
        SetCapacity(0);
    }

    int32_t GetSize() const { return mSize; }
    int32_t GetCapacity() const { return mCapacity; }
    T* GetAt(int32_t index) const { return mItems + index; }
    // A new record at the end, as T's default constructor makes it.
    T& Append()
    {
        // Four at first, as most owners keep a few; half as much again after that.
        if (mSize == mCapacity)
            SetCapacity(mCapacity < 4 ? 4 : mCapacity + mCapacity / 2);
        return *::new (mItems + mSize++) T;
    }
    // Deletes the records from the index on.
    void TruncateTo(int32_t size)
    {
        while (mSize > size)
            mItems[--mSize].~T();
    }
    // Gives back the room beyond the records, once the owner is complete.
    void Trim() { SetCapacity(mSize); }
    // Room for at least `capacity` records, so that appends up to that many move none.
    void Reserve(int32_t capacity)
    {
        if (capacity > mCapacity)
            SetCapacity(capacity);
    }

private:
    static size_t BytesFor(int32_t capacity) { return static_cast<size_t>(capacity) * sizeof(T); }

    void SetCapacity(int32_t capacity)
    {
        if (capacity == mCapacity)
            return;
        T* items = capacity > 0 ? static_cast<T*>(CQZ_SmallBlockPool::Allocate(BytesFor(capacity))) : nullptr;
        for (int32_t i = 0; i < mSize; ++i) {
            ::new (items + i) T(std::move(mItems[i]));
            mItems[i].~T();
        }
        if (mItems)
            CQZ_SmallBlockPool::Free(mItems, BytesFor(mCapacity));
        mItems = items;
        mCapacity = capacity;
    }

    T* mItems = nullptr;
    int32_t mSize = 0;
    int32_t mCapacity = 0;
};
