// CQZ_SmallBlockPool: the process-wide pool of small blocks, and the base that sends a class's objects to it.
#pragma once

#include <cstddef>

// Blocks of up to kLargest bytes in size classes of kGranule bytes, each class a free list behind
// a lock of its own that costs no system call while nobody else wants it; larger requests go to
// the C library. Under Wine each heap call costs hundreds of nanoseconds, and a parse makes and
// a sheet's deletion frees small objects by the hundred thousand, often on different threads.
// Memory the pool gets it keeps, for the next objects of the same size.
class CQZ_SmallBlockPool
{
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 256;

    static void* Allocate(size_t size);
    // `size` is the size the block was asked for.
    static void Free(void* block, size_t size);
};

// Objects of a class deriving from this take their memory from the pool. The class must be
// deleted through a virtual destructor (or as itself), so that the size handed back is its own.
class CQZ_PoolAllocated
{
public:
    static void* operator new(size_t size) { return CQZ_SmallBlockPool::Allocate(size); }
    static void operator delete(void* block, size_t size) { CQZ_SmallBlockPool::Free(block, size); }
};
