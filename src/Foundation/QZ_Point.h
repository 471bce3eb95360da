// CQZ_Point: a point or a size in floating-point document units.
#pragma once

class CQZ_Rect;

// x and y; as a size, x is the width and y the height.
class CQZ_Point
{
public:
    CQZ_Point() = default;
    CQZ_Point(float x, float y) : mX(x), mY(y) {}

    static CQZ_Point ConstructFromRectSize(const CQZ_Rect& rect);

    float GetX() const { return mX; }
    float GetY() const { return mY; }
    void SetX(float x) { mX = x; }
    void SetY(float y) { mY = y; }

    bool Equals(const CQZ_Point& other) const { return mX == other.mX && mY == other.mY; }
    bool EqualsRectSize(const CQZ_Rect& rect) const;
    void SetFromRectSize(const CQZ_Rect& rect);

private:
    float mX = 0.0f;
    float mY = 0.0f;
};
