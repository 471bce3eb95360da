// The cursor rectangles of a grip frame's edge bands, which only views ask for.
#include "QZ_GripFrame.h"
#include "QZ_VCursorRectList.h"

// Turns a frame's edge bands into entries of a cursor rectangle list. The public calls only choose
// edges; each ends in one helper, which has the frame compute the band at its stored band width
// and adds it with the caller's cursor kind, flag and priority unchanged.
void CQZ_GripFrame::AddBand(CQZ_VCursorRectList& list, int32_t band, int32_t kind, bool reevaluate,
                            int32_t priority) const
{
    CQZ_Rect rect;
    GetEdgeBand(band, rect, mBandWidth);
    list.Add(rect, kind, reevaluate, priority);
}

void CQZ_GripFrame::AddEdgeCursorRects(CQZ_VCursorRectList& list, int32_t kind, bool reevaluate,
                                       int32_t priority) const
{
    // The entries go in as top, bottom, left, right, which matters if the list gives weight to
    // order.
    AddTopBottomCursorRects(list, kind, reevaluate, priority);
    AddSideCursorRects(list, kind, reevaluate, priority);
}

void CQZ_GripFrame::AddSideCursorRects(CQZ_VCursorRectList& list, int32_t kind, bool reevaluate,
                                       int32_t priority) const
{
    AddBand(list, kQZ_EdgeLeft, kind, reevaluate, priority);
    AddBand(list, kQZ_EdgeRight, kind, reevaluate, priority);
}

void CQZ_GripFrame::AddTopBottomCursorRects(CQZ_VCursorRectList& list, int32_t kind, bool reevaluate,
                                            int32_t priority) const
{
    AddBand(list, kQZ_EdgeTop, kind, reevaluate, priority);
    AddBand(list, kQZ_EdgeBottom, kind, reevaluate, priority);
}
