// The drawing context's portable part: rectangle outlines made of lines.
#include "QZ_VFrameContext_S_Drawing.h"

#include "QZ_Rect.h"

CQZ_VFrameContext_S_Drawing::CQZ_VFrameContext_S_Drawing(CQZ_DocumentContext* documentContext, HDC__* dc)
    : CQZ_VFrameContext(documentContext, false)
{
    UseDC(dc);
}

void CQZ_VFrameContext_S_Drawing::DrawRectOutline(const CQZ_Rect& rect, const CQZ_Color& color, int32_t lineStyle,
                                                  int32_t lineWidth)
{
    float left = rect.GetX();
    float top = rect.GetY();
    float right = rect.GetRight();
    float bottom = rect.GetBottom();
    DrawLine(left, top, right, top, color, lineStyle, lineWidth);
    DrawLine(right, top, right, bottom, color, lineStyle, lineWidth);
    DrawLine(right, bottom, left, bottom, color, lineStyle, lineWidth);
    DrawLine(left, bottom, left, top, color, lineStyle, lineWidth);
}
