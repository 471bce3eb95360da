// The pointer ring: growth by one slot that keeps the order of the elements.
#include "QZ_PointerQueue.h"

namespace {
const int32_t kInitialSlots = 3;
}

CQZ_PointerQueue::CQZ_PointerQueue(bool owns) : mSlots(false), mHead(0), mTail(0), mOwns(owns)
{
    Reset();
}

CQZ_PointerQueue::~CQZ_PointerQueue()
{
    Clear();
    mSlots.RemoveAll();
}

void CQZ_PointerQueue::Reset()
{
    mSlots.RemoveAll();
    mSlots.SetSize(kInitialSlots);
    mHead = 0;
    mTail = 0;
}

void CQZ_PointerQueue::Grow()
{
    int32_t slots = mSlots.GetSize() + 1;
    mSlots.SetSize(slots);
    if (mHead == 0)
        return;
    for (int32_t i = slots - 1; i > mHead; --i)
        mSlots[i] = mSlots[i - 1];
    mSlots[mHead] = nullptr;
    ++mHead;
}

void CQZ_PointerQueue::PushBack(void* pointer)
{
    if (IsFull())
        Grow();
    mSlots[mTail] = pointer;
    mTail = (mTail + 1) % mSlots.GetSize();
}

void CQZ_PointerQueue::PushFront(void* pointer)
{
    if (IsFull())
        Grow();
    int32_t slots = mSlots.GetSize();
    mHead = (mHead + slots - 1) % slots;
    mSlots[mHead] = pointer;
}

void* CQZ_PointerQueue::PopBack()
{
    int32_t slots = mSlots.GetSize();
    mTail = (mTail + slots - 1) % slots;
    return mSlots[mTail];
}

void* CQZ_PointerQueue::PopFront()
{
    void* pointer = mSlots[mHead];
    mHead = (mHead + 1) % mSlots.GetSize();
    return pointer;
}

void CQZ_PointerQueue::Clear()
{
    if (mOwns)
        while (!IsEmpty())
            delete static_cast<CQZ_Object*>(PopFront());
    Reset();
}
