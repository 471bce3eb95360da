// TQZ_ConverterBlockPool: small records handed out from blocks of ten and reused after release.
#pragma once

#include <cstdint>
#include <new>

// The style sets make and drop many entries and value nodes; blocks keep that cheap.
template <typename TRecord>
class TQZ_ConverterBlockPool
{
public:
    static constexpr int32_t kBlockSize = 10;

    TQZ_ConverterBlockPool() = default;
    TQZ_ConverterBlockPool(const TQZ_ConverterBlockPool&) = delete;
    TQZ_ConverterBlockPool& operator=(const TQZ_ConverterBlockPool&) = delete;

    // Records still handed out must have been released: the blocks go without destroying them.
    ~TQZ_ConverterBlockPool()
    {
        while (mBlocks) {
            Block* next = mBlocks->mNext;
            delete mBlocks;
            mBlocks = next;
        }
    }

    TRecord* Allocate()
    {
        if (!mFree)
            AddBlock();
        Slot* slot = mFree;
        mFree = slot->mNextFree;
        return new (slot->mStorage) TRecord();
    }

    void Release(TRecord* record)
    {
        record->~TRecord();
        Slot* slot = reinterpret_cast<Slot*>(record);
        slot->mNextFree = mFree;
        mFree = slot;
    }

private:
    union Slot
    {
        Slot* mNextFree;
        alignas(TRecord) unsigned char mStorage[sizeof(TRecord)];
    };
    struct Block
    {
        Block* mNext;
        Slot mSlots[kBlockSize];
    };

    void AddBlock()
    {
        Block* block = new Block;
        block->mNext = mBlocks;
        mBlocks = block;
        for (Slot& slot : block->mSlots) {
            slot.mNextFree = mFree;
            mFree = &slot;
        }
    }

    Block* mBlocks = nullptr;
    Slot* mFree = nullptr;
};
