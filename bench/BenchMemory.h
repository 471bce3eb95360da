// The process's memory counters, as the benches print them beside their times.
#pragma once

#include "QP_Windows.h"

#include <psapi.h>

#include <algorithm>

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

// The resident bytes of the process's address space by kind of region: program and library images,
// mapped files, and private memory (heaps, stacks). Memory the system's own side holds outside the
// process's regions (under Wine: the Unix libraries' heaps) is in none of them.
struct SQZ_BenchResident
{
    double image = 0;
    double mapped = 0;
    double privateBytes = 0;
};

inline SQZ_BenchResident QZ_BenchResidentByKind()
{
    SQZ_BenchResident resident;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const SIZE_T page = system.dwPageSize;
    constexpr SIZE_T kPagesAtOnce = 4096;
    static PSAPI_WORKING_SET_EX_INFORMATION pages[kPagesAtOnce];
    char* address = static_cast<char*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (address < system.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        char* const end = static_cast<char*>(region.BaseAddress) + region.RegionSize;
        if (region.State == MEM_COMMIT) {
            double& kind = region.Type == MEM_IMAGE ? resident.image
                           : region.Type == MEM_MAPPED ? resident.mapped
                                                       : resident.privateBytes;
            for (char* at = static_cast<char*>(region.BaseAddress); at < end;) {
                const SIZE_T count = std::min<SIZE_T>(kPagesAtOnce, static_cast<SIZE_T>(end - at) / page);
                for (SIZE_T i = 0; i < count; ++i)
                    pages[i].VirtualAddress = at + i * page;
                if (QueryWorkingSetEx(GetCurrentProcess(), pages, static_cast<DWORD>(count * sizeof pages[0])))
                    for (SIZE_T i = 0; i < count; ++i)
                        kind += pages[i].VirtualAttributes.Valid ? static_cast<double>(page) : 0;
                at += count * page;
            }
        }
        address = end;
    }
    return resident;
}
