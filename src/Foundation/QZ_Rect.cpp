// CQZ_Rect and CQZ_Point: combining, testing and rounding rectangles, and the grip squares.
#include "QZ_Rect.h"

#include <cmath>

namespace {

const float kGripSize = 4.0f;

// Cursor kinds of the grip zones: four-way arrows, west-east arrows, north-south arrows.
const int32_t kCursorMoveAll = 5;
const int32_t kCursorSizeHorizontal = 3;
const int32_t kCursorSizeVertical = 4;

// Column and row are places that GripStart turns into coordinates, one axis at a time.
struct GripSquare
{
    int32_t handle;
    int32_t cursor;
    int column; // 0 left, 1 middle, 2 right
    int row;    // 0 top, 1 middle, 2 bottom
};

// The order in which the squares are added and hit-tested.
const GripSquare kGripSquares[CQZ_Rect::kGripCount] = {
    {kQZ_GripTopLeft, kCursorMoveAll, 0, 0},
    {kQZ_GripLeftMiddle, kCursorSizeHorizontal, 0, 1},
    {kQZ_GripBottomLeft, kCursorMoveAll, 0, 2},
    {kQZ_GripTopRight, kCursorMoveAll, 2, 0},
    {kQZ_GripRightMiddle, kCursorSizeHorizontal, 2, 1},
    {kQZ_GripBottomRight, kCursorMoveAll, 2, 2},
    {kQZ_GripTopMiddle, kCursorSizeVertical, 1, 0},
    {kQZ_GripBottomMiddle, kCursorSizeVertical, 1, 2},
};

// Start of a grip square along one axis, for a rectangle with edges low and high. Place 0 ends at
// low, place 2 begins at high and place 1 is centred: edges 10 and 30 give the starts 6, 30 and
// 18.
float GripStart(float low, float high, int place)
{
    if (place == 0)
        return low - kGripSize;
    if (place == 1)
        return (low + high - kGripSize) / 2;
    return high;
}

CQZ_Rect GripSquareRect(const CQZ_Rect& rect, const GripSquare& square)
{
    return CQZ_Rect(GripStart(rect.GetX(), rect.GetRight(), square.column),
                    GripStart(rect.GetY(), rect.GetBottom(), square.row), kGripSize, kGripSize);
}

CQZ_Rect ClippedGripSquare(const CQZ_Rect& rect, const GripSquare& square, const CQZ_Rect& clip)
{
    CQZ_Rect result = GripSquareRect(rect, square);
    // A square wholly outside the clip keeps a position but gets a width or height of 0, because
    // IntersectWith clamps negative sizes.
    result.IntersectWith(clip);
    return result;
}

float AtLeast(float value, float bound)
{
    return value > bound ? value : bound;
}

float AtMost(float value, float bound)
{
    return value < bound ? value : bound;
}

} // namespace

CQZ_Point CQZ_Point::ConstructFromRectSize(const CQZ_Rect& rect)
{
    return CQZ_Point(rect.GetWidth(), rect.GetHeight());
}

bool CQZ_Point::EqualsRectSize(const CQZ_Rect& rect) const
{
    return mX == rect.GetWidth() && mY == rect.GetHeight();
}

void CQZ_Point::SetFromRectSize(const CQZ_Rect& rect)
{
    mX = rect.GetWidth();
    mY = rect.GetHeight();
}

void CQZ_Rect::SetSize(const CQZ_Point& size)
{
    mWidth = size.GetX();
    mHeight = size.GetY();
}

void CQZ_Rect::CopySize(const CQZ_Rect& other)
{
    mWidth = other.mWidth;
    mHeight = other.mHeight;
}

// Compares exactly, without a tolerance, so results of different roundings can differ here.
bool CQZ_Rect::Equals(const CQZ_Rect& other) const
{
    return mX == other.mX && mY == other.mY && mWidth == other.mWidth && mHeight == other.mHeight;
}

bool CQZ_Rect::IsIntegral() const
{
    return mX == std::trunc(mX) && mY == std::trunc(mY) && mWidth == std::trunc(mWidth) &&
           mHeight == std::trunc(mHeight);
}

// A negative d grows the rectangle. The size is not clamped: a width of 4 inset by 3 becomes -2,
// which IsEmpty does not count as empty.
void CQZ_Rect::Inset(float d)
{
    mX += d;
    mY += d;
    mWidth -= 2 * d;
    mHeight -= 2 * d;
}

// Grows to cover the other rectangle without testing for emptiness, so even one of size 0 pulls
// the edges to its position; Union filters those out first.
void CQZ_Rect::Extend(const CQZ_Rect& other)
{
    // Width grows by as much as x moves left, so the right edge stays put for the test that
    // follows. For 10..20 extended by 5..35, x becomes 5 and the width 15, then 30.
    if (other.mX < mX) {
        mWidth += mX - other.mX;
        mX = other.mX;
    }
    if (other.GetRight() > GetRight())
        mWidth = other.GetRight() - mX;
    if (other.mY < mY) {
        mHeight += mY - other.mY;
        mY = other.mY;
    }
    if (other.GetBottom() > GetBottom())
        mHeight = other.GetBottom() - mY;
}

// An empty rectangle adds nothing, wherever it lies; if both are empty, this one becomes a copy of
// the other.
void CQZ_Rect::Union(const CQZ_Rect& other)
{
    if (IsEmpty())
        *this = other;
    else if (!other.IsEmpty())
        Extend(other);
}

// The comparisons are strict, so rectangles that merely share an edge do not intersect.
bool CQZ_Rect::Intersects(const CQZ_Rect& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return false;
    return other.mX < GetRight() && other.GetRight() > mX && other.mY < GetBottom() && other.GetBottom() > mY;
}

void CQZ_Rect::IntersectWith(const CQZ_Rect& other)
{
    // The four edges are worked out before a member changes, since GetRight and GetBottom depend
    // on the position.
    float left = mX > other.mX ? mX : other.mX;
    float top = mY > other.mY ? mY : other.mY;
    float right = AtMost(GetRight(), other.GetRight());
    float bottom = AtMost(GetBottom(), other.GetBottom());
    mX = left;
    mY = top;
    // Disjoint spans give a negative difference: 0..10 with 20..30 has left 20 and right 10, so
    // the width becomes 0 and x stays at 20.
    mWidth = AtLeast(right - left, 0);
    mHeight = AtLeast(bottom - top, 0);
}

// Removes the other's horizontal span from this one; the vertical position matters only for
// whether they intersect at all.
void CQZ_Rect::CutHorizontally(const CQZ_Rect& other)
{
    if (!Intersects(other))
        return;
    float right = GetRight();
    float otherRight = other.GetRight();
    // The part left of the cut has priority, even if something also sticks out on the right: 0..10
    // cut by 4..6 leaves 0..4.
    if (other.mX > mX) {
        mWidth = other.mX - mX;
    } else if (right > otherRight) {
        // The right edge was saved earlier because moving x would shift GetRight: 0..10 cut by
        // -2..3 leaves 3..10.
        mX = otherRight;
        mWidth = right - otherRight;
    } else {
        // Covered: the empty remainder sits at the nearer edge of the cover.
        mWidth = 0;
        if (std::trunc(std::fabs(other.mX - mX)) <= std::trunc(std::fabs(otherRight - right)))
            mX = otherRight;
    }
}

// All four edges are inclusive, so a point on the border shared by two neighbours lies in both.
bool CQZ_Rect::ContainsPoint(const CQZ_Point& point) const
{
    if (IsEmpty())
        return false;
    return mX <= point.GetX() && point.GetX() <= GetRight() && mY <= point.GetY() && point.GetY() <= GetBottom();
}

// Equal rectangles contain each other, and emptiness is not tested.
bool CQZ_Rect::ContainsRect(const CQZ_Rect& other) const
{
    return other.mX >= mX && other.mY >= mY && other.GetRight() <= GetRight() && other.GetBottom() <= GetBottom();
}

void CQZ_Rect::RoundOutTo(CQZ_Rect& target) const
{
    // The target may be this very rectangle, as in RoundOut, so it is written only after the edges
    // are known. Edges are rounded, not sizes: x 1.5 with width 2 spans 1.5..3.5 and becomes 1..4,
    // width 3.
    float left = std::floor(mX);
    float top = std::floor(mY);
    float right = std::ceil(GetRight());
    float bottom = std::ceil(GetBottom());
    target = CQZ_Rect(left, top, right - left, bottom - top);
}

CQZ_Rect CQZ_Rect::GetClippedGripSquare(int32_t index, const CQZ_Rect& clip, int32_t& cursor) const
{
    // The index is not checked and must be 0..7. The cursor is set even when the square is clipped
    // away.
    cursor = kGripSquares[index].cursor;
    return ClippedGripSquare(*this, kGripSquares[index], clip);
}

int32_t CQZ_Rect::HitTestGripHandle(const CQZ_Point& point) const
{
    // The pointer counts as a 1 by 1 square starting at the point, so a grip at 6..10 is hit from
    // 5.5 but not from 10.
    CQZ_Rect probe(point.GetX(), point.GetY(), 1, 1);
    // Table order settles overlaps: when the rectangle is less than 4 high, the left middle square
    // overlaps the corners and the top left corner wins.
    for (const GripSquare& square : kGripSquares)
        if (GripSquareRect(*this, square).Intersects(probe))
            return square.handle;
    return kQZ_GripNone;
}

// Moves the edges belonging to the handle to the pointer and leaves the opposite ones in place.
// The dragged edge stops 1 unit short of the opposite edge, so the rectangle cannot flip over. The
// aspect flag affects only the corner handles.
void CQZ_Rect::ResizeByGripHandle(const CQZ_Point& point, CQZ_Rect& result, bool keepAspect, int32_t handle) const
{
    float left = mX;
    float top = mY;
    float right = GetRight();
    float bottom = GetBottom();
    // Without a height there is no ratio to keep: the pointer's x decides, as without the flag.
    bool aspect = keepAspect && mHeight != 0;
    float ratio = aspect ? mWidth / mHeight : 0;
    float px = point.GetX();
    float py = point.GetY();
    switch (handle) {
    case kQZ_GripRightMiddle:
        right = AtLeast(px, mX + 1);
        break;
    case kQZ_GripLeftMiddle:
        left = AtMost(px, GetRight() - 1);
        break;
    case kQZ_GripTopMiddle:
        top = AtMost(py, GetBottom() - 1);
        break;
    case kQZ_GripBottomMiddle:
        bottom = AtLeast(py, mY + 1);
        break;
    case kQZ_GripBottomRight:
        // With the ratio kept, only the pointer's y counts and the width follows it: a 20 by 10
        // rectangle at 0,0 dragged to y 15 gets right 20 + 2 * 5 = 30.
        right = AtLeast(aspect ? GetRight() + ratio * (py - GetBottom()) : px, mX + 1);
        bottom = AtLeast(py, mY + 1);
        break;
    case kQZ_GripBottomLeft:
        // The sign is reversed because the left edge must move left as the bottom moves down.
        left = AtMost(aspect ? mX - ratio * (py - GetBottom()) : px, GetRight() - 1);
        bottom = AtLeast(py, mY + 1);
        break;
    case kQZ_GripTopRight:
        top = AtMost(py, GetBottom() - 1);
        right = AtLeast(aspect ? GetRight() - ratio * (py - mY) : px, mX + 1);
        break;
    case kQZ_GripTopLeft:
        top = AtMost(py, GetBottom() - 1);
        left = AtMost(aspect ? mX + ratio * (py - mY) : px, GetRight() - 1);
        break;
    // Other codes, kQZ_GripNone among them, leave the edges where they were.
    default:
        break;
    }
    result = CQZ_Rect(left, top, right - left, bottom - top);
}
