// CQZ_ContentPathCursor: descends a content path one level at a time without changing the path.
#pragma once

#include <cstdint>

#include "QZ_Content.h"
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

    // One level of a descent over a list of children (a block's, or the document's top level):
    // the child at the index when the path ends here, else that child's own answer one level down.
    template <typename ChildAt>
    CQZ_Content* DescendAt(int32_t count, ChildAt childAt)
    {
        if (!HasIndex())
            return nullptr;
        const int32_t index = GetIndex();
        if (index < 0 || index >= count)
            return nullptr;
        if (IsAtLastIndex())
            return childAt(index);
        Descend();
        return childAt(index)->FindAtPath(*this);
    }

    // As DescendAt for the object just before the position: an index equal to the count gives the
    // last child, and at the path's end the child before the index (the first for index 0).
    template <typename ChildAt>
    CQZ_Content* DescendBefore(int32_t count, ChildAt childAt)
    {
        if (!HasIndex())
            return nullptr;
        const int32_t index = GetIndex();
        if (index == count)
            return count ? childAt(count - 1) : nullptr;
        if (index < 0 || index > count)
            return nullptr;
        if (IsAtLastIndex())
            return childAt(index > 0 ? index - 1 : 0);
        Descend();
        return childAt(index)->FindBeforePath(*this);
    }

private:
    CQZ_IntArray mPath;
    int32_t mDepth = 0;
};
