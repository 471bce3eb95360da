// CQZ_TestSliceClock: while it lives, the layout's slice clock moves a fixed step each time it is read.
#pragma once

#include <cstdint>

#include "QZ_VLayout.h"

// The layout reads the clock once when a slice starts and once after each page, so a step of
// 3 ms ends an 8 ms slice after its third page, however fast the machine.
class CQZ_TestSliceClock
{
public:
    CQZ_TestSliceClock() : mPrevious(CQZ_VLayout::SetSliceClock(Step)) {}
    ~CQZ_TestSliceClock() { CQZ_VLayout::SetSliceClock(mPrevious); }
    CQZ_TestSliceClock(const CQZ_TestSliceClock&) = delete;
    CQZ_TestSliceClock& operator=(const CQZ_TestSliceClock&) = delete;

private:
    static uint64_t Step()
    {
        static uint64_t time = 0;
        return time += 3;
    }

    CQZ_VLayout::SliceClock mPrevious;
};
