// The process's memory counters, as the benches print them beside their times.
#pragma once

#include "QP_Windows.h"

#include <psapi.h>

// Zeros when the system cannot say.
inline PROCESS_MEMORY_COUNTERS QZ_BenchMemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return PROCESS_MEMORY_COUNTERS{};
    return counters;
}

inline double QZ_BenchMB(SIZE_T bytes)
{
    return static_cast<double>(bytes) / 1048576.0;
}
