// CQZ_URLSegments: the names along a URL's path, which copies of the URL share until one changes its own.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_FileName.h"
#include "QZ_PoolArray.h"
#include "QZ_SmallBlockPool.h"

// A URL is copied far more often than its path changes (links, save records, cache entries, the
// resolved copies of a base): a copy takes a reference to the same names, and the first change
// to a shared list gives the changing URL a private one. The count is atomic, as copies of one
// URL live on several threads; a list itself is changed only by the URL that owns it.
//
// A private list made from a shared one keeps the shared names as its prefix instead of copying
// them: a page's links resolved against one base each hold the base's names once, by reference,
// and only their own few. A prefix is never changed through the list that holds it; a name in it
// to be edited first makes the list hold all its names itself.
class CQZ_URLSegments
{
public:
    CQZ_URLSegments() = default;
    CQZ_URLSegments(const CQZ_URLSegments& other);
    CQZ_URLSegments& operator=(const CQZ_URLSegments& other);
    ~CQZ_URLSegments() { Release(); }
    void Swap(CQZ_URLSegments& other) noexcept
    {
        CBlock* block = mBlock;
        mBlock = other.mBlock;
        other.mBlock = block;
    }

    int32_t GetSize() const { return mBlock ? mBlock->mPrefixSize + mBlock->mNames.GetSize() : 0; }
    const CQZ_FileName* GetAt(int32_t index) const
    {
        const int32_t prefix = mBlock->mPrefixSize;
        return index < prefix ? mBlock->mPrefix->mNames.GetAt(index) : mBlock->mNames.GetAt(index - prefix);
    }
    // The name to change in place, in a list made private first.
    CQZ_FileName& EditAt(int32_t index);
    void Add(const CQZ_FileName& name);
    void RemoveLast();
    void Clear() { Release(); }
    bool IsSharedWith(const CQZ_URLSegments& other) const { return mBlock && mBlock == other.mBlock; }

private:
    static constexpr int32_t kRoomToGrow = 4;

    // A prefix block never has a prefix of its own, so that a name is one step away.
    struct CBlock : public CQZ_PoolAllocated
    {
        CBlock() = default;
        CBlock(const CBlock&) = delete;
        CBlock& operator=(const CBlock&) = delete;
        ~CBlock();

        std::atomic<int32_t> mRefs{1};
        CBlock* mPrefix = nullptr; // held: one of the counted references
        int32_t mPrefixSize = 0;   // the prefix block's first names that come first in this list
        TQZ_PoolArray<CQZ_FileName> mNames;
    };

    static void ReleaseBlock(CBlock* block);
    // This list's block, private to it; a shared one is replaced by one that holds its names as a prefix.
    CBlock& Own();
    // This list's block, private to it and holding every name itself.
    CBlock& OwnAll();
    void Release();

    CBlock* mBlock = nullptr;
};
