// CQZ_GripFrame: placing and hit-testing the edge bands.
#include "QZ_GripFrame.h"

#include <cmath>
#include <initializer_list>

// Computes the rectangles that straddle a frame's four edges, which HitTestEdge then tests against
// a point using the stored band width.
void CQZ_GripFrame::GetEdgeBand(int32_t band, CQZ_Rect& result, float bandWidth) const
{
    float b = bandWidth;
    // Half the width, rounded to a whole number: 10 gives 5, while 5 gives 3, so that left band
    // lies 3 outside and 2 inside.
    float e = std::floor((b + 1) / 2);
    const CQZ_Rect& r = mRect;
    switch (band) {
    case kQZ_EdgeRight:
        result = CQZ_Rect(r.GetRight() - e, r.GetY() - e, b, r.GetHeight() + b);
        break;
    case kQZ_EdgeLeft:
        result = CQZ_Rect(r.GetX() - e, r.GetY() - e, b, r.GetHeight() + b);
        break;
    case kQZ_EdgeTop:
        result = CQZ_Rect(r.GetX(), r.GetY() - e, r.GetWidth(), b);
        break;
    case kQZ_EdgeBottom:
        result = CQZ_Rect(r.GetX(), r.GetBottom() - e, r.GetWidth(), b);
        break;
    default:
        result.SetEmpty();
        break;
    }
}

int32_t CQZ_GripFrame::HitTestEdge(const CQZ_Point& point) const
{
    // The side bands reach over the corners, so this order gives a shared corner to the top or
    // bottom band.
    for (int32_t band : {kQZ_EdgeTop, kQZ_EdgeBottom, kQZ_EdgeLeft, kQZ_EdgeRight}) {
        CQZ_Rect rect;
        GetEdgeBand(band, rect, mBandWidth);
        if (rect.ContainsPoint(point))
            return band;
    }
    return kQZ_EdgeNone;
}
