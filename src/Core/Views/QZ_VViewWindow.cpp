// SQZ_VViewMapping: the arithmetic between document points and a view window's pixels.
#include "QZ_VViewWindow.h"

#include <cmath>

// Converts between document points and window pixels, one axis at a time. The two point methods
// hold the formula and its inverse, and the rectangle methods pass two opposite corners through
// them. Scales and factor must not be zero, because the way back divides by them.
int32_t SQZ_VViewMapping::GetViewportExtent(float scale)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(scale) * 100.0 + 0.5));
}

void SQZ_VViewMapping::DocToWindow(CQZ_Point& point) const
{
    point.SetX(mScaleX * (mFactor * point.GetX()) - mScrollX);
    point.SetY(mScaleY * (mFactor * point.GetY()) - mScrollY);
}

void SQZ_VViewMapping::WindowToDoc(CQZ_Point& point) const
{
    // Undoes DocToWindow in reverse order: with scroll 10, scale 2 and factor 1.5, point 20
    // becomes pixel 50, and (50 + 10) / 2 / 1.5 is 20 again.
    point.SetX((point.GetX() + mScrollX) / mScaleX / mFactor);
    point.SetY((point.GetY() + mScrollY) / mScaleY / mFactor);
}

void SQZ_VViewMapping::DocToWindowRect(const CQZ_Rect& rect, int32_t& left, int32_t& top, int32_t& right,
                                       int32_t& bottom) const
{
    CQZ_Point from(rect.GetX(), rect.GetY());
    CQZ_Point to(rect.GetRight(), rect.GetBottom());
    DocToWindow(from);
    DocToWindow(to);
    // Floor, not a bare cast, which would take -0.5 to 0 instead of -1.
    left = static_cast<int32_t>(std::floor(from.GetX()));
    top = static_cast<int32_t>(std::floor(from.GetY()));
    right = static_cast<int32_t>(std::ceil(to.GetX()));
    bottom = static_cast<int32_t>(std::ceil(to.GetY()));
}

CQZ_Rect SQZ_VViewMapping::WindowToDocRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    CQZ_Point from(static_cast<float>(left), static_cast<float>(top));
    CQZ_Point to(static_cast<float>(right), static_cast<float>(bottom));
    WindowToDoc(from);
    WindowToDoc(to);
    return CQZ_Rect(from.GetX(), from.GetY(), to.GetX() - from.GetX(), to.GetY() - from.GetY());
}
