// CQZ_VFrameContext_S_Drawing: the frame context that draws lines, rectangle outlines and arcs on its device.
#pragma once

#include <cstdint>

#include "QZ_VFrameContext.h"

class CQZ_Color;
class CQZ_Rect;

// Coordinates are device units of the context's device. The drawing calls are virtual so that a
// context without a device (a test's recorder, for one) can stand in for the screen.
class CQZ_VFrameContext_S_Drawing : public CQZ_VFrameContext
{
public:
    explicit CQZ_VFrameContext_S_Drawing(CQZ_DocumentContext* documentContext, HDC__* dc = nullptr);

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextDrawing; }

    virtual void DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color& color, int32_t lineStyle,
                          int32_t lineWidth);
    // The four edges, each through DrawLine.
    void DrawRectOutline(const CQZ_Rect& rect, const CQZ_Color& color, int32_t lineStyle, int32_t lineWidth);
    // Angles in degrees, counter-clockwise from the positive x axis, as the angle-arc call takes them.
    virtual void DrawArc(float centerX, float centerY, float radius, float startAngle, float sweepAngle,
                         int32_t lineWidth, const CQZ_Color& color, int32_t lineStyle);
};
