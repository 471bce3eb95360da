// The grip squares of a rectangle added to a highlight, which only the drawing of selections needs.
#include "QZ_Rect.h"
#include "QZ_VHighlight.h"

void QZ_AddGripHandles(const CQZ_Rect& rect, CQZ_VHighlight& highlight, const CQZ_Rect& clip)
{
    int32_t cursor = 0;
    for (int32_t index = 0; index < CQZ_Rect::kGripCount; ++index)
        highlight.AddRect(rect.GetClippedGripSquare(index, clip, cursor));
}
