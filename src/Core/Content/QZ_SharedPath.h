// CQZ_SharedPath: a content path held once by all the frames that show one element.
#pragma once

#include <cstddef>

#include "QZ_IntArray.h"

// A paginated element deep in the tree has a frame on every page it reaches, and so has each
// element around it: with a path copied into every frame, the frames of a page of one short line
// took memory in the square of its depth. Frames of one element hold one path instead, handed on
// by the layout cursor that made them. A held path never changes; another path replaces it, and
// the last holder frees it. Holds are counted atomically, as a frame and a cursor may be let go on
// different threads. The block is the hold count, the length and the items; a reader gets a view.
class CQZ_SharedPath
{
public:
    CQZ_SharedPath() = default;
    CQZ_SharedPath(const CQZ_SharedPath& other);
    CQZ_SharedPath& operator=(const CQZ_SharedPath& other);
    // Hands the hold on: a growing list of holders moves them without touching the counts.
    CQZ_SharedPath(CQZ_SharedPath&& other) noexcept : moBlock(other.moBlock) { other.moBlock = nullptr; }
    CQZ_SharedPath& operator=(CQZ_SharedPath&& other) noexcept
    {
        if (this != &other) {
            if (moBlock)
                Clear();
            moBlock = other.moBlock;
            other.moBlock = nullptr;
        }
        return *this;
    }
    ~CQZ_SharedPath()
    {
        if (moBlock)
            Clear();
    }

    // The path held, or an empty one.
    CQZ_PathView Get() const;
    // Holds `path`: keeps the path held when it is equal, else holds a copy of its own.
    void Take(const CQZ_IntArray& path);
    void Clear();
    // The bytes of the block the path is held in; 0 for none.
    size_t GetBlockBytes() const;

private:
    struct SBlock;

    SBlock* moBlock = nullptr;
};
