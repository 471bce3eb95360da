// CQZ_ContentPathCursor: descends a content path one level at a time without changing the path.
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"

class CQZ_ContentPathCursor
{
public:
    explicit CQZ_ContentPathCursor(const CQZ_IntArray& path) : mPath(path) {}

    const CQZ_IntArray& GetPath() const { return mPath; }
    int32_t GetDepth() const { return mDepth; }
    bool HasIndex() const { return mDepth < mPath.GetSize(); }
    // The index at the current depth; callers ask HasIndex first.
    int32_t GetIndex() const { return mPath[mDepth]; }
    // True when the current depth holds the path's last index.
    bool IsAtLastIndex() const { return mDepth == mPath.GetSize() - 1; }
    void Descend() { ++mDepth; }

private:
    CQZ_IntArray mPath;
    int32_t mDepth = 0;
};
