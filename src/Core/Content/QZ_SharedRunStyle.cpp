// CQZ_SharedRunStyle: the holders' count, and the copy a change makes while another holds the style.
#include "QZ_SharedRunStyle.h"

// Keeps a counted style block and the holder's own bits in one atomic word. Copying and assigning
// add a hold on the same block, while Edit moves a sharing holder to a block of its own before
// handing out a writable style. Blocks are swapped through SetBlock, which leaves the holder's
// bits alone, and holds are given up through Drop.
size_t CQZ_SharedRunStyle::GetBlockSize()
{
    return sizeof(SBlock);
}

CQZ_SharedRunStyle::CQZ_SharedRunStyle(const CQZ_SharedRunStyle& other) : mWord(reinterpret_cast<uintptr_t>(other.Block()))
{
    if (SBlock* block = Block())
        block->mHolders.fetch_add(1, std::memory_order_relaxed);
}

CQZ_SharedRunStyle& CQZ_SharedRunStyle::operator=(const CQZ_SharedRunStyle& other)
{
    SBlock* block = other.Block(); // held first: the other may be this very holder
    if (block)
        block->mHolders.fetch_add(1, std::memory_order_relaxed);
    SBlock* old = Block();
    SetBlock(block);
    // Dropped last: self-assignment takes a count of 1 to 2 and back to 1, never to 0.
    Drop(old);
    return *this;
}

void CQZ_SharedRunStyle::SetHolderBits(uint32_t bits)
{
    uintptr_t word = mWord.load(std::memory_order_relaxed);
    uintptr_t wanted;
    do {
        // With the mask 7, a word of 0x1005 and bits of 2 give 0x1002: the address part stays.
        wanted = (word & ~kHolderBitMask) | (bits & kHolderBitMask);
        if (wanted == word)
            return;
    } while (!mWord.compare_exchange_weak(word, wanted, std::memory_order_relaxed));
}

void CQZ_SharedRunStyle::SetBlock(SBlock* block)
{
    uintptr_t word = mWord.load(std::memory_order_relaxed);
    // A failed exchange reloads the word, so bits set meanwhile by another thread are carried
    // over.
    while (!mWord.compare_exchange_weak(word, reinterpret_cast<uintptr_t>(block) | (word & kHolderBitMask),
                                        std::memory_order_relaxed))
        ;
}

void CQZ_SharedRunStyle::Drop(SBlock* block)
{
    if (block && block->mHolders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block;
}

const CQZ_CSSElementStyle& CQZ_SharedRunStyle::Get() const
{
    static const CQZ_CSSElementStyle none;
    const SBlock* block = Block();
    return block ? block->mStyle : none;
}

CQZ_CSSElementStyle& CQZ_SharedRunStyle::Edit()
{
    SBlock* block = Block();
    if (!block) {
        // A new block's count starts at 1, which is already this holder's hold.
        block = new SBlock;
        SetBlock(block);
    } else if (block->mHolders.load(std::memory_order_acquire) > 1) {
        auto* own = new SBlock(block->mStyle);
        SetBlock(own);
        // Only after the copy is made, since this may be the last hold by now.
        Drop(block);
        block = own;
    }
    return block->mStyle;
}

CQZ_CSSSimpleSelector* CQZ_SharedRunStyle::GetPathStep() const
{
    SBlock* block = Block();
    if (!block || block->mStyle.GetSimpleSelector().IsEmpty())
        return nullptr;
    return block->mStyle.GetPathStep();
}
