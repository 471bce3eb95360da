// CQZ_SharedPath: one small-block-pool block with its hold count, its length and the items.
#include "QZ_SharedPath.h"

#include <atomic>
#include <new>

#include "QZ_SmallBlockPool.h"

// Eight bytes before the items: a frame's path is mostly 4 to 12 levels, so the header decides
// the block's size class as often as the items do.
struct CQZ_SharedPath::SBlock
{
    std::atomic<int32_t> mHolds;
    int32_t mCount;

    static size_t BytesFor(int32_t count) { return sizeof(SBlock) + static_cast<size_t>(count) * sizeof(int32_t); }
    int32_t* Items() { return reinterpret_cast<int32_t*>(this + 1); }
};

CQZ_SharedPath::CQZ_SharedPath(const CQZ_SharedPath& other) : moBlock(other.moBlock)
{
    if (moBlock)
        moBlock->mHolds.fetch_add(1, std::memory_order_relaxed);
}

CQZ_SharedPath& CQZ_SharedPath::operator=(const CQZ_SharedPath& other)
{
    if (other.moBlock)
        other.moBlock->mHolds.fetch_add(1, std::memory_order_relaxed);
    Clear();
    moBlock = other.moBlock;
    return *this;
}

CQZ_PathView CQZ_SharedPath::Get() const
{
    return moBlock ? CQZ_PathView(moBlock->Items(), moBlock->mCount) : CQZ_PathView();
}

void CQZ_SharedPath::Take(const CQZ_IntArray& path)
{
    static_assert(sizeof(SBlock) == 8, "the items follow the count");
    if (Get().IsEqual(path))
        return;
    Clear();
    const int32_t count = path.GetSize();
    if (count == 0)
        return;
    auto* block = static_cast<SBlock*>(CQZ_SmallBlockPool::Allocate(SBlock::BytesFor(count)));
    for (int32_t i = 0; i < count; ++i)
        block->Items()[i] = path[i];
    new (&block->mHolds) std::atomic<int32_t>(1);
    block->mCount = count;
    moBlock = block;
}

void CQZ_SharedPath::Clear()
{
    SBlock* block = moBlock;
    moBlock = nullptr;
    if (!block || block->mHolds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const size_t bytes = SBlock::BytesFor(block->mCount);
    block->mHolds.~atomic();
    CQZ_SmallBlockPool::Free(block, bytes);
}

size_t CQZ_SharedPath::GetBlockBytes() const
{
    return moBlock ? SBlock::BytesFor(moBlock->mCount) : 0;
}
