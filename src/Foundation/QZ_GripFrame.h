// CQZ_GripFrame: the four edge bands around a positioned object, dragged to move it.
#pragma once

#include <cstdint>

#include "QZ_Rect.h"

class CQZ_VCursorRectList;

// Edge-band numbers; 0 means none.
enum : int32_t {
    kQZ_EdgeNone = 0,
    kQZ_EdgeRight = 1,
    kQZ_EdgeLeft = 2,
    kQZ_EdgeTop = 3,
    kQZ_EdgeBottom = 4
};

// The object's rectangle and the width of the bands, centred on its edges.
class CQZ_GripFrame
{
public:
    explicit CQZ_GripFrame(const CQZ_Rect& rect) : mRect(rect) {}

    const CQZ_Rect& GetRect() const { return mRect; }
    float GetBandWidth() const { return mBandWidth; }
    void SetBandWidth(float width) { mBandWidth = width; }

    // An unknown band number gives the empty rectangle.
    void GetEdgeBand(int32_t band, CQZ_Rect& result, float bandWidth) const;
    int32_t HitTestEdge(const CQZ_Point& point) const;

    void AddEdgeCursorRects(CQZ_VCursorRectList& list, int32_t kind, bool reevaluate, int32_t priority) const;
    void AddSideCursorRects(CQZ_VCursorRectList& list, int32_t kind, bool reevaluate, int32_t priority) const;
    void AddTopBottomCursorRects(CQZ_VCursorRectList& list, int32_t kind, bool reevaluate, int32_t priority) const;

private:
    void AddBand(CQZ_VCursorRectList& list, int32_t band, int32_t kind, bool reevaluate, int32_t priority) const;

    CQZ_Rect mRect;
    float mBandWidth = 10.0f;
};
