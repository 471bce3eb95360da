// CQZ_PointerArray: the growable array of pointers that owns its elements or only refers to them.
#pragma once

#include <cstdint>

class CQZ_Object;

// Elements of an owning array are CQZ_Object pointers (stored as their root address) and are
// deleted through the virtual destructor; copying an owning array clones them. An array of exactly
// one slot keeps it in place of the items pointer: lists made at their final size mostly hold one
// element (a declaration's value, a selector's step), and a style sheet has a couple of hundred
// thousand of them, each a block of its own otherwise.
class CQZ_PointerArray
{
public:
    using CompareFunction = int (*)(const void* pivot, const void* element);
    using CompareWithContextFunction = int (*)(const void* pivot, const void* element, void* context);

    explicit CQZ_PointerArray(bool owns);
    CQZ_PointerArray(const CQZ_PointerArray& other);
    ~CQZ_PointerArray();
    CQZ_PointerArray& operator=(const CQZ_PointerArray& other);

    static CQZ_PointerArray MakeOwning() { return CQZ_PointerArray(true); }
    static CQZ_PointerArray MakeNonOwning() { return CQZ_PointerArray(false); }

    int32_t GetSize() const { return mCount; }
    int32_t GetCapacity() const { return static_cast<int32_t>(mCapacityAndOwns & kCapacityMask); }
    bool OwnsElements() const { return (mCapacityAndOwns & kOwnsFlag) != 0; }
    void SetOwnsElements(bool owns);
    void*& operator[](int32_t index) { return Items()[index]; }
    void* operator[](int32_t index) const { return Items()[index]; }
    void* GetAt(int32_t index) const { return Items()[index]; }

    void SetCapacity(int32_t capacity);
    // SetCapacity(1) for an array that has never had room, without the call: a list that mostly
    // holds one element and is made often (a paragraph's open runs) starts with its slot in place.
    void KeepOneInPlace()
    {
        if (GetCapacity() == 0)
            mCapacityAndOwns |= 1u;
    }
    void SetSize(int32_t count);
    void SetAtGrow(int32_t index, void* pointer);
    int32_t Append(const CQZ_PointerArray& other);
    // Moves every element of `other` to the end of this array, and leaves `other` empty with its room
    // kept. An array that must grow takes exactly the room needed: a reader collects a list in one
    // array it reuses, then makes the list's own once, at its final size. An empty array takes a room
    // larger than the pool's blocks whole instead, and `other` is left with none.
    void TakeAllFrom(CQZ_PointerArray& other);
    // An append with room left costs no call: readers add one element at a time.
    int32_t Add(void* pointer)
    {
        if (mCount < GetCapacity()) {
            Items()[mCount] = pointer;
            return ++mCount;
        }
        return InsertOneAt(mCount, pointer);
    }
    void InsertAt(int32_t index, void* pointer, int32_t count = 1);
    int32_t InsertOneAt(int32_t index, void* pointer);
    void RemoveAt(int32_t index, int32_t count = 1);
    int32_t Find(const void* pointer) const;
    void AddUnique(void* pointer);
    void RemoveAllOf(const CQZ_PointerArray& other);
    void DeleteAll();
    void RemoveAll();
    void Sort(CompareFunction compare);
    void SortWithContext(CompareWithContextFunction compare, void* context);

private:
    static constexpr uint32_t kOwnsFlag = 0x80000000u;
    static constexpr uint32_t kCapacityMask = 0x7FFFFFFFu;

    bool IsInline() const { return GetCapacity() == 1; }
    void** Items() { return IsInline() ? &mOne : mItems; }
    void* const* Items() const { return IsInline() ? &mOne : mItems; }
    // Room for `count` elements, grown by a factor so that appends cost amortised constant time.
    void Reserve(int32_t count);
    void CopyFrom(const CQZ_PointerArray& other);
    void DeleteElements();

    union {
        void** mItems; // while the capacity is not 1
        void* mOne;    // the one slot of a capacity of 1
    };
    int32_t mCount;
    uint32_t mCapacityAndOwns;
};

// Room for one more in a list that a walk of a long document fills to hundreds of thousands (a style
// query's element lists): past a few thousand it doubles rather than growing by half, since each growth
// of a large block copies all of it.
inline void QZ_MakeRoomInLongList(CQZ_PointerArray& list)
{
    constexpr int32_t kDoublingFrom = 4096;
    if (list.GetSize() == list.GetCapacity() && list.GetSize() >= kDoublingFrom)
        list.SetCapacity(list.GetSize() * 2);
}
