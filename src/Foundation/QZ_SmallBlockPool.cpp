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

void* CQZ_SmallBlockPool::AllocateShared(size_t index)
{
    size_t blockSize = ClassSize(index);
    SizeClass& sizeClass = sClasses[index];
    CHold hold(sizeClass);
    if (void* block = sizeClass.mFree) {
        sizeClass.mFree = *static_cast<void**>(block);
        AddFreeCount(sizeClass, 0, 1);
        return block;
    }
    if (void* block = TakeFromNextClass(index))
        return block;
    if (sizeClass.mNext == sizeClass.mEnd) {
        ++sizeClass.mChunks;
        sizeClass.mNext = TakeChunk();
        sizeClass.mEnd = sizeClass.mNext + kChunkSize / blockSize * blockSize;
    }
    void* block = sizeClass.mNext;
    sizeClass.mNext += blockSize;
    return block;
}

char* CQZ_SmallBlockPool::TakeChunk()
{
    CHold hold(sSlab);
    if (sSlab.mNext == sSlab.mEnd) {
        sSlab.mNext = static_cast<char*>(AllocateOrAbort(kSlabSize));
        sSlab.mEnd = sSlab.mNext + kSlabSize;
    }
    char* chunk = sSlab.mNext;
    sSlab.mNext += kChunkSize;
    return chunk;
}

void CQZ_SmallBlockPool::FreeShared(void* block, size_t index)
{
    SizeClass& sizeClass = sClasses[index];
    CHold hold(sizeClass);
    *static_cast<void**>(block) = sizeClass.mFree;
    sizeClass.mFree = block;
    AddFreeCount(sizeClass, 1, 0);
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
        batch.mTakenCount = sizeClass.mFreeCount.load(std::memory_order_relaxed);
        sizeClass.mFree = nullptr;
        sizeClass.mFreeCount.store(0, std::memory_order_relaxed);
        return;
    }
    if (sizeClass.mNext != sizeClass.mEnd) {
        batch.mNext = sizeClass.mNext;
        batch.mEnd = sizeClass.mEnd;
        sizeClass.mNext = sizeClass.mEnd;
        return;
    }
    const size_t blockSize = ClassSize(index);
    ++sizeClass.mChunks;
    batch.mNext = TakeChunk();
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
    AddFreeCount(sizeClass, batch.mFreeCount + batch.mTakenCount, 0);
    batch = BatchClass{};
}

CQZ_SmallBlockPool::SClassCensus CQZ_SmallBlockPool::CountClass(size_t index)
{
    SizeClass& sizeClass = sClasses[index];
    CHold hold(sizeClass);
    const size_t blockSize = ClassSize(index);
    // A chunk's tail shorter than a block is never cut. A block taken from the next class up counts at the
    // taker's size, among the taker's free blocks and the giver's used ones.
    SClassCensus census{blockSize, sizeClass.mChunks * kChunkSize,
                        static_cast<size_t>(sizeClass.mEnd - sizeClass.mNext) + sizeClass.mChunks * (kChunkSize % blockSize)};
    for (void* block = sizeClass.mFree; block; block = *static_cast<void**>(block))
        census.freeBytes += blockSize;
    return census;
}
