// Tests of the small-block pool: distinct and reused blocks, sizes handed back through virtual
// destructors, and threads that allocate and free at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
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

TEST(SmallBlockPool, ThreadsAllocatingAndFreeingAtOnceNeverShareABlock)
{
    constexpr int kRounds = 200;
    constexpr int kBlocks = 100;
    constexpr size_t kSize = 48;
    std::atomic<bool> shared{false};
    auto work = [&shared](uint8_t mark) {
        std::vector<uint8_t*> blocks(kBlocks);
        for (int round = 0; round < kRounds; ++round) {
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
    EXPECT_FALSE(shared.load());
}
