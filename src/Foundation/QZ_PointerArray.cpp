// The pointer array: fixed-step growth, ownership, cloning copies and its own quicksort.
#include "QZ_PointerArray.h"

#include <cstdlib>
#include <cstring>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"

namespace {

size_t SlotBytes(int32_t capacity)
{
    return static_cast<size_t>(capacity) * sizeof(void*);
}

// Small item blocks (most arrays hold a few pointers) come from the pool, large ones from the C
// library, which can often grow them in place; the capacity tells which, so it is always exact.
// A capacity of 1 takes no block: the array keeps its one slot itself.
void** ResizeItems(void** items, int32_t oldCapacity, int32_t capacity, int32_t kept)
{
    if (items && SlotBytes(oldCapacity) > CQZ_SmallBlockPool::kLargest &&
        SlotBytes(capacity) > CQZ_SmallBlockPool::kLargest) {
        auto** grown = static_cast<void**>(std::realloc(items, SlotBytes(capacity)));
        if (!grown)
            std::abort();
        return grown;
    }
    auto** fresh = static_cast<void**>(CQZ_SmallBlockPool::Allocate(SlotBytes(capacity)));
    if (items) {
        std::memcpy(fresh, items, SlotBytes(kept));
        CQZ_SmallBlockPool::Free(items, SlotBytes(oldCapacity));
    }
    return fresh;
}

void FreeItems(void** items, int32_t capacity)
{
    if (capacity > 1)
        CQZ_SmallBlockPool::Free(items, SlotBytes(capacity));
}

void SwapSlots(void** items, int32_t a, int32_t b)
{
    void* t = items[a];
    items[a] = items[b];
    items[b] = t;
}

// Quicksort over [low, high): the middle element is the pivot and goes first to the compare.
template <typename Compare>
void QuickSort(void** items, int32_t low, int32_t high, Compare compare)
{
    while (high - low > 1) {
        SwapSlots(items, (low + high) / 2, low);
        int32_t i = low + 1;
        int32_t j = high - 1;
        while (j >= i) {
            if (compare(items[low], items[i]) < 0) {
                SwapSlots(items, i, j);
                --j;
            } else {
                ++i;
            }
        }
        SwapSlots(items, low, j);
        QuickSort(items, low, j, compare);
        low = j + 1;
    }
}

} // namespace

CQZ_PointerArray::CQZ_PointerArray(bool owns)
    : mItems(nullptr), mCount(0), mCapacityAndOwns(owns ? kOwnsFlag : 0u)
{
}

CQZ_PointerArray::CQZ_PointerArray(const CQZ_PointerArray& other)
    : mItems(nullptr), mCount(0), mCapacityAndOwns(other.mCapacityAndOwns & kOwnsFlag)
{
    CopyFrom(other);
}

CQZ_PointerArray::~CQZ_PointerArray()
{
    if (OwnsElements())
        DeleteElements();
    FreeItems(mItems, GetCapacity());
}

CQZ_PointerArray& CQZ_PointerArray::operator=(const CQZ_PointerArray& other)
{
    if (this != &other) {
        RemoveAll();
        CopyFrom(other);
    }
    return *this;
}

void CQZ_PointerArray::SetOwnsElements(bool owns)
{
    mCapacityAndOwns = (mCapacityAndOwns & kCapacityMask) | (owns ? kOwnsFlag : 0u);
}

void CQZ_PointerArray::CopyFrom(const CQZ_PointerArray& other)
{
    SetCapacity(other.mCount);
    void** items = Items();
    for (int32_t i = 0; i < other.mCount; ++i) {
        void* item = other.GetAt(i);
        using Cloneables = TQZ_ObjectArray<CQZ_CloneableExportable>;
        if (OwnsElements() && item)
            item = Cloneables::AsElement(Cloneables::FromElement(item)->Clone());
        items[i] = item;
    }
    mCount = other.mCount;
}

void CQZ_PointerArray::SetCapacity(int32_t capacity)
{
    if (capacity < 0)
        capacity = 0;
    const int32_t oldCapacity = GetCapacity();
    if (capacity != oldCapacity) {
        const int32_t kept = mCount < capacity ? mCount : capacity;
        if (oldCapacity == 1 || capacity <= 1) {
            void* one = kept > 0 ? Items()[0] : nullptr;
            void** block = capacity > 1 ? ResizeItems(nullptr, 0, capacity, 0) : nullptr;
            if (block && kept > 0)
                block[0] = one;
            FreeItems(mItems, oldCapacity);
            if (capacity == 1)
                mOne = one;
            else
                mItems = block;
        } else {
            mItems = ResizeItems(mItems, oldCapacity, capacity, kept);
        }
    }
    if (mCount > capacity)
        mCount = capacity;
    mCapacityAndOwns = (mCapacityAndOwns & kOwnsFlag) | static_cast<uint32_t>(capacity);
}

void CQZ_PointerArray::SetSize(int32_t count)
{
    if (count == mCount)
        return;
    if (count > GetCapacity())
        SetCapacity(count);
    for (int32_t i = mCount; i < count; ++i)
        Items()[i] = nullptr;
    mCount = count;
}

void CQZ_PointerArray::Reserve(int32_t count)
{
    // Four more slots for a small array, since most (a line's runs and metrics, a style's
    // declarations) stay within a few; half as much again once it is larger, so that filling it a
    // piece at a time stays linear whatever the piece.
    if (count <= GetCapacity())
        return;
    int32_t grown = mCount + (mCount / 2 > 4 ? mCount / 2 : 4);
    SetCapacity(count > grown ? count : grown);
}

void CQZ_PointerArray::SetAtGrow(int32_t index, void* pointer)
{
    if (index >= mCount) {
        Reserve(index + 1);
        SetSize(index + 1);
    }
    Items()[index] = pointer;
}

int32_t CQZ_PointerArray::Append(const CQZ_PointerArray& other)
{
    int32_t oldCount = mCount;
    int32_t added = other.mCount;
    if (added == 0)
        return oldCount;
    Reserve(oldCount + added);
    std::memmove(Items() + oldCount, other.Items(), static_cast<size_t>(added) * sizeof(void*));
    mCount = oldCount + added;
    return oldCount;
}

void CQZ_PointerArray::TakeAllFrom(CQZ_PointerArray& other)
{
    const int32_t added = other.mCount;
    if (added == 0)
        return;
    if (added == 1 && GetCapacity() == 0) {
        // Most lists a reader hands on hold one element: it goes straight into the slot.
        mOne = other.GetAt(0);
        mCount = 1;
        mCapacityAndOwns |= 1u;
        other.mCount = 0;
        return;
    }
    if (mCount == 0 && SlotBytes(other.GetCapacity()) > CQZ_SmallBlockPool::kLargest) {
        // A large block is taken whole: a copy would touch as many fresh pages again (a style sheet
        // takes its parser's tens of thousands of rules so). Its unused end stays untouched.
        FreeItems(mItems, GetCapacity());
        mItems = other.mItems;
        mCount = added;
        mCapacityAndOwns = (mCapacityAndOwns & kOwnsFlag) | other.GetCapacity();
        other.mItems = nullptr;
        other.mCount = 0;
        other.mCapacityAndOwns &= kOwnsFlag;
        return;
    }
    if (added > GetCapacity() - mCount)
        SetCapacity(mCount + added);
    void** items = Items();
    void* const* taken = other.Items();
    for (int32_t i = 0; i < added; ++i)
        items[mCount + i] = taken[i];
    mCount += added;
    other.mCount = 0;
}

void CQZ_PointerArray::InsertAt(int32_t index, void* pointer, int32_t count)
{
    if (count <= 0)
        return;
    Reserve(mCount + count);
    void** items = Items();
    std::memmove(items + index + count, items + index, static_cast<size_t>(mCount - index) * sizeof(void*));
    for (int32_t i = 0; i < count; ++i)
        items[index + i] = pointer;
    mCount += count;
}

int32_t CQZ_PointerArray::InsertOneAt(int32_t index, void* pointer)
{
    Reserve(mCount + 1);
    void** items = Items();
    if (index < mCount)
        std::memmove(items + index + 1, items + index, static_cast<size_t>(mCount - index) * sizeof(void*));
    items[index] = pointer;
    return ++mCount;
}

void CQZ_PointerArray::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return;
    void** items = Items();
    std::memmove(items + index, items + index + count, static_cast<size_t>(mCount - index - count) * sizeof(void*));
    mCount -= count;
}

int32_t CQZ_PointerArray::Find(const void* pointer) const
{
    void* const* items = Items();
    for (int32_t i = 0; i < mCount; ++i)
        if (items[i] == pointer)
            return i;
    return -1;
}

void CQZ_PointerArray::AddUnique(void* pointer)
{
    if (Find(pointer) < 0)
        Add(pointer);
}

void CQZ_PointerArray::RemoveAllOf(const CQZ_PointerArray& other)
{
    for (int32_t i = 0; i < other.mCount; ++i) {
        int32_t at = Find(other.GetAt(i));
        if (at >= 0)
            RemoveAt(at, 1);
    }
}

void CQZ_PointerArray::DeleteElements()
{
    // Elements may remove themselves from other lists while being deleted; take them out first.
    void* one = IsInline() ? mOne : nullptr;
    void** items = IsInline() ? &one : mItems;
    int32_t count = mCount;
    int32_t capacity = GetCapacity();
    mItems = nullptr;
    mCount = 0;
    mCapacityAndOwns &= kOwnsFlag;
    for (int32_t i = 0; i < count; ++i)
        delete static_cast<CQZ_Object*>(items[i]);
    FreeItems(items, capacity);
}

void CQZ_PointerArray::DeleteAll()
{
    DeleteElements();
}

void CQZ_PointerArray::RemoveAll()
{
    if (OwnsElements()) {
        DeleteAll();
        return;
    }
    SetCapacity(0);
    mCount = 0;
}

void CQZ_PointerArray::Sort(CompareFunction compare)
{
    QuickSort(Items(), 0, mCount, compare);
}

void CQZ_PointerArray::SortWithContext(CompareWithContextFunction compare, void* context)
{
    QuickSort(Items(), 0, mCount, [compare, context](const void* a, const void* b) { return compare(a, b, context); });
}
