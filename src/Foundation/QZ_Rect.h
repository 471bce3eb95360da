// CQZ_Rect: a rectangle in floating-point document units, its pixel rounding and its grip squares.
#pragma once

#include <cstdint>

#include "QZ_Point.h"

struct tagRECT;
class CQZ_VCursorRectList;
class CQZ_VHighlight;

// Grip-handle codes of the eight squares around a selected object.
enum : int32_t {
    kQZ_GripRightMiddle = 0,
    kQZ_GripLeftMiddle = 1,
    kQZ_GripTopMiddle = 2,
    kQZ_GripBottomMiddle = 3,
    kQZ_GripBottomRight = 4,
    kQZ_GripBottomLeft = 5,
    kQZ_GripTopRight = 6,
    kQZ_GripTopLeft = 7,
    kQZ_GripNone = 8
};

// x, y, width and height. Empty when the width or the height is 0; negative sizes are not empty.
class CQZ_Rect
{
public:
    CQZ_Rect() = default;
    CQZ_Rect(float x, float y, float width, float height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    static CQZ_Rect ConstructCopy(const CQZ_Rect& other) { return other; }
    static CQZ_Rect ConstructFromSize(const CQZ_Point& size) { return CQZ_Rect(0, 0, size.GetX(), size.GetY()); }

    float GetX() const { return mX; }
    float GetY() const { return mY; }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    float GetRight() const { return mX + mWidth; }
    float GetBottom() const { return mY + mHeight; }

    void SetSize(const CQZ_Point& size);
    void CopySize(const CQZ_Rect& other);
    void SetEmpty() { *this = CQZ_Rect(); }
    bool IsEmpty() const { return mWidth == 0 || mHeight == 0; }
    bool Equals(const CQZ_Rect& other) const;
    bool IsIntegral() const;

    void Inset(float d);
    void Extend(const CQZ_Rect& other);
    void Union(const CQZ_Rect& other);
    bool Intersects(const CQZ_Rect& other) const;
    void IntersectWith(const CQZ_Rect& other);
    void CutHorizontally(const CQZ_Rect& other);
    bool ContainsPoint(const CQZ_Point& point) const;
    bool ContainsRect(const CQZ_Rect& other) const;

    void RoundOut() { RoundOutTo(*this); }
    void RoundOutTo(CQZ_Rect& target) const;
    void ToRECT(tagRECT& rect) const;

    // Grip squares: 4 by 4, just outside the corners and the edge midpoints.
    static constexpr int32_t kGripCount = 8;
    // The grip square `index` (0..7, in the order squares are added and hit-tested) clipped to `clip`
    // (size 0 when clipped away), with the cursor kind of its zone.
    CQZ_Rect GetClippedGripSquare(int32_t index, const CQZ_Rect& clip, int32_t& cursor) const;
    void AddGripCursorRects(CQZ_VCursorRectList& list, const CQZ_Rect& clip, bool reevaluate, int32_t priority) const;
    int32_t HitTestGripHandle(const CQZ_Point& point) const;
    void ResizeByGripHandle(const CQZ_Point& point, CQZ_Rect& result, bool keepAspect, int32_t handle) const;

private:
    float mX = 0.0f;
    float mY = 0.0f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};

// Adds the eight grip squares of `rect`, each clipped to `clip` (a square clipped away is added with size 0).
void QZ_AddGripHandles(const CQZ_Rect& rect, CQZ_VHighlight& highlight, const CQZ_Rect& clip);
