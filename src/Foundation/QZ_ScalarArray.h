// TQZ_ScalarArray: the growable array of plain 32-bit values behind the word and value arrays.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "QZ_ArrayGrowth.h"
#include "QZ_Object.h"

// Owns one heap block and moves its elements as raw bytes, so T must be a type that can be copied
// that way. Add goes through SetAtGrow, and both grow through SetSize, the one place that
// allocates. Growth may move the block, so a reference from the index operator must not be kept
// across it. Indexes are not checked.
template <typename T>
class TQZ_ScalarArray : public CQZ_Object
{
public:
    TQZ_ScalarArray() = default;
    TQZ_ScalarArray(const TQZ_ScalarArray& other) { *this = other; }
    TQZ_ScalarArray& operator=(const TQZ_ScalarArray& other)
    {
        if (this != &other) {
            SetSize(other.mSize);
            if (mSize)
                std::memcpy(mData, other.mData, static_cast<size_t>(mSize) * sizeof(T));
        }
        return *this;
    }
    ~TQZ_ScalarArray() override { std::free(mData); }

    int32_t GetSize() const { return mSize; }
    int32_t GetCapacity() const { return mCapacity; }
    T& operator[](int32_t index) { return mData[index]; }
    T operator[](int32_t index) const { return mData[index]; }
    T GetAt(int32_t index) const { return mData[index]; }

    // New elements are zero; n = 0 frees the block.
    void SetSize(int32_t newSize, int32_t growBy = -1)
    {
        // The default of -1 keeps the growth step set earlier.
        if (growBy != -1)
            mGrowBy = growBy;
        if (newSize <= 0) {
            std::free(mData);
            mData = nullptr;
            mSize = mCapacity = 0;
            return;
        }
        if (newSize > mCapacity) {
            // A first block fits exactly; spare room comes only with later growth.
            int32_t capacity = mData ? QZ_ArrayGrownCapacity(mCapacity, mGrowBy, mSize, newSize) : newSize;
            T* data = static_cast<T*>(std::realloc(mData, static_cast<size_t>(capacity) * sizeof(T)));
            if (!data)
                std::abort();
            mData = data;
            mCapacity = capacity;
        }
        // Starting at the old size also clears slots left by a shrink: from 10 to 4 and back to 6,
        // elements 4 and 5 are zero again.
        for (int32_t i = mSize; i < newSize; ++i)
            mData[i] = T();
        mSize = newSize;
    }

    void SetAtGrow(int32_t index, T value)
    {
        if (index >= mSize)
            SetSize(index + 1);
        // The value came in by copy, so adding an array's own element works even if the block has
        // moved.
        mData[index] = value;
    }

    int32_t Add(T value)
    {
        SetAtGrow(mSize, value);
        return mSize - 1;
    }

    void RemoveAt(int32_t index, int32_t count = 1)
    {
        if (count <= 0)
            return;
        // The range must lie inside the array, or the tail length goes negative. Removing 2 at
        // index 1 of 5 moves 2 elements; the capacity stays.
        std::memmove(mData + index, mData + index + count, static_cast<size_t>(mSize - index - count) * sizeof(T));
        mSize -= count;
    }

    void RemoveAll() { SetSize(0); }

    // Exchanges the two arrays' blocks; std::swap would copy both through a third.
    void Swap(TQZ_ScalarArray& other)
    {
        std::swap(mData, other.mData);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
        std::swap(mGrowBy, other.mGrowBy);
    }

private:
    T* mData = nullptr;
    int32_t mSize = 0;
    int32_t mCapacity = 0;
    int32_t mGrowBy = 0;
};
