// The process's memory counters, as the benches print them beside their times.
#pragma once

#include "QP_Windows.h"

#include <malloc.h>
#include <psapi.h>

#include <algorithm>
#include <set>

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

// The resident bytes of the process's address space by kind of region: program and library images
// (of which the program's own), mapped files, and private memory (of which what lies outside the C
// library's heap: the system's heap, stacks, pictures). Memory the system's own side holds outside the
// process's regions (under Wine: its Unix libraries, the font files they read and their heap) is in
// none of them.
struct SQZ_BenchResident
{
    double image = 0;
    double programImage = 0;
    double mapped = 0;
    double privateBytes = 0;
    double privateOutsideHeap = 0;
};

// The allocation bases of the C library heap's regions: its segments, and a large block's region of its own.
// A walk step looks a region up only when its block lies outside the last region found.
inline std::set<const void*> QZ_BenchHeapRegions()
{
    std::set<const void*> bases;
    HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    PROCESS_HEAP_ENTRY entry = {};
    const char* low = nullptr;
    const char* high = nullptr;
    while (HeapWalk(heap, &entry)) {
        const char* const at = static_cast<const char*>(entry.lpData);
        MEMORY_BASIC_INFORMATION region;
        if ((at >= low && at < high) || VirtualQuery(at, &region, sizeof region) != sizeof region)
            continue;
        bases.insert(region.AllocationBase);
        low = static_cast<const char*>(region.BaseAddress);
        high = low + region.RegionSize;
    }
    return bases;
}

inline double QZ_BenchResidentBytes(char* begin, char* end, SIZE_T page)
{
    constexpr SIZE_T kPagesAtOnce = 4096;
    static PSAPI_WORKING_SET_EX_INFORMATION pages[kPagesAtOnce];
    double bytes = 0;
    for (char* at = begin; at < end;) {
        const SIZE_T count = std::min<SIZE_T>(kPagesAtOnce, static_cast<SIZE_T>(end - at) / page);
        for (SIZE_T i = 0; i < count; ++i)
            pages[i].VirtualAddress = at + i * page;
        if (QueryWorkingSetEx(GetCurrentProcess(), pages, static_cast<DWORD>(count * sizeof pages[0])))
            for (SIZE_T i = 0; i < count; ++i)
                bytes += pages[i].VirtualAttributes.Valid ? static_cast<double>(page) : 0;
        at += count * page;
    }
    return bytes;
}

inline SQZ_BenchResident QZ_BenchResidentByKind()
{
    SQZ_BenchResident resident;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const void* const program = GetModuleHandleW(nullptr);
    const std::set<const void*> heap = QZ_BenchHeapRegions();
    char* address = static_cast<char*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (address < system.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        char* const end = static_cast<char*>(region.BaseAddress) + region.RegionSize;
        if (region.State == MEM_COMMIT) {
            const double bytes = QZ_BenchResidentBytes(static_cast<char*>(region.BaseAddress), end, system.dwPageSize);
            if (region.Type == MEM_IMAGE) {
                resident.image += bytes;
                resident.programImage += region.AllocationBase == program ? bytes : 0;
            } else if (region.Type == MEM_MAPPED) {
                resident.mapped += bytes;
            } else {
                resident.privateBytes += bytes;
                resident.privateOutsideHeap += heap.count(region.AllocationBase) ? 0 : bytes;
            }
        }
        address = end;
    }
    return resident;
}
