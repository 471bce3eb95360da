// The cursor rectangles of a rectangle's grip squares, which only views ask for.
#include "QZ_Rect.h"
#include "QZ_VCursorRectList.h"

void CQZ_Rect::AddGripCursorRects(CQZ_VCursorRectList& list, const CQZ_Rect& clip, bool reevaluate,
                                  int32_t priority) const
{
    for (int32_t index = 0; index < kGripCount; ++index) {
        int32_t cursor = 0;
        CQZ_Rect square = GetClippedGripSquare(index, clip, cursor);
        list.Add(square, cursor, reevaluate, priority);
    }
}
