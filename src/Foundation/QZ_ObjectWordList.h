// CQZ_ObjectWordList: an owned list of objects in one word, and its typed form TQZ_ObjectWordList.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_Object.h"

// For lists that a page holds by the ten thousand and that mostly hold none or one element (a block's
// children, a paragraph's attribute runs). No element is 0; one element is its own address with the low
// bit set (objects are at least pointer-aligned); more are a pool block that starts with the count and
// the room. The list deletes its elements through their virtual destructor.
class CQZ_ObjectWordList
{
public:
    CQZ_ObjectWordList() = default;
    CQZ_ObjectWordList(const CQZ_ObjectWordList&) = delete;
    CQZ_ObjectWordList& operator=(const CQZ_ObjectWordList&) = delete;
    ~CQZ_ObjectWordList() { DeleteAll(); }

    int32_t GetSize() const { return IsOne() ? 1 : mWord ? Header()->mCount : 0; }
    int32_t GetCapacity() const { return IsOne() ? 1 : mWord ? Header()->mCapacity : 0; }
    CQZ_Object* GetAt(int32_t index) const
    {
        return IsOne() ? reinterpret_cast<CQZ_Object*>(mWord & ~kOneBit) : Items()[index];
    }
    void SetAt(int32_t index, CQZ_Object* element);
    void Add(CQZ_Object* element) { InsertOneAt(GetSize(), element); }
    void InsertOneAt(int32_t index, CQZ_Object* element);
    // Removes without deleting.
    void RemoveAt(int32_t index, int32_t count = 1);
    // The index of the element, -1 when the list does not hold it.
    int32_t Find(const CQZ_Object* element) const;
    // Deletes every element and gives the room back.
    void DeleteAll();
    // Room for at least `capacity` elements, never fewer than there are: the count itself gives the room
    // beyond it back, and a list of one keeps it in the word.
    void SetCapacity(int32_t capacity);
    // The bytes of the pool block the list holds beside its word; 0 for none or one element.
    size_t GetBlockBytes() const { return IsOne() || !mWord ? 0 : BlockBytes(Header()->mCapacity); }

private:
    struct SHeader
    {
        int32_t mCount;
        int32_t mCapacity;
    };
    static constexpr uintptr_t kOneBit = 1;

    static size_t BlockBytes(int32_t capacity) { return sizeof(SHeader) + sizeof(CQZ_Object*) * static_cast<size_t>(capacity); }
    bool IsOne() const { return (mWord & kOneBit) != 0; }
    SHeader* Header() const { return reinterpret_cast<SHeader*>(mWord); }
    CQZ_Object** Items() const { return reinterpret_cast<CQZ_Object**>(Header() + 1); }
    // Moves the elements into a block of the room (at least 2), freeing what held them before.
    void MoveToBlock(int32_t capacity);
    void Hold(CQZ_Object* one) { mWord = one ? reinterpret_cast<uintptr_t>(one) | kOneBit : 0; }

    uintptr_t mWord = 0;
};

// The list of objects of one class.
template <typename T>
class TQZ_ObjectWordList : public CQZ_ObjectWordList
{
public:
    T* GetAt(int32_t index) const { return static_cast<T*>(CQZ_ObjectWordList::GetAt(index)); }
    void SetAt(int32_t index, T* element) { CQZ_ObjectWordList::SetAt(index, element); }
    void Add(T* element) { CQZ_ObjectWordList::Add(element); }
    void InsertOneAt(int32_t index, T* element) { CQZ_ObjectWordList::InsertOneAt(index, element); }
    int32_t Find(const T* element) const { return CQZ_ObjectWordList::Find(element); }
};
