// CQZ_VFrameContext_S_Highlight: the clipped rectangles of a selection, added to its highlight.
#include "QZ_VFrameContext_S_Highlight.h"

#include "QZ_VHighlight.h"

CQZ_VFrameContext_S_Highlight::CQZ_VFrameContext_S_Highlight(CQZ_DocumentContext* documentContext)
    : CQZ_VFrameContext(documentContext, true)
{
}

CQZ_VFrameContext_S_Highlight::~CQZ_VFrameContext_S_Highlight() = default;

void CQZ_VFrameContext_S_Highlight::AddRect(const CQZ_Rect& rect)
{
    CQZ_Rect inside;
    if (mTarget && CutToClip(rect, inside))
        mTarget->AddRect(inside);
}

void CQZ_VFrameContext_S_Highlight::AddToBounds(const CQZ_Rect& rect)
{
    CQZ_Rect inside;
    if (mTarget && CutToClip(rect, inside))
        mTarget->AddToBounds(inside);
}
