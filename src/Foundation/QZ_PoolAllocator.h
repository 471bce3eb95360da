// TQZ_PoolAllocator: the allocator that gives a standard container its blocks from the small-block pool.
#pragma once

#include <cstddef>

#include "QZ_SmallBlockPool.h"

// For standard containers made and dropped by the ten thousand (a paragraph's scratch while it
// builds its style runs, the runs it keeps): a system-heap block costs some hundreds of
// instructions under Wine, a pool block a few. Blocks are 16-byte aligned, as the pool's are.
template <typename T>
class TQZ_PoolAllocator
{
public:
    using value_type = T;

    TQZ_PoolAllocator() noexcept = default;
    template <typename U>
    TQZ_PoolAllocator(const TQZ_PoolAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count) { return static_cast<T*>(CQZ_SmallBlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { CQZ_SmallBlockPool::Free(block, count * sizeof(T)); }
};

// Every pool allocator frees what any other gave.
template <typename T, typename U>
bool operator==(const TQZ_PoolAllocator<T>&, const TQZ_PoolAllocator<U>&) noexcept
{
    return true;
}

template <typename T, typename U>
bool operator!=(const TQZ_PoolAllocator<T>&, const TQZ_PoolAllocator<U>&) noexcept
{
    return false;
}
