// CQZ_VCursorRectList: collecting the cursor zones of a view and finding the zone under the pointer.
#include "QZ_VCursorRectList.h"

namespace {

// Larger than any zone a view shows.
constexpr float kNoArea = 100000.0f;

} // namespace

CQZ_VCursorRect::CQZ_VCursorRect(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority)
    : mRect(rect), mKind(kind), mPriority(priority), mReevaluate(reevaluate)
{
}

CQZ_VCursorRect::~CQZ_VCursorRect() = default;

CQZ_VCursorRectList::CQZ_VCursorRectList() : mZones(true)
{
}

CQZ_VCursorRectList::CQZ_VCursorRectList(const CQZ_VCursorRectList& other)
    : CQZ_CloneableExportable(other), mZones(true), mStale(other.mStale)
{
    CopyZones(other);
}

CQZ_VCursorRectList& CQZ_VCursorRectList::operator=(const CQZ_VCursorRectList& other)
{
    if (this == &other)
        return *this;
    Clear();
    mStale = other.mStale;
    CopyZones(other);
    return *this;
}

CQZ_VCursorRectList::~CQZ_VCursorRectList() = default;

void CQZ_VCursorRectList::CopyZones(const CQZ_VCursorRectList& other)
{
    for (int32_t i = 0; i < other.GetCount(); ++i)
        mZones.Add(other.GetAt(i).Clone());
}

void CQZ_VCursorRectList::Add(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority)
{
    mZones.Add(new CQZ_VCursorRect(rect, kind, reevaluate, priority));
}

const CQZ_VCursorRect& CQZ_VCursorRectList::GetAt(int32_t index) const
{
    return *mZones.GetAt(index);
}

void CQZ_VCursorRectList::Clear()
{
    mZones.DeleteAll();
    mCurrent = nullptr;
}

const CQZ_VCursorRect* CQZ_VCursorRectList::FindAt(const CQZ_Point& point) const
{
    const CQZ_VCursorRect* best = nullptr;
    int32_t bestPriority = -1;
    float bestArea = kNoArea;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const CQZ_VCursorRect& zone = GetAt(i);
        if (!zone.Contains(point))
            continue;
        const float area = zone.GetRect().GetWidth() * zone.GetRect().GetHeight();
        if (zone.GetPriority() > bestPriority || area < bestArea) {
            best = &zone;
            bestPriority = zone.GetPriority();
            bestArea = area;
        }
    }
    return best;
}
