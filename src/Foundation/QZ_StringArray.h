// CQZ_StringArray: a growable array of strings.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_StringArray : public CQZ_Object
{
public:
    CQZ_StringArray();
    CQZ_StringArray(const CQZ_StringArray& other);
    CQZ_StringArray& operator=(const CQZ_StringArray& other);
    ~CQZ_StringArray() override;

    int32_t GetSize() const { return mSize; }
    int32_t GetCapacity() const { return mCapacity; }
    void SetSize(int32_t newSize, int32_t growBy = -1);
    void SetAtGrow(int32_t index, const wchar_t* text);
    int32_t Add(const wchar_t* text);
    // The element shares the string's block.
    int32_t Add(const CQZ_String& text);
    void InsertAt(int32_t index, const wchar_t* text, int32_t count = 1);
    void RemoveAt(int32_t index, int32_t count = 1);
    void RemoveAll() { SetSize(0); }
    CQZ_String GetAt(int32_t index) const { return mData[index]; }
    CQZ_String& operator[](int32_t index) { return mData[index]; }
    const CQZ_String& operator[](int32_t index) const { return mData[index]; }

private:
    void Reallocate(int32_t capacity, int32_t newSize);

    CQZ_String* mData;
    int32_t mSize;
    int32_t mCapacity;
    int32_t mGrowBy;
};
