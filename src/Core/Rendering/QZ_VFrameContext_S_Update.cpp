// CQZ_VFrameContext_S_Update: the clipped rectangles of what changed, for the views to redraw.
#include "QZ_VFrameContext_S_Update.h"

#include "QZ_VHighlight.h"

CQZ_VFrameContext_S_Update::CQZ_VFrameContext_S_Update(CQZ_DocumentContext* documentContext, int32_t mode)
    : CQZ_VFrameContext(documentContext, true), mMode(mode)
{
}

CQZ_VFrameContext_S_Update::~CQZ_VFrameContext_S_Update() = default;

void CQZ_VFrameContext_S_Update::AddRect(const CQZ_Rect& rect)
{
    CQZ_Rect inside;
    // Without a target the clip test is not even run; a rectangle for which CutToClip returns
    // false adds nothing.
    if (mTarget && CutToClip(rect, inside))
        mTarget->AddRect(inside);
}

void CQZ_VFrameContext_S_Update::AddToUnion(const CQZ_Rect& rect)
{
    CQZ_Rect inside;
    // Needs no target: the union grows with each call that passes the clip, and is not emptied
    // here.
    if (CutToClip(rect, inside))
        mUnion.Union(inside);
}
