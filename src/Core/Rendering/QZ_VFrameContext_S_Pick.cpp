// CQZ_VFrameContext_S_Pick: point tests, cursor zones and the nearest candidate of a hit test.
#include "QZ_VFrameContext_S_Pick.h"

#include <cmath>

#include "QZ_VCursorRectList.h"

CQZ_VFrameContext_S_Pick::CQZ_VFrameContext_S_Pick(CQZ_DocumentContext* documentContext)
    : CQZ_VFrameContext(documentContext, true)
{
}

CQZ_VFrameContext_S_Pick::~CQZ_VFrameContext_S_Pick() = default;

void CQZ_VFrameContext_S_Pick::SetPassFlag(PassFlag flag, bool on)
{
    mPassFlags = static_cast<uint8_t>(on ? (mPassFlags | flag) : (mPassFlags & ~flag));
}

void CQZ_VFrameContext_S_Pick::SetResultFlag(ResultFlag flag, bool on)
{
    mResultFlags = static_cast<uint8_t>(on ? (mResultFlags | flag) : (mResultFlags & ~flag));
}

bool CQZ_VFrameContext_S_Pick::ContainsRect(const CQZ_Rect& rect) const
{
    // Adds the current origin here, so callers pass frame coordinates and must not add it
    // themselves.
    const CQZ_Rect moved(rect.GetX() + GetOrigin().GetX(), rect.GetY() + GetOrigin().GetY(), rect.GetWidth(),
                         rect.GetHeight());
    return moved.ContainsPoint(mPickPoint);
}

bool CQZ_VFrameContext_S_Pick::ContainsRectHalf(const CQZ_Rect& rect, int32_t orientation) const
{
    return orientation == 4 ? ContainsBottomHalf(rect) : ContainsRightHalf(rect);
}

bool CQZ_VFrameContext_S_Pick::ContainsBottomHalf(const CQZ_Rect& rect) const
{
    const float half = rect.GetHeight() / 2;
    // With y 10 and height 20 the tested part runs from 20 to 30, before ContainsRect adds the
    // origin.
    return ContainsRect(CQZ_Rect(rect.GetX(), rect.GetY() + half, rect.GetWidth(), half));
}

bool CQZ_VFrameContext_S_Pick::ContainsRightHalf(const CQZ_Rect& rect) const
{
    const float half = rect.GetWidth() / 2;
    return ContainsRect(CQZ_Rect(rect.GetX() + half, rect.GetY(), half, rect.GetHeight()));
}

void CQZ_VFrameContext_S_Pick::AddCursorZone(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority)
{
    if (!mCursorZones)
        return;
    // The origin of this moment goes into the stored rectangle, so the call must come while the
    // origin is still the one rect is relative to.
    mCursorZones->Add(CQZ_Rect(rect.GetX() + GetOrigin().GetX(), rect.GetY() + GetOrigin().GetY(), rect.GetWidth(),
                               rect.GetHeight()),
                      kind, reevaluate, priority);
}

bool CQZ_VFrameContext_S_Pick::TakeIfNearer(float x, float y)
{
    // Truncation drops the fraction, so an offset under one unit counts as 0.
    const double dx = std::fabs(std::trunc(static_cast<double>(mPickPoint.GetX()) - (GetOrigin().GetX() + x)));
    const double dy = std::fabs(std::trunc(static_cast<double>(mPickPoint.GetY()) - (GetOrigin().GetY() + y)));
    // With dx 80 and dy 0 the distance is 80; with dx 0 and dy 6 it is the root of 7776, about 88,
    // and loses.
    const double distance = std::sqrt(dx * dx + std::pow(dy, 5));
    // On a tie the earlier candidate stays, and a NaN distance is refused. As the best starts at
    // 1000000, a candidate 252 or more units above or below is never taken.
    if (!(distance < mBestDistance))
        return false;
    mBestDistance = distance;
    return true;
}
