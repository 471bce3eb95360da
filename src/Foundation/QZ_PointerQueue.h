// CQZ_PointerQueue: a double-ended ring of pointers over a non-owning pointer array.
#pragma once

#include "QZ_Object.h"
#include "QZ_PointerArray.h"

// Holds at most slots - 1 elements; a full ring grows by one slot. Pop only when not empty.
class CQZ_PointerQueue : public CQZ_Exportable
{
public:
    explicit CQZ_PointerQueue(bool owns);
    ~CQZ_PointerQueue() override;

    void PushBack(void* pointer);
    void PushFront(void* pointer);
    void* PopBack();
    void* PopFront();
    bool IsEmpty() const { return mHead == mTail; }
    bool IsFull() const { return mHead == (mTail + 1) % mSlots.GetSize(); }
    int32_t GetSlotCount() const { return mSlots.GetSize(); }
    void Clear();

private:
    void Grow();
    void Reset();

    CQZ_PointerArray mSlots;
    int32_t mHead;
    int32_t mTail;
    bool mOwns;
};
