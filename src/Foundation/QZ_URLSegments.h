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
class CQZ_URLSegments
{
public:
    CQZ_URLSegments() = default;
    CQZ_URLSegments(const CQZ_URLSegments& other);
    CQZ_URLSegments& operator=(const CQZ_URLSegments& other);
    ~CQZ_URLSegments() { Release(); }

    int32_t GetSize() const { return mBlock ? mBlock->mNames.GetSize() : 0; }
    const CQZ_FileName* GetAt(int32_t index) const { return mBlock->mNames.GetAt(index); }
    // The name to change in place, in a list made private first.
    CQZ_FileName& EditAt(int32_t index) { return *Own(0).mNames.GetAt(index); }
    void Add(const CQZ_FileName& name);
    void RemoveLast();
    void Clear() { Release(); }
    bool IsSharedWith(const CQZ_URLSegments& other) const { return mBlock && mBlock == other.mBlock; }

private:
    static constexpr int32_t kRoomToGrow = 4;

    struct CBlock : public CQZ_PoolAllocated
    {
        std::atomic<int32_t> mRefs{1};
        TQZ_PoolArray<CQZ_FileName> mNames;
    };

    // This list's block, private to it, with room for `extra` more names.
    CBlock& Own(int32_t extra);
    void Release();

    CBlock* mBlock = nullptr;
};
