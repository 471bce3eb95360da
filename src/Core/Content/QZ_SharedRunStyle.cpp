// CQZ_SharedRunStyle: the holders' count, and the copy a change makes while another holds the style.
#include "QZ_SharedRunStyle.h"

size_t CQZ_SharedRunStyle::GetBlockSize()
{
    return sizeof(SBlock);
}

CQZ_SharedRunStyle::CQZ_SharedRunStyle(const CQZ_SharedRunStyle& other) : mBlock(other.mBlock)
{
    if (mBlock)
        mBlock->mHolders.fetch_add(1, std::memory_order_relaxed);
}

CQZ_SharedRunStyle& CQZ_SharedRunStyle::operator=(const CQZ_SharedRunStyle& other)
{
    SBlock* block = other.mBlock; // read first: the other may be this very holder
    if (block)
        block->mHolders.fetch_add(1, std::memory_order_relaxed);
    Release();
    mBlock = block;
    return *this;
}

void CQZ_SharedRunStyle::Release()
{
    if (mBlock && mBlock->mHolders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete mBlock;
    mBlock = nullptr;
}

const CQZ_CSSElementStyle& CQZ_SharedRunStyle::Get() const
{
    static const CQZ_CSSElementStyle none;
    return mBlock ? mBlock->mStyle : none;
}

CQZ_CSSElementStyle& CQZ_SharedRunStyle::Edit()
{
    if (!mBlock) {
        mBlock = new SBlock;
    } else if (mBlock->mHolders.load(std::memory_order_acquire) > 1) {
        auto* own = new SBlock(mBlock->mStyle);
        Release();
        mBlock = own;
    }
    return mBlock->mStyle;
}

CQZ_CSSSimpleSelector* CQZ_SharedRunStyle::GetPathStep() const
{
    if (!mBlock || mBlock->mStyle.GetSimpleSelector().IsEmpty())
        return nullptr;
    return &mBlock->mStyle.GetSimpleSelector();
}
