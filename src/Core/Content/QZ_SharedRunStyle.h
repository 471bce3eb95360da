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
    ~CQZ_SharedRunStyle() { Release(); }

    const CQZ_CSSElementStyle& Get() const;
    CQZ_CSSElementStyle& Edit();
    bool IsSharedWith(const CQZ_SharedRunStyle& other) const { return mBlock && mBlock == other.mBlock; }
    bool Has() const { return mBlock != nullptr; }
    // The bytes of a held style, for the benches' census.
    static size_t GetBlockSize();
    // The style's simple selector as a step of a selector path, which reads its steps and never
    // changes them; null when the selector is empty.
    CQZ_CSSSimpleSelector* GetPathStep() const;

private:
    // The holders' count may take the room the style's alignment leaves at its end: one pool
    // class smaller, for a block most runs of a page point at but some hold alone.
    struct SBlock : public CQZ_PoolAllocated
    {
        SBlock() = default;
        explicit SBlock(const CQZ_CSSElementStyle& style) : mStyle(style) {}

        [[no_unique_address]] CQZ_CSSElementStyle mStyle;
        std::atomic<int32_t> mHolders{1};
    };
    static_assert(sizeof(SBlock) <= 64, "a style and its count fit one 64-byte pool block");

    void Release();

    SBlock* mBlock = nullptr;
};
