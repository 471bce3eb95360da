// The string array: elements are made and destroyed in place inside one block.
#include "QZ_StringArray.h"

#include <cstring>
#include <new>

#include "QZ_ArrayGrowth.h"
#include "QZ_SmallBlockPool.h"

namespace {

size_t BytesFor(int32_t capacity)
{
    return static_cast<size_t>(capacity) * sizeof(CQZ_String);
}

} // namespace

CQZ_StringArray::CQZ_StringArray() : mData(nullptr), mSize(0), mCapacity(0), mGrowBy(0) {}

CQZ_StringArray::CQZ_StringArray(const CQZ_StringArray& other) : CQZ_StringArray()
{
    *this = other;
}

CQZ_StringArray& CQZ_StringArray::operator=(const CQZ_StringArray& other)
{
    if (this == &other)
        return *this;
    SetSize(other.mSize);
    for (int32_t i = 0; i < other.mSize; ++i)
        mData[i] = other.mData[i];
    return *this;
}

CQZ_StringArray::~CQZ_StringArray()
{
    SetSize(0);
}

// Moves the strings into a new block (a string is one pointer, so a byte move is a true move). Blocks
// come from the small-block pool: every tag's attribute names are one.
void CQZ_StringArray::Reallocate(int32_t capacity, int32_t newSize)
{
    auto* data = static_cast<CQZ_String*>(CQZ_SmallBlockPool::Allocate(BytesFor(capacity)));
    if (mSize)
        std::memcpy(static_cast<void*>(data), static_cast<const void*>(mData), static_cast<size_t>(mSize) * sizeof(CQZ_String));
    for (int32_t i = mSize; i < newSize; ++i)
        new (&data[i]) CQZ_String();
    CQZ_SmallBlockPool::Free(mData, BytesFor(mCapacity));
    mData = data;
    mCapacity = capacity;
    mSize = newSize;
}

void CQZ_StringArray::SetSize(int32_t newSize, int32_t growBy)
{
    if (growBy != -1)
        mGrowBy = growBy;
    if (newSize <= 0) {
        for (int32_t i = 0; i < mSize; ++i)
            mData[i].~CQZ_String();
        CQZ_SmallBlockPool::Free(mData, BytesFor(mCapacity));
        mData = nullptr;
        mSize = mCapacity = 0;
        return;
    }
    if (!mData) {
        Reallocate(newSize, newSize);
        return;
    }
    if (newSize <= mCapacity) {
        for (int32_t i = mSize; i < newSize; ++i)
            new (&mData[i]) CQZ_String();
        for (int32_t i = newSize; i < mSize; ++i)
            mData[i].~CQZ_String();
        mSize = newSize;
        return;
    }
    Reallocate(QZ_ArrayGrownCapacity(mCapacity, mGrowBy, mSize, newSize), newSize);
}

void CQZ_StringArray::SetAtGrow(int32_t index, const wchar_t* text)
{
    if (index >= mSize)
        SetSize(index + 1);
    mData[index] = text;
}

int32_t CQZ_StringArray::Add(const wchar_t* text)
{
    int32_t index = mSize;
    SetAtGrow(index, text);
    return index;
}

int32_t CQZ_StringArray::Add(const CQZ_String& text)
{
    const int32_t index = mSize;
    SetSize(index + 1);
    mData[index] = text;
    return index;
}

void CQZ_StringArray::InsertAt(int32_t index, const wchar_t* text, int32_t count)
{
    if (count <= 0)
        return;
    if (index >= mSize) {
        SetSize(index + count);
    } else {
        int32_t oldSize = mSize;
        SetSize(mSize + count);
        // The new tail holds empty strings: destroy them, shift the block, remake the gap.
        for (int32_t i = oldSize; i < mSize; ++i)
            mData[i].~CQZ_String();
        std::memmove(static_cast<void*>(mData + index + count), static_cast<const void*>(mData + index),
                     static_cast<size_t>(oldSize - index) * sizeof(CQZ_String));
        for (int32_t i = index; i < index + count; ++i)
            new (&mData[i]) CQZ_String();
    }
    CQZ_String value(text);
    for (int32_t i = index; i < index + count; ++i)
        mData[i] = value;
}

void CQZ_StringArray::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return;
    for (int32_t i = index; i < index + count; ++i)
        mData[i].~CQZ_String();
    std::memmove(static_cast<void*>(mData + index), static_cast<const void*>(mData + index + count),
                 static_cast<size_t>(mSize - index - count) * sizeof(CQZ_String));
    mSize -= count;
}
