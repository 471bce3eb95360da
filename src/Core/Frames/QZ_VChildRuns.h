// CQZ_VChildRuns: what a box with many children keeps of the walks over them, so that an edit far down goes over what follows it only.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_Point.h"
#include "QZ_PoolAllocator.h"
#include "QZ_Rect.h"

// Two memories, each forgotten where a child changes (its extent is saved again, it comes or it goes):
// - the running state of an edit's restore after each child of the prefix it walked: the next restore
//   goes on from the last child still kept instead of from the first;
// - a summary of each run of kBlockSize children: the union of their saved extents, their bounds, the
//   rectangle their saved extents reach, and whether one of them holds floats or is placed absolutely.
//   The box's extent and bounds join the summaries, recounting only the runs that changed; drawing
//   passes a run whose reach misses the area drawn, and the z-order lists a run without absolute children.
// The box answers as it would by walking every child: the summaries join in child order, and the walks
// that build them are the walks the box makes without them.
class CQZ_VChildRuns : public CQZ_PoolAllocated
{
public:
    static constexpr int32_t kBlockSize = 32;

    // The restore's state after a child: the pen, the content's bottom, the highest baseline, the
    // largest size the children ask the content to grow to, and whether any asked.
    struct SRestore
    {
        CQZ_Point mPen;
        float mContentBottom = 0.0f;
        float mMaxBaseline = 0.0f;
        CQZ_Point mExtension;
        bool mExtends = false;
    };

    struct SBlock
    {
        CQZ_Rect mExtent;
        CQZ_Rect mBounds;
        CQZ_Rect mReach;
        bool mHoldsFloats = false;
        bool mHoldsAbsolute = false;
        bool mCurrent = false;
    };

    // The child at `index` changed: the restore's states from it on go, and so does its run's summary.
    void ForgetChild(int32_t index);
    // The children from `index` on went, or moved to other indices.
    void ForgetFrom(int32_t index);
    // Something the summary of the child's run holds moved, the restore's states standing.
    void ForgetBlockOf(int32_t index);

    // The restore's states hold for one lift of the content and one available size: other values
    // forget them.
    void KeepRestoresFor(float lift, const CQZ_Point& available);
    int32_t GetRestoreCount() const { return static_cast<int32_t>(mRestores.size()); }
    const SRestore& GetRestore(int32_t index) const { return mRestores[index]; }
    void AddRestore(const SRestore& state) { mRestores.push_back(state); }

    // The runs for `childCount` children; a run that gains children is no longer current.
    int32_t FitBlocks(int32_t childCount);
    SBlock& GetBlock(int32_t index) { return mBlocks[index]; }

private:
    std::vector<SRestore, TQZ_PoolAllocator<SRestore>> mRestores;
    std::vector<SBlock, TQZ_PoolAllocator<SBlock>> mBlocks;
    int32_t mChildCount = 0;
    float mLift = 0.0f;
    CQZ_Point mAvailable;
};
