// The small-block pool: size classes, their locks, free lists and the chunks they are cut from.
#include "QZ_SmallBlockPool.h"

#include <atomic>
#include <cstdlib>

#include "QZ_VThreadLock.h"

namespace {

constexpr size_t kClassCount = CQZ_SmallBlockPool::kLargest / CQZ_SmallBlockPool::kGranule;
constexpr size_t kChunkSize = 64 * 1024;
constexpr int kSpinsBeforeYield = 64;

// Constant-initialised (all zero) before any constructor runs, and never destroyed, so that
// objects made and deleted by static constructors and destructors find it in place.
struct alignas(64) SizeClass
{
    std::atomic<bool> mBusy;
    void* mFree;  // blocks given back, each holding the next
    char* mNext;  // the part of the newest chunk not cut yet
    char* mEnd;
};

SizeClass gClasses[kClassCount];

void* AllocateOrAbort(size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        std::abort();
    return block;
}

// The holder keeps a class for a few instructions only: a waiter spins a little, then yields.
class CClassHold
{
public:
    explicit CClassHold(SizeClass& sizeClass) : mClass(sizeClass)
    {
        for (int spins = 0; mClass.mBusy.exchange(true, std::memory_order_acquire); ++spins)
            if (spins >= kSpinsBeforeYield)
                QZ_Sleep(0);
    }
    ~CClassHold() { mClass.mBusy.store(false, std::memory_order_release); }
    CClassHold(const CClassHold&) = delete;
    CClassHold& operator=(const CClassHold&) = delete;

private:
    SizeClass& mClass;
};

size_t ClassIndex(size_t size)
{
    return size == 0 ? 0 : (size - 1) / CQZ_SmallBlockPool::kGranule;
}

} // namespace

void* CQZ_SmallBlockPool::Allocate(size_t size)
{
    if (size > kLargest)
        return AllocateOrAbort(size);
    size_t index = ClassIndex(size);
    size_t blockSize = (index + 1) * kGranule;
    SizeClass& sizeClass = gClasses[index];
    CClassHold hold(sizeClass);
    if (void* block = sizeClass.mFree) {
        sizeClass.mFree = *static_cast<void**>(block);
        return block;
    }
    if (sizeClass.mNext == sizeClass.mEnd) {
        sizeClass.mNext = static_cast<char*>(AllocateOrAbort(kChunkSize));
        sizeClass.mEnd = sizeClass.mNext + kChunkSize / blockSize * blockSize;
    }
    void* block = sizeClass.mNext;
    sizeClass.mNext += blockSize;
    return block;
}

void CQZ_SmallBlockPool::Free(void* block, size_t size)
{
    if (!block)
        return;
    if (size > kLargest) {
        std::free(block);
        return;
    }
    SizeClass& sizeClass = gClasses[ClassIndex(size)];
    CClassHold hold(sizeClass);
    *static_cast<void**>(block) = sizeClass.mFree;
    sizeClass.mFree = block;
}
