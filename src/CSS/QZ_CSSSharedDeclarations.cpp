// CQZ_CSSSharedDeclarations: lists by a hash of their declarations' addresses, each with its count of holds.
#include "QZ_CSSSharedDeclarations.h"

#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "QZ_CSSHoldCount.h"
#include "QZ_CSSListRecords.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VThreadLock.h"

// A block enters the table only while one style holds it, under the table's lock, and leaves it
// under the same lock when its last hold goes; so a block's mInTable never changes while another
// thread can see it change. A search takes a hold only of a block that has one (QZ_TryTakeHold).
struct CQZ_CSSSharedDeclarations::Block : public CQZ_PoolAllocated
{
    std::atomic<int32_t> mHolds{1};
    bool mInTable = false;
    uint32_t mGeneration = 0;
    size_t mHash = 0;
    CQZ_CSSPropertyList mList{false};
    CQZ_CSSListRecords mRecords;
};

namespace {

struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_multimap<size_t, void*> mBlocks;
};

// Made on first use and never destroyed, so that styles deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

bool SameAddresses(const CQZ_CSSPropertyList& a, const CQZ_CSSPropertyList& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        if (a.GetProperty(i) != b.GetProperty(i))
            return false;
    return true;
}

std::atomic<uint32_t> gGeneration{0};


} // namespace

CQZ_CSSSharedDeclarations::CQZ_CSSSharedDeclarations(const CQZ_CSSSharedDeclarations& other) : mBlock(other.mBlock)
{
    if (mBlock)
        mBlock->mHolds.fetch_add(1, std::memory_order_relaxed);
}

CQZ_CSSSharedDeclarations& CQZ_CSSSharedDeclarations::operator=(const CQZ_CSSSharedDeclarations& other)
{
    if (other.mBlock)
        other.mBlock->mHolds.fetch_add(1, std::memory_order_relaxed);
    Release(mBlock);
    mBlock = other.mBlock;
    return *this;
}

// Made on first use and never destroyed, like the table: the empty list and its records.
CQZ_CSSSharedDeclarations::Block& CQZ_CSSSharedDeclarations::EmptyBlock()
{
    static Block* empty = new Block;
    return *empty;
}

const CQZ_CSSPropertyList& CQZ_CSSSharedDeclarations::Get() const
{
    return mBlock ? mBlock->mList : EmptyBlock().mList;
}

CQZ_CSSListRecords& CQZ_CSSSharedDeclarations::GetRecords() const
{
    return mBlock ? mBlock->mRecords : EmptyBlock().mRecords;
}

bool CQZ_CSSSharedDeclarations::IsInTable() const
{
    return mBlock && mBlock->mInTable;
}

CQZ_CSSPropertyList& CQZ_CSSSharedDeclarations::Edit()
{
    if (mBlock && !mBlock->mInTable && mBlock->mHolds.load(std::memory_order_acquire) == 1) {
        mBlock->mRecords.Clear();
        return mBlock->mList;
    }
    auto* own = new Block;
    if (mBlock)
        own->mList = mBlock->mList;
    Release(mBlock);
    mBlock = own;
    return own->mList;
}

void CQZ_CSSSharedDeclarations::Clear()
{
    Release(mBlock);
    mBlock = nullptr;
}

void CQZ_CSSSharedDeclarations::Share()
{
    if (!mBlock)
        return;
    if (mBlock->mInTable) {
        if (mBlock->mGeneration == gGeneration.load(std::memory_order_acquire))
            return;
        Edit(); // a list held since before a Renew: an equal one of now takes its place
    }
    if (mBlock->mList.GetSize() == 0) {
        Clear();
        return;
    }
    const size_t hash = mBlock->mList.HashAddresses(static_cast<size_t>(mBlock->mList.GetSize()));
    const uint32_t generation = gGeneration.load(std::memory_order_acquire);
    Table& table = TheTable();
    Block* held = nullptr;
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto candidates = table.mBlocks.equal_range(hash);
        for (auto it = candidates.first; it != candidates.second && !held;) {
            auto* block = static_cast<Block*>(it->second);
            if (!SameAddresses(block->mList, mBlock->mList)) {
                ++it;
                continue;
            }
            // Held since before a style went stale: its holders keep it, the table forgets it.
            if (block->mGeneration != generation) {
                it = table.mBlocks.erase(it);
                continue;
            }
            if (QZ_TryTakeHold(block->mHolds))
                held = block;
            ++it;
        }
        if (!held && mBlock->mHolds.load(std::memory_order_acquire) == 1) {
            mBlock->mRecords.Clear(); // computed before the generation began, perhaps
            mBlock->mInTable = true;
            mBlock->mGeneration = generation;
            mBlock->mHash = hash;
            table.mBlocks.emplace(hash, mBlock);
            return;
        }
    }
    if (!held) {
        // Another style holds this block too: the table gets a copy of its own.
        Edit();
        Share();
        return;
    }
    Release(mBlock);
    mBlock = held;
}

void CQZ_CSSSharedDeclarations::Release(Block* block)
{
    if (!block)
        return;
    if (!QZ_GiveBackHold(block->mHolds))
        return;
    if (!block->mInTable) {
        delete block;
        return;
    }
    Table& table = TheTable();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto candidates = table.mBlocks.equal_range(block->mHash);
        for (auto it = candidates.first; it != candidates.second; ++it) {
            if (it->second == block) {
                table.mBlocks.erase(it);
                break;
            }
        }
    }
    delete block;
}

void CQZ_CSSSharedDeclarations::Renew()
{
    gGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void CQZ_CSSSharedDeclarations::CountShared(int32_t& count, size_t& bytes)
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    count = static_cast<int32_t>(table.mBlocks.size());
    bytes = 0;
    for (const auto& entry : table.mBlocks)
        bytes += sizeof(Block) + static_cast<Block*>(entry.second)->mList.GetCapacity() * sizeof(void*);
}
