// Holds the program's clocks at chosen moments for one test and lets them go at its end.
#pragma once

#include <cstdint>

#include "QZ_Clock.h"

class CQZ_TestClocks
{
public:
    CQZ_TestClocks(uint64_t tickTime, int32_t hour, int32_t minute, int32_t second, int32_t millisecond)
    {
        QZ_HoldClocks(tickTime, hour, minute, second, millisecond);
    }
    ~CQZ_TestClocks() { QZ_ReleaseClocks(); }
    CQZ_TestClocks(const CQZ_TestClocks&) = delete;
    CQZ_TestClocks& operator=(const CQZ_TestClocks&) = delete;

    void Advance(uint32_t milliseconds) { QZ_AdvanceClocks(milliseconds); }
};
