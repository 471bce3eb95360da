// CQZ_SmallBlockPool: a module's pool of small blocks, and the base that sends a class's objects to it.
#pragma once

#include <sched.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "QZ_ThreadBlock.h"

// Blocks of up to kLargest bytes in size classes (8-byte steps to 256, 32-byte steps to 512,
// 64-byte steps to 1 KB, 256-byte steps to 4 KB, so that a block wastes at most an eighth of itself
// below 512 bytes, where a page's paragraphs lie, and a quarter above), each class a free
// list behind a spin lock of its own; larger requests go to the C library. Under Wine each heap
// call costs hundreds of nanoseconds, and a parse makes (and a sheet's deletion frees) small
// objects and texts by the hundred thousand, often on different threads. Wine's heap also keeps
// one first-fit list for all free blocks from 256 bytes to 1 KB, and one to 4 KB: after many
// texts of those sizes were freed, every request walks past the ones too small for it, and a
// page of a hundred thousand cells took minutes. Memory the pool gets it keeps, for the next
// blocks of the same class, or of the class below when that has none and this one holds more
// given-back blocks than a chunk's worth (see TakeFromNextClass).
// The converter library compiles the string and this pool in by itself, so that the string can take
// its blocks from it there too: each module has a pool of its own, and a
// block that one module frees into its pool stays valid, since no pool gives memory back.
class CQZ_SmallBlockPool
{
public:
    static constexpr size_t kLargest = 4096;

    static void* Allocate(size_t size);
    // `size` is the size the block was asked for, or any size up to its GetBlockSize.
    static void Free(void* block, size_t size);
    // The bytes a block asked for with `size` really has: an array that grows uses them all
    // before it asks for another.
    static size_t GetBlockSize(size_t size) { return size == 0 || size > kLargest ? size : ClassSize(ClassIndex(size)); }
    static constexpr size_t kClassCount = 32 + 8 + 8 + 12;
    static size_t GetClassSize(size_t index) { return ClassSize(index); }

    // What one size class holds: its block size, the bytes of the chunks it took, and of those the bytes
    // not in use (blocks given back, room not cut yet). Walks the class's free list: for a census.
    struct SClassCensus
    {
        size_t blockSize;
        size_t chunkBytes;
        size_t freeBytes;
    };
    static constexpr size_t GetClassCount() { return kClassCount; }
    static SClassCensus CountClass(size_t index);

    // While a batch lives, the blocks its thread allocates and frees pass through lists of the batch's
    // own, and join the pool's when it ends, one lock for each class: parsing a style sheet makes,
    // and deleting one frees, hundreds of thousands of blocks, and taking a class's lock costs about
    // as much as the rest of a block's release. One thread batches at a time: a batch made on another
    // thread meanwhile, or inside one, does nothing. A batch holds no lock, so its thread may wait on
    // others; blocks it holds back until it ends are served to other threads from fresh chunks.
    class CBatch
    {
    public:
        CBatch();
        ~CBatch();
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        bool mOwner;
    };

private:
    static constexpr size_t kChunkSize = 64 * 1024;
    // Chunks are cut from slabs of sixteen: under Wine a heap call for a chunk costs microseconds (its heap
    // commits each 64 KB apart), and a style sheet's first parse takes some three hundred chunks. The rest of
    // a slab is only address space until it is cut and written.
    static constexpr size_t kSlabSize = 16 * kChunkSize;
    static constexpr int kSpinsBeforeYield = 64;

    // Zero before any constructor runs and never destroyed, so that objects made and deleted by
    // static constructors and destructors find it in place.
    struct alignas(64) SizeClass
    {
        std::atomic<bool> mBusy;
        void* mFree; // blocks given back, each holding the next
        char* mNext; // the part of the newest chunk not cut yet
        char* mEnd;
        size_t mChunks; // taken by the class or a batch of it
        // The blocks on mFree: written under the hold, read without it as a hint.
        std::atomic<size_t> mFreeCount;
    };

    // A batch's part of a class, used by the batch's thread alone: the blocks it gave back (the
    // last one's link is free for a splice), the class's given-back blocks it took, and room cut
    // from a chunk as in SizeClass.
    struct BatchClass
    {
        void* mFree;
        void* mLast;
        void* mTaken;
        char* mNext;
        char* mEnd;
        size_t mFreeCount;
        size_t mTakenCount;
    };

    // A holder keeps a class for a few instructions: a waiter watches it a little, then yields.
    class CHold
    {
    public:
        explicit CHold(SizeClass& sizeClass) : mClass(sizeClass)
        {
            while (mClass.mBusy.exchange(true, std::memory_order_acquire))
                for (int spins = 0; mClass.mBusy.load(std::memory_order_relaxed); ++spins)
                    if (spins >= kSpinsBeforeYield)
                        sched_yield();
        }
        ~CHold() { mClass.mBusy.store(false, std::memory_order_release); }
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;

    private:
        SizeClass& mClass;
    };

    static size_t ClassIndex(size_t size)
    {
        if (size <= 256)
            return size == 0 ? 0 : (size - 1) / 8;
        if (size <= 512)
            return 32 + (size - 257) / 32;
        if (size <= 1024)
            return 40 + (size - 513) / 64;
        return 48 + (size - 1025) / 256;
    }
    static size_t ClassSize(size_t index)
    {
        if (index < 32)
            return (index + 1) * 8;
        if (index < 40)
            return 256 + (index - 31) * 32;
        if (index < 48)
            return 512 + (index - 39) * 64;
        return 1024 + (index - 47) * 256;
    }
    // The class a class takes blocks from. A class of whole 16 bytes keeps its blocks on 16-byte
    // boundaries, as an object of its size may need; a class of 8 bytes more is only on 8-byte ones,
    // and is passed over.
    static size_t NextClassOf(size_t index)
    {
        const size_t up = ClassSize(index) % 16 == 0 && ClassSize(index + 1) % 16 != 0 ? index + 2 : index + 1;
        return up < kClassCount ? up : kClassCount;
    }
    static void* AllocateOrAbort(size_t size)
    {
        void* block = std::malloc(size);
        if (!block)
            std::abort();
        return block;
    }

    // Every block a batch handles asks whose it is: a call for the thread's id would cost about as
    // much as the lock it saves.
    static uintptr_t CurrentThread() { return QZ_CurrentThreadBlock(); }
    static bool IsBatchThread()
    {
        const uintptr_t owner = sBatchThread.load(std::memory_order_relaxed);
        return owner != 0 && owner == CurrentThread();
    }
    static void AddFreeCount(SizeClass& sizeClass, size_t added, size_t taken)
    {
        const size_t count = sizeClass.mFreeCount.load(std::memory_order_relaxed);
        sizeClass.mFreeCount.store(count + added - taken, std::memory_order_relaxed);
    }
    // A class that has no given-back blocks takes one of the next class up before it cuts new room, when
    // that class holds more than a chunk's worth: objects that die by the hundred thousand (a layout's
    // selector paths) leave their class's blocks free while the same phase asks for slightly smaller
    // ones. The block then belongs to the smaller class, wasting at most the step between the two; a
    // class's own churn (fewer blocks than a chunk's) stays its own. Called under the caller's class
    // hold, and takes the next class's: the lower class is always held first.
    static void* TakeFromNextClass(size_t index)
    {
        const size_t up = NextClassOf(index);
        if (up == kClassCount)
            return nullptr;
        SizeClass& next = sClasses[up];
        if (next.mFreeCount.load(std::memory_order_relaxed) * ClassSize(up) < kChunkSize)
            return nullptr;
        CHold hold(next);
        void* block = next.mFree;
        if (block) {
            next.mFree = *static_cast<void**>(block);
            AddFreeCount(next, 0, 1);
        }
        return block;
    }
    // A chunk for a class, under the caller's hold of it; takes the slab's hold, always last.
    static char* TakeChunk();
    static void* AllocateInBatch(size_t index);
    // The paths under a class's hold are out of line: inlined, their spin loop's registers and call made
    // every allocation and release save and restore a frame, the batch's few instructions included.
    static void* AllocateShared(size_t index);
    static void FreeShared(void* block, size_t index);
    static void PushToBatch(BatchClass& batch, void* block)
    {
        *static_cast<void**>(block) = batch.mFree;
        if (!batch.mFree)
            batch.mLast = block;
        batch.mFree = block;
        ++batch.mFreeCount;
    }
    static void FillBatchClass(size_t index);
    static void EmptyBatchClass(size_t index);

    static inline SizeClass sClasses[kClassCount];
    static inline SizeClass sSlab; // its room is the rest of the newest slab; only the hold and room are used
    static inline std::atomic<uintptr_t> sBatchThread; // the batching thread's block; 0: none
    static inline BatchClass sBatchClasses[kClassCount];
};

inline void* CQZ_SmallBlockPool::Allocate(size_t size)
{
    if (size > kLargest)
        return AllocateOrAbort(size);
    size_t index = ClassIndex(size);
    if (IsBatchThread())
        return AllocateInBatch(index);
    return AllocateShared(index);
}

inline void* CQZ_SmallBlockPool::AllocateInBatch(size_t index)
{
    BatchClass& batch = sBatchClasses[index];
    if (void* block = batch.mFree) {
        batch.mFree = *static_cast<void**>(block);
        if (!batch.mFree)
            batch.mLast = nullptr;
        --batch.mFreeCount;
        return block;
    }
    if (!batch.mTaken && batch.mNext == batch.mEnd)
        FillBatchClass(index);
    if (void* block = batch.mTaken) {
        batch.mTaken = *static_cast<void**>(block);
        --batch.mTakenCount;
        return block;
    }
    void* block = batch.mNext;
    batch.mNext += ClassSize(index);
    return block;
}

inline void CQZ_SmallBlockPool::Free(void* block, size_t size)
{
    if (!block)
        return;
    if (size > kLargest) {
        std::free(block);
        return;
    }
    size_t index = ClassIndex(size);
    if (IsBatchThread()) {
        PushToBatch(sBatchClasses[index], block);
        return;
    }
    FreeShared(block, index);
}

// Objects of a class deriving from this take their memory from the pool. The class must be
// deleted through a virtual destructor (or as itself), so that the size handed back is its own.
class CQZ_PoolAllocated
{
public:
    static void* operator new(size_t size) { return CQZ_SmallBlockPool::Allocate(size); }
    static void operator delete(void* block, size_t size) { CQZ_SmallBlockPool::Free(block, size); }
};
