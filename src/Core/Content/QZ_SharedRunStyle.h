// CQZ_SharedRunStyle: an element style that runs spelt alike hold in common, copied on the first change.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_CSSElementStyle.h"
#include "QZ_SmallBlockPool.h"

// Holds a run's style, which other runs may hold too: a page's runs are mostly a few tags spelt
// alike (a code span, a link of one class), and a style is the run's largest part. A copy holds
// the same style; a change goes through Edit, which first gives this holder a style of its own
// while another holds it, so that no holder ever sees another's change. Without a style the
// holder answers an empty one.
class CQZ_SharedRunStyle
{
public:
    CQZ_SharedRunStyle() = default;
    CQZ_SharedRunStyle(const CQZ_SharedRunStyle& other);
    CQZ_SharedRunStyle& operator=(const CQZ_SharedRunStyle& other);
    ~CQZ_SharedRunStyle() { Drop(Block()); }

    const CQZ_CSSElementStyle& Get() const;
    CQZ_CSSElementStyle& Edit();
    bool IsSharedWith(const CQZ_SharedRunStyle& other) const { return Block() && Block() == other.Block(); }
    bool Has() const { return Block() != nullptr; }
    // A few bits of the holder's own, kept in the low bits of the block's pointer, which its
    // alignment leaves zero: a run's kind keeps its marks there rather than in a field that would
    // take the next pool class. They stay with the holder: a copy starts with none, and an
    // assignment or a change of the style keeps them.
    static constexpr uint32_t kHolderBitCount = 3;
    uint32_t GetHolderBits() const { return static_cast<uint32_t>(mWord.load(std::memory_order_relaxed) & kHolderBitMask); }
    void SetHolderBits(uint32_t bits);
    // The bytes of a held style, for the benches' census.
    static size_t GetBlockSize();
    // The style's simple selector as a step of a selector path, which reads its steps and never
    // changes them; null when the selector is empty.
    CQZ_CSSSimpleSelector* GetPathStep() const;

private:
    // The holders' count may take the room the style's alignment leaves at its end: one pool
    // class smaller, for a block most runs of a page point at but some hold alone.
    struct alignas(1u << kHolderBitCount) SBlock : public CQZ_PoolAllocated
    {
        SBlock() = default;
        explicit SBlock(const CQZ_CSSElementStyle& style) : mStyle(style) {}

        [[no_unique_address]] CQZ_CSSElementStyle mStyle;
        std::atomic<int32_t> mHolders{1};
    };
    static_assert(sizeof(SBlock) <= 48, "a style and its count fit one 48-byte pool block");

    static constexpr uintptr_t kHolderBitMask = (uintptr_t{1} << kHolderBitCount) - 1;

    SBlock* Block() const { return reinterpret_cast<SBlock*>(mWord.load(std::memory_order_relaxed) & ~kHolderBitMask); }
    void SetBlock(SBlock* block);
    // Gives up one hold of a block (null for none), deleting it with the last.
    static void Drop(SBlock* block);

    // The block's address and the holder's bits. Atomic so that a thread reading the style while
    // another sets the holder's bits (a link's state, found while laying out) reads a whole word.
    std::atomic<uintptr_t> mWord{0};
};
