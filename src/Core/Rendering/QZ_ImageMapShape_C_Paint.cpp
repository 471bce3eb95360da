// Painting of the image-map shapes: their outlines in red through the drawing context.
#include "QZ_ImageMapShape.h"

#include "QZ_Color.h"
#include "QZ_NamedColors.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_VFrameContext_S_Drawing.h"

// Draws each shape's outline by resolving its lengths against a reference point, whose X serves as
// the width and Y as the height, and passing the results to the drawing context in one shared red.
const CQZ_Color& CQZ_ImageMapShape::GetOutlineColor()
{
    // Looked up on the first call only; pure red stands in if the name is not found.
    static const CQZ_Color red = [] {
        const CQZ_Color* named = QZ_LookupNamedColor(L"red");
        return named ? *named : CQZ_Color::ConstructRaw(1.0f, 0.0f, 0.0f);
    }();
    return red;
}

void CQZ_ImageMapShape::Paint(const CQZ_Point&, CQZ_VFrameContext_S_Drawing&) const
{
}

void CQZ_ImageMapShape_S_Rect::Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const
{
    float width = reference.GetX();
    float height = reference.GetY();
    CQZ_Rect rect(mX.ToPoints(width), mY.ToPoints(height), mWidth.ToPoints(width), mHeight.ToPoints(height));
    context.DrawRectOutline(rect, &GetOutlineColor(), 0, 0);
}

void CQZ_ImageMapShape_S_Circle::Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const
{
    float x = 0.0f;
    float y = 0.0f;
    mCenter.ToPoints(reference.GetX(), reference.GetY(), x, y);
    // The radius resolves against the width alone, so the outline stays a circle whatever the
    // height.
    context.DrawArc(x, y, mRadius.ToPoints(reference.GetX()), 0.0f, 360.0f, &GetOutlineColor(), 0, 0);
}

void CQZ_ImageMapShape_S_Polygon::Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const
{
    int32_t count = GetPointCount();
    for (int32_t i = 0; i < count; ++i) {
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        GetPoint(i).ToPoints(reference.GetX(), reference.GetY(), x1, y1);
        // The modulo closes the outline: three points give edges 0-1, 1-2 and 2-0. With no points
        // the loop never runs, so nothing divides by zero.
        GetPoint((i + 1) % count).ToPoints(reference.GetX(), reference.GetY(), x2, y2);
        context.DrawLine(x1, y1, x2, y2, &GetOutlineColor(), 0, 0);
    }
}
