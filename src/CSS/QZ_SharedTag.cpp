// CQZ_SharedTag: the holders' count, and the copy a change makes while another holds the tag.
#include "QZ_SharedTag.h"

#include "QZ_HTMLTag.h"

CQZ_SharedTag::CQZ_SharedTag(const CQZ_SharedTag& other) : mTag(other.mTag)
{
    // The source's own hold keeps the tag alive here, so the increment needs no ordering.
    if (mTag)
        mTag->mHolders.fetch_add(1, std::memory_order_relaxed);
}

CQZ_SharedTag& CQZ_SharedTag::operator=(const CQZ_SharedTag& other)
{
    CQZ_HTMLTag* tag = other.mTag; // read first: the other may be this very holder
    if (tag)
        tag->mHolders.fetch_add(1, std::memory_order_relaxed);
    // Comes after the increment: self-assignment by a sole holder counts 1, 2, 1 and never reaches
    // 0.
    Release();
    mTag = tag;
    return *this;
}

CQZ_SharedTag& CQZ_SharedTag::operator=(CQZ_SharedTag&& other) noexcept
{
    if (&other != this) {
        Release();
        mTag = other.mTag;
        other.mTag = nullptr;
    }
    return *this;
}

CQZ_SharedTag::~CQZ_SharedTag()
{
    Release();
}

void CQZ_SharedTag::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder.
    if (mTag && mTag->mHolders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete mTag;
    mTag = nullptr;
}

bool CQZ_SharedTag::IsShared() const
{
    // Acquire pairs with the decrement in Release: a count of 1 means departed holders have
    // finished with the tag.
    return mTag && mTag->mHolders.load(std::memory_order_acquire) > 1;
}

CQZ_HTMLTag* CQZ_SharedTag::Edit()
{
    if (IsShared()) {
        // Copied before Release, since the other holders may let go meanwhile and leave this hold
        // the last.
        auto* own = new CQZ_HTMLTag(*mTag);
        Release();
        mTag = own;
    }
    return mTag;
}

void CQZ_SharedTag::Reset(CQZ_HTMLTag* owned)
{
    // Releasing first could delete the very tag about to be stored.
    if (owned == mTag)
        return;
    Release();
    mTag = owned;
}
