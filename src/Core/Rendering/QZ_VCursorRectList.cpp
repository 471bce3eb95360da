// CQZ_VCursorRectList: collecting the cursor zones of a view.
#include "QZ_VCursorRectList.h"

CQZ_VCursorRect::CQZ_VCursorRect(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority)
    : mRect(rect), mKind(kind), mPriority(priority), mReevaluate(reevaluate)
{
}

CQZ_VCursorRect::~CQZ_VCursorRect() = default;

CQZ_VCursorRectList::CQZ_VCursorRectList() : mZones(true)
{
}

CQZ_VCursorRectList::~CQZ_VCursorRectList() = default;

void CQZ_VCursorRectList::Add(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority)
{
    mZones.Add(new CQZ_VCursorRect(rect, kind, reevaluate, priority));
}

const CQZ_VCursorRect& CQZ_VCursorRectList::GetAt(int32_t index) const
{
    return *mZones.GetAt(index);
}
