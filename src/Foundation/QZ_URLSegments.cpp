// The shared, copy-on-write segment list of a URL.
#include "QZ_URLSegments.h"

CQZ_URLSegments::CQZ_URLSegments(const CQZ_URLSegments& other) : mBlock(other.mBlock)
{
    if (mBlock)
        mBlock->mRefs.fetch_add(1, std::memory_order_relaxed);
}

CQZ_URLSegments& CQZ_URLSegments::operator=(const CQZ_URLSegments& other)
{
    if (other.mBlock)
        other.mBlock->mRefs.fetch_add(1, std::memory_order_relaxed);
    Release(); // after taking the other's reference: the two may share the block
    mBlock = other.mBlock;
    return *this;
}

void CQZ_URLSegments::Release()
{
    if (mBlock && mBlock->mRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete mBlock;
    mBlock = nullptr;
}

// A block only this list holds stays; a shared one is copied with room for a few more names, as a URL that grows
// by one usually grows by more (a base's names and the relative path resolved onto them).
CQZ_URLSegments::CBlock& CQZ_URLSegments::Own(int32_t extra)
{
    if (mBlock && mBlock->mRefs.load(std::memory_order_acquire) == 1)
        return *mBlock;
    auto* own = new CBlock;
    const int32_t size = GetSize();
    own->mNames.Reserve(extra > 0 ? size + kRoomToGrow : size);
    for (int32_t i = 0; i < size; ++i)
        own->mNames.Append() = *GetAt(i);
    Release();
    mBlock = own;
    return *own;
}

void CQZ_URLSegments::Add(const CQZ_FileName& name)
{
    Own(1).mNames.Append() = name;
}

void CQZ_URLSegments::RemoveLast()
{
    const int32_t size = GetSize();
    if (size > 0)
        Own(0).mNames.TruncateTo(size - 1);
}
