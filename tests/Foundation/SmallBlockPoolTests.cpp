// Tests of the small-block pool: distinct and reused blocks, sizes handed back through virtual
// destructors, threads that allocate and free at once, and batches.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "QZ_Object.h"
#include "QZ_SmallBlockPool.h"

namespace {

class PooledBase : public CQZ_Object, public CQZ_PoolAllocated
{
public:
    int32_t mBase = 1;
};

// Larger than its base, so that a block handed back with the base's size would land in another class.
class PooledDerived : public PooledBase
{
public:
    char mPayload[100] = {};
};

} // namespace

TEST(SmallBlockPool, BlocksAreDistinctAndAFreedBlockServesTheNextRequestOfItsClass)
{
    for (size_t size : {size_t(1), size_t(16), size_t(17), size_t(100), size_t(256), size_t(257), size_t(1000),
                        size_t(1025), CQZ_SmallBlockPool::kLargest, CQZ_SmallBlockPool::kLargest + 1}) {
        SCOPED_TRACE(size);
        std::vector<void*> blocks;
        std::set<void*> distinct;
        for (int i = 0; i < 50; ++i) {
            void* block = CQZ_SmallBlockPool::Allocate(size);
            std::memset(block, i, size);
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignof(void*));
            blocks.push_back(block);
            distinct.insert(block);
        }
        EXPECT_EQ(blocks.size(), distinct.size());
        void* freed = blocks[20];
        CQZ_SmallBlockPool::Free(freed, size);
        blocks.erase(blocks.begin() + 20);
        void* again = CQZ_SmallBlockPool::Allocate(size);
        if (size <= CQZ_SmallBlockPool::kLargest) {
            EXPECT_EQ(freed, again);
        }
        blocks.push_back(again);
        for (void* block : blocks)
            CQZ_SmallBlockPool::Free(block, size);
    }
    CQZ_SmallBlockPool::Free(nullptr, 16);
}

// Each class's largest size beside the next size up: a block freed by the first is too small for the second.
TEST(SmallBlockPool, ABlockNeverServesASizeAboveItsClass)
{
    for (size_t top : {size_t(16), size_t(256), size_t(288), size_t(512), size_t(576), size_t(1024), size_t(1280),
                       CQZ_SmallBlockPool::kLargest - 256}) {
        SCOPED_TRACE(top);
        void* block = CQZ_SmallBlockPool::Allocate(top);
        std::memset(block, 1, top);
        CQZ_SmallBlockPool::Free(block, top);
        void* larger = CQZ_SmallBlockPool::Allocate(top + 1);
        EXPECT_NE(block, larger);
        std::memset(larger, 2, top + 1);
        CQZ_SmallBlockPool::Free(larger, top + 1);
        EXPECT_EQ(block, CQZ_SmallBlockPool::Allocate(top)) << "the freed block stays in its own class";
        CQZ_SmallBlockPool::Free(block, top);
    }
}

namespace {

std::vector<size_t> IdleBytes()
{
    std::vector<size_t> bytes;
    for (size_t i = 0; i < CQZ_SmallBlockPool::GetClassCount(); ++i)
        bytes.push_back(CQZ_SmallBlockPool::CountClass(i).freeBytes);
    return bytes;
}

} // namespace

// The census reads how much each class holds idle: blocks given back count in their own class
// alone, and stop counting when requests take them again.
TEST(SmallBlockPool, BlocksGivenBackCountAsIdleInTheirClassUntilTakenAgain)
{
    constexpr size_t kSize = 200;
    constexpr size_t kCount = 100;
    size_t classIndex = 0;
    while (CQZ_SmallBlockPool::GetClassSize(classIndex) < kSize)
        ++classIndex;
    const size_t blockSize = CQZ_SmallBlockPool::GetClassSize(classIndex);
    std::vector<void*> blocks;
    for (size_t i = 0; i < kCount; ++i)
        blocks.push_back(CQZ_SmallBlockPool::Allocate(kSize));
    const std::vector<size_t> before = IdleBytes();
    for (void* block : blocks)
        CQZ_SmallBlockPool::Free(block, kSize);
    const std::vector<size_t> given = IdleBytes();
    for (size_t i = 0; i < CQZ_SmallBlockPool::kClassCount; ++i)
        EXPECT_EQ(before[i] + (i == classIndex ? kCount * blockSize : 0), given[i]) << "class " << i;
    for (void*& block : blocks)
        block = CQZ_SmallBlockPool::Allocate(kSize);
    const std::vector<size_t> taken = IdleBytes();
    EXPECT_EQ(before[classIndex], taken[classIndex]);
    for (void* block : blocks)
        CQZ_SmallBlockPool::Free(block, kSize);
}

TEST(SmallBlockPool, ObjectsDeletedThroughTheirBaseGiveBackTheirOwnSize)
{
    CQZ_Object* derived = new PooledDerived;
    void* block = derived;
    delete derived;
    auto* next = new PooledDerived;
    EXPECT_EQ(block, static_cast<void*>(next)) << "the block went back to the derived class's size";
    delete next;
    auto* base = new PooledBase;
    EXPECT_NE(block, static_cast<void*>(base));
    delete base;
}

namespace {

// Two threads fill blocks with their own marks and check them before giving them back; with
// `batched`, each round of each thread asks for a batch (and one inside it).
bool TwoThreadsShareABlock(bool batched)
{
    constexpr int kRounds = 200;
    constexpr int kBlocks = 100;
    constexpr size_t kSize = 48;
    std::atomic<bool> shared{false};
    auto work = [&shared, batched](uint8_t mark) {
        std::vector<uint8_t*> blocks(kBlocks);
        for (int round = 0; round < kRounds; ++round) {
            std::optional<CQZ_SmallBlockPool::CBatch> batch;
            std::optional<CQZ_SmallBlockPool::CBatch> inner;
            if (batched) {
                batch.emplace();
                inner.emplace();
            }
            for (uint8_t*& block : blocks) {
                block = static_cast<uint8_t*>(CQZ_SmallBlockPool::Allocate(kSize));
                std::memset(block, mark, kSize);
            }
            std::this_thread::yield();
            for (uint8_t* block : blocks) {
                for (size_t i = 0; i < kSize; ++i)
                    if (block[i] != mark)
                        shared.store(true);
                CQZ_SmallBlockPool::Free(block, kSize);
            }
        }
    };
    std::thread first(work, uint8_t(0xA5));
    std::thread second(work, uint8_t(0x5A));
    first.join();
    second.join();
    return shared.load();
}

std::set<void*> AllocateSet(size_t size, int count)
{
    std::set<void*> blocks;
    for (int i = 0; i < count; ++i)
        blocks.insert(CQZ_SmallBlockPool::Allocate(size));
    return blocks;
}

void FreeAll(const std::set<void*>& blocks, size_t size)
{
    for (void* block : blocks)
        CQZ_SmallBlockPool::Free(block, size);
}

} // namespace

TEST(SmallBlockPool, ThreadsAllocatingAndFreeingAtOnceNeverShareABlock)
{
    EXPECT_FALSE(TwoThreadsShareABlock(false));
}

// Whatever a batch holds when it ends is the pool's again: the blocks it gave back, those it took
// from the class and did not use, and those other threads gave back meanwhile.
TEST(SmallBlockPool, ABatchsBlocksServeRequestsAfterItEnds)
{
    constexpr int kCount = 40;
    for (size_t size : {size_t(48), size_t(1000), size_t(3000)}) {
        SCOPED_TRACE(size);
        std::set<void*> given = AllocateSet(size, kCount);
        {
            CQZ_SmallBlockPool::CBatch batch;
            FreeAll(given, size);
            EXPECT_EQ(given, AllocateSet(size, kCount)) << "a batch serves the blocks it was given back";
            FreeAll(given, size);
        }
        EXPECT_EQ(given, AllocateSet(size, kCount)) << "blocks given back in a batch";

        FreeAll(given, size);
        for (bool othersMeanwhile : {false, true}) {
            SCOPED_TRACE(othersMeanwhile ? "another thread gives blocks back meanwhile" : "alone");
            given = AllocateSet(size, kCount);
            std::set<void*> others = AllocateSet(size, kCount);
            FreeAll(given, size);
            void* used = nullptr;
            {
                CQZ_SmallBlockPool::CBatch batch;
                used = CQZ_SmallBlockPool::Allocate(size);
                if (othersMeanwhile)
                    std::thread([&others, size] { FreeAll(others, size); }).join();
            }
            EXPECT_EQ(1u, given.count(used)) << "the batch took the class's given-back blocks";
            std::set<void*> expected = othersMeanwhile ? others : std::set<void*>();
            for (void* block : given)
                if (block != used)
                    expected.insert(block);
            EXPECT_EQ(expected, AllocateSet(size, static_cast<int>(expected.size())))
                << "taken blocks left unused and another thread's blocks";
            FreeAll(expected, size);
            if (!othersMeanwhile)
                FreeAll(others, size);
            CQZ_SmallBlockPool::Free(used, size);
        }
    }
}

// Both threads ask for a batch at once, and one gets it: the other's blocks must go through the
// class's lock, never through the batch's lists.
TEST(SmallBlockPool, ThreadsAllocatingAndFreeingBesideABatchNeverShareABlock)
{
    EXPECT_FALSE(TwoThreadsShareABlock(true));
}

// Blocks freed by the thousand (more than a chunk's worth) serve the class below once its own run out,
// and never while it has its own.
TEST(SmallBlockPool, AClassThatRunsDryTakesTheNextClassUpsSurplus)
{
    const std::set<void*> surplus = AllocateSet(48, 4000);
    FreeAll(surplus, 48);
    void* own = CQZ_SmallBlockPool::Allocate(32);
    CQZ_SmallBlockPool::Free(own, 32);
    EXPECT_EQ(own, CQZ_SmallBlockPool::Allocate(32)) << "a class's own given-back block comes first";
    std::vector<void*> taken{own};
    bool tookSurplus = false;
    for (int i = 0; i < 100000 && !tookSurplus; ++i) {
        taken.push_back(CQZ_SmallBlockPool::Allocate(32));
        std::memset(taken.back(), 0x33, 32);
        tookSurplus = surplus.count(taken.back()) > 0;
    }
    EXPECT_TRUE(tookSurplus);
    for (void* block : taken)
        CQZ_SmallBlockPool::Free(block, 32);
}

// One thread keeps taking 32-byte blocks while the other gives back 48-byte ones by the thousand (with
// and without a batch of its own): the first takes the second's, and no block serves both at once.
TEST(SmallBlockPool, AThreadTakingTheNextClassUpsBlocksNeverSharesOne)
{
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "the giving thread batches" : "no batch");
        constexpr int kRounds = 20;
        constexpr int kBlocks = 2000;
        std::atomic<bool> shared{false};
        std::atomic<bool> giving{true};
        std::thread giver([&] {
            std::vector<uint8_t*> blocks(kBlocks);
            for (int round = 0; round < kRounds; ++round) {
                std::optional<CQZ_SmallBlockPool::CBatch> batch;
                if (batched)
                    batch.emplace();
                for (uint8_t*& block : blocks) {
                    block = static_cast<uint8_t*>(CQZ_SmallBlockPool::Allocate(48));
                    std::memset(block, 0xA5, 48);
                }
                std::this_thread::yield();
                for (uint8_t* block : blocks) {
                    for (int i = 0; i < 48; ++i)
                        if (block[i] != 0xA5)
                            shared.store(true);
                    CQZ_SmallBlockPool::Free(block, 48);
                }
            }
            giving.store(false);
        });
        std::vector<uint8_t*> kept;
        while (kept.size() < 50000 && (giving.load() || kept.size() < 1000)) {
            kept.push_back(static_cast<uint8_t*>(CQZ_SmallBlockPool::Allocate(32)));
            std::memset(kept.back(), 0x5A, 32);
        }
        giver.join();
        for (uint8_t* block : kept) {
            for (int i = 0; i < 32; ++i)
                if (block[i] != 0x5A)
                    shared.store(true);
            CQZ_SmallBlockPool::Free(block, 32);
        }
        EXPECT_FALSE(shared.load());
    }
}
