// CQZ_VClickCounter: counting quick presses in place.
#include "QZ_VClickCounter.h"

#include <cmath>

// Turns the time and distance between presses into a running click count; each press becomes the
// reference for the next.
int32_t CQZ_VClickCounter::Count(const CQZ_Point& point, uint64_t now, uint32_t doubleClickTime)
{
    const int32_t previous = mCounter++;
    const bool late = !mHasPress || now - mLastTime >= doubleClickTime;
    const bool moved = std::fabs(point.GetX() - mLastPoint.GetX()) >= kMoveLimit ||
                       std::fabs(point.GetY() - mLastPoint.GetY()) >= kMoveLimit;
    // Quick presses give 0, 1, 2; the next finds 2 in `previous` and restarts at 0.
    if (late || moved || previous == 2)
        mCounter = 0;
    mLastPoint = point;
    mLastTime = now;
    mHasPress = true;
    return mCounter;
}

CQZ_VClickCounter& CQZ_VClickCounter::GetShared()
{
    static CQZ_VClickCounter counter;
    return counter;
}
