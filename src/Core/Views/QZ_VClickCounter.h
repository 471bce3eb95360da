// CQZ_VClickCounter: the click memory all views share, which tells single, double and triple presses apart.
#pragma once

#include <cstdint>

#include "QZ_Point.h"

// The last press's point and moment (monotonic clock) and the running count. One instance serves
// the process and is used on the user-interface thread only.
class CQZ_VClickCounter
{
public:
    // A press this far from the last one, in x or in y, starts a new count.
    static constexpr float kMoveLimit = 4.0f;

    // 0 for a single press, 1 for a double, 2 for a triple; a fourth quick press counts 0 again. A
    // press at least `doubleClickTime` milliseconds after the last one is a single press.
    int32_t Count(const CQZ_Point& point, uint64_t now, uint32_t doubleClickTime);
    void Forget() { mHasPress = false; }

    static CQZ_VClickCounter& GetShared();

private:
    CQZ_Point mLastPoint;
    uint64_t mLastTime = 0;
    int32_t mCounter = 0;
    bool mHasPress = false;
};

// The platform's double-click time in milliseconds, read at each press.
uint32_t QZ_GetDoubleClickTime();
