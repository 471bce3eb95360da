// The shape classes' copies and their factory; painting lives beside the drawing context.
#include "QZ_ImageMapShape.h"

// Deep-copies polygons and makes empty shapes by kind number. Each polygon holds point objects of
// its own, so the copy rebuilds them through AddPoint instead of sharing pointers.
CQZ_ImageMapShape_S_Polygon::CQZ_ImageMapShape_S_Polygon(const CQZ_ImageMapShape_S_Polygon& other)
    : CQZ_ImageMapShape(other), mPoints(true)
{
    other.mPoints.ForEach([this](CQZ_CSSLengthPoint* point) { AddPoint(point->mX, point->mY); });
}

void CQZ_ImageMapShape_S_Polygon::AddPoint(const CQZ_CSSLength& x, const CQZ_CSSLength& y)
{
    CQZ_CSSLengthPoint* point = new CQZ_CSSLengthPoint;
    point->mX = x;
    point->mY = y;
    mPoints.Add(point);
}

CQZ_ImageMapShape* QZ_CreateImageMapShape(int32_t kind)
{
    switch (kind) {
    case CQZ_ImageMapShape::kRect:
        return new CQZ_ImageMapShape_S_Rect;
    case CQZ_ImageMapShape::kCircle:
        return new CQZ_ImageMapShape_S_Circle;
    case CQZ_ImageMapShape::kPolygon:
        return new CQZ_ImageMapShape_S_Polygon;
    case CQZ_ImageMapShape::kDefault:
        return new CQZ_ImageMapShape_S_Default;
    // Kind 0, the unused 4 and unknown numbers end here, so callers must be ready for null.
    default:
        return nullptr;
    }
}
