// The shared, copy-on-write segment list of a URL.
#include "QZ_URLSegments.h"

CQZ_URLSegments::CBlock::~CBlock()
{
    if (mPrefix)
        ReleaseBlock(mPrefix);
}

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

void CQZ_URLSegments::ReleaseBlock(CBlock* block)
{
    if (block->mRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block;
}

void CQZ_URLSegments::Release()
{
    if (mBlock)
        ReleaseBlock(mBlock);
    mBlock = nullptr;
}

// A shared block is left to its other holders and becomes the new block's prefix (or its own prefix does, with its
// few names copied), with room for a few more names, as a URL that changes usually grows: a base's names and the
// relative path resolved onto them.
CQZ_URLSegments::CBlock& CQZ_URLSegments::Own()
{
    if (mBlock && mBlock->mRefs.load(std::memory_order_acquire) == 1)
        return *mBlock;
    auto* own = new CBlock;
    if (mBlock) {
        CBlock* prefix = mBlock->mPrefix ? mBlock->mPrefix : mBlock;
        const int32_t prefixSize = mBlock->mPrefix ? mBlock->mPrefixSize : mBlock->mNames.GetSize();
        if (prefixSize > 0) {
            prefix->mRefs.fetch_add(1, std::memory_order_relaxed);
            own->mPrefix = prefix;
            own->mPrefixSize = prefixSize;
        }
        const int32_t size = mBlock->mPrefix ? mBlock->mNames.GetSize() : 0;
        own->mNames.Reserve(size + kRoomToGrow);
        for (int32_t i = 0; i < size; ++i)
            own->mNames.Append() = *mBlock->mNames.GetAt(i);
    }
    Release();
    mBlock = own;
    return *own;
}

CQZ_URLSegments::CBlock& CQZ_URLSegments::OwnAll()
{
    if (mBlock && !mBlock->mPrefix && mBlock->mRefs.load(std::memory_order_acquire) == 1)
        return *mBlock;
    auto* all = new CBlock;
    const int32_t size = GetSize();
    all->mNames.Reserve(size);
    for (int32_t i = 0; i < size; ++i)
        all->mNames.Append() = *GetAt(i);
    Release();
    mBlock = all;
    return *all;
}

// A name of the list's own stays where it is; a name of the prefix, or of a list without one, is edited in a list
// that holds all its names.
CQZ_FileName& CQZ_URLSegments::EditAt(int32_t index)
{
    CBlock& block = mBlock && mBlock->mPrefix && index >= mBlock->mPrefixSize ? Own() : OwnAll();
    return *block.mNames.GetAt(index - block.mPrefixSize);
}

void CQZ_URLSegments::Add(const CQZ_FileName& name)
{
    Own().mNames.Append() = name;
}

// The last name goes from the list's own names, else from the end of its prefix.
void CQZ_URLSegments::RemoveLast()
{
    if (GetSize() == 0)
        return;
    CBlock& block = Own();
    if (block.mNames.GetSize() > 0) {
        block.mNames.TruncateTo(block.mNames.GetSize() - 1);
        return;
    }
    if (--block.mPrefixSize == 0) {
        ReleaseBlock(block.mPrefix);
        block.mPrefix = nullptr;
    }
}
