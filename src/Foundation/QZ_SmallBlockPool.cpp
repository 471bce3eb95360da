// CQZ_SmallBlockPool's batches: one thread's run of allocations and releases without a lock for each block.
#include "QZ_SmallBlockPool.h"

CQZ_SmallBlockPool::CBatch::CBatch()
{
    uintptr_t none = 0;
    mOwner = sBatchThread.compare_exchange_strong(none, CurrentThread(), std::memory_order_acquire);
}

CQZ_SmallBlockPool::CBatch::~CBatch()
{
    if (!mOwner)
        return;
    for (size_t index = 0; index < kClassCount; ++index)
        EmptyBatchClass(index);
    sBatchThread.store(0, std::memory_order_release);
}

// Blocks for a batch class that has none: the class's given-back blocks, all of them (following their links here
// would wait on memory block by block), else the rest of its chunk, else a chunk of the batch's own.
void CQZ_SmallBlockPool::FillBatchClass(size_t index)
{
    BatchClass& batch = sBatchClasses[index];
    SizeClass& sizeClass = sClasses[index];
    CHold hold(sizeClass);
    if (sizeClass.mFree) {
        batch.mTaken = sizeClass.mFree;
        sizeClass.mFree = nullptr;
        return;
    }
    if (sizeClass.mNext != sizeClass.mEnd) {
        batch.mNext = sizeClass.mNext;
        batch.mEnd = sizeClass.mEnd;
        sizeClass.mNext = sizeClass.mEnd;
        return;
    }
    const size_t blockSize = ClassSize(index);
    batch.mNext = static_cast<char*>(AllocateOrAbort(kChunkSize));
    batch.mEnd = batch.mNext + kChunkSize / blockSize * blockSize;
}

// Gives a batch class's blocks and room back to the pool under one hold of the class.
void CQZ_SmallBlockPool::EmptyBatchClass(size_t index)
{
    BatchClass& batch = sBatchClasses[index];
    if (!batch.mFree && !batch.mTaken && batch.mNext == batch.mEnd)
        return;
    SizeClass& sizeClass = sClasses[index];
    CHold hold(sizeClass);
    if (batch.mNext != batch.mEnd) {
        if (sizeClass.mNext == sizeClass.mEnd) {
            sizeClass.mNext = batch.mNext;
            sizeClass.mEnd = batch.mEnd;
        } else {
            // The class has room of its own: the batch's goes back cut into blocks.
            for (char* block = batch.mNext; block != batch.mEnd; block += ClassSize(index))
                PushToBatch(batch, block);
        }
    }
    void* head = sizeClass.mFree;
    if (batch.mTaken) {
        // The blocks other threads gave back meanwhile, few as a rule, go ahead of the taken ones.
        if (head) {
            void* last = head;
            while (*static_cast<void**>(last))
                last = *static_cast<void**>(last);
            *static_cast<void**>(last) = batch.mTaken;
        } else {
            head = batch.mTaken;
        }
    }
    if (batch.mFree) {
        *static_cast<void**>(batch.mLast) = head;
        head = batch.mFree;
    }
    sizeClass.mFree = head;
    batch = BatchClass{};
}

void CQZ_SmallBlockPool::CountIdleBytes(size_t (&bytes)[kClassCount])
{
    for (size_t index = 0; index < kClassCount; ++index) {
        SizeClass& sizeClass = sClasses[index];
        CHold hold(sizeClass);
        size_t count = 0;
        for (void* block = sizeClass.mFree; block; block = *static_cast<void**>(block))
            ++count;
        bytes[index] = count * ClassSize(index) + static_cast<size_t>(sizeClass.mEnd - sizeClass.mNext);
    }
}
