// CQZ_VLayout: construction, page gaps and the resume path of an incomplete layout.
#include "QZ_VLayout.h"

#include "QZ_VTableMeasures.h"

#include <atomic>

#include "QZ_CSSUnits.h"
#include "QZ_Clock.h"

namespace {

// Atomic, because one thread may replace the clock while a pass on another reads it.
std::atomic<CQZ_VLayout::SliceClock> gSliceClock{QZ_GetFineTickTime};

} // namespace

CQZ_VLayout::CQZ_VLayout(CQZ_Content* root) : moContentRoot(root) {}

// A null clock restores the default tick clock.
CQZ_VLayout::SliceClock CQZ_VLayout::SetSliceClock(SliceClock clock)
{
    return gSliceClock.exchange(clock ? clock : QZ_GetFineTickTime);
}

uint64_t CQZ_VLayout::GetSliceTime()
{
    return gSliceClock.load()();
}

float CQZ_VLayout::GetGap(int32_t side) const
{
    return QZ_ConvertToPoints(mPageGaps[side].mNumber, mPageGaps[side].mUnit);
}

// With {2, 5} held, {1, 9} replaces it and {3} does not; an empty path means none is held yet.
void CQZ_VLayout::SetResumePath(const CQZ_IntArray& path)
{
    if (mResumePath.IsEmpty() || path.Compare(mResumePath) == CQZ_IntArray::kBefore)
        mResumePath = path;
}

// Unlike SetResumePath, this replaces the held path without comparing.
void CQZ_VLayout::MarkIncomplete(const CQZ_IntArray& resumePath)
{
    SetStateFlag(kIncomplete, true);
    mResumePath = resumePath;
}
