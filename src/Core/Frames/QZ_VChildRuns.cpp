// CQZ_VChildRuns: the restore's running states and the runs' summaries a box with many children keeps, and forgetting them where children change.
#include "QZ_VChildRuns.h"

#include <algorithm>

// States before the index stay, since each covers only the children up to it. A negative index
// drops them all but touches no run.
void CQZ_VChildRuns::ForgetChild(int32_t index)
{
    if (index < GetRestoreCount())
        mRestores.resize(static_cast<size_t>(std::max(index, 0)));
    ForgetBlockOf(index);
}

void CQZ_VChildRuns::ForgetBlockOf(int32_t index)
{
    // Division rounds toward zero, so -5 would land in run 0; the test of the index below keeps
    // that run current.
    const int32_t block = index / kBlockSize;
    if (index >= 0 && block < static_cast<int32_t>(mBlocks.size()))
        mBlocks[static_cast<size_t>(block)].mCurrent = false;
}

void CQZ_VChildRuns::ForgetFrom(int32_t index)
{
    if (index < GetRestoreCount())
        mRestores.resize(static_cast<size_t>(std::max(index, 0)));
    for (size_t block = static_cast<size_t>(std::max(index, 0) / kBlockSize); block < mBlocks.size(); ++block)
        mBlocks[block].mCurrent = false;
}

void CQZ_VChildRuns::KeepRestoresFor(float lift, const CQZ_Point& available)
{
    if (lift == mLift && available.GetX() == mAvailable.GetX() && available.GetY() == mAvailable.GetY())
        return;
    mRestores.clear();
    mLift = lift;
    mAvailable = available;
}

int32_t CQZ_VChildRuns::FitBlocks(int32_t childCount)
{
    if (childCount != mChildCount) {
        // Going from 40 children to 45 keeps 40 restore states and marks run 1 stale, as it now
        // covers children 32 to 44. Runs the resize adds start out not current.
        ForgetFrom(std::min(childCount, mChildCount));
        mChildCount = childCount;
    }
    mBlocks.resize(static_cast<size_t>((childCount + kBlockSize - 1) / kBlockSize));
    return static_cast<int32_t>(mBlocks.size());
}
