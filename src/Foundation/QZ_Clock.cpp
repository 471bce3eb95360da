// The monotonic tick clock and the UTC time of day, each read from the system unless a test holds them.
#include "QZ_Clock.h"

#include <atomic>

#include "QP_Windows.h"

namespace {

constexpr uint32_t kDay = 86400000u;

std::atomic<bool> gHeld{false};
std::atomic<uint64_t> gHeldTickTime{0};
std::atomic<uint32_t> gHeldTimeOfDay{0};

// The sum stays within 32 bits for a valid time: 23:59:59.999 gives 86399999.
uint32_t MillisecondsOfDay(int32_t hour, int32_t minute, int32_t second, int32_t millisecond)
{
    return static_cast<uint32_t>(millisecond + 1000 * second + 60000 * minute + 3600000 * hour);
}

} // namespace

uint64_t QZ_GetTickTime()
{
    return gHeld.load() ? gHeldTickTime.load() : static_cast<uint64_t>(GetTickCount64());
}

uint64_t QZ_GetFineTickTime()
{
    if (gHeld.load())
        return gHeldTickTime.load();
    // Asked of the system once, at the first call with the clocks not held. A result of 0 means
    // there is no usable counter, and the coarser tick clock answers instead.
    static const uint64_t frequency = [] {
        LARGE_INTEGER counts;
        return QueryPerformanceFrequency(&counts) && counts.QuadPart > 0 ? static_cast<uint64_t>(counts.QuadPart) : 0;
    }();
    LARGE_INTEGER now;
    if (frequency == 0 || !QueryPerformanceCounter(&now))
        return static_cast<uint64_t>(GetTickCount64());
    const uint64_t counts = static_cast<uint64_t>(now.QuadPart);
    // Whole seconds and the remainder are converted apart, so that only the remainder is
    // multiplied by 1000 and a large count cannot overflow. With a frequency of 10000000, a count
    // of 25000000 gives 2000 + 500 = 2500.
    return counts / frequency * 1000 + counts % frequency * 1000 / frequency;
}

uint32_t QZ_GetSystemMilliseconds()
{
    if (gHeld.load())
        return gHeldTimeOfDay.load();
    SYSTEMTIME now;
    GetSystemTime(&now);
    return MillisecondsOfDay(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
}

void QZ_HoldClocks(uint64_t tickTime, int32_t hour, int32_t minute, int32_t second, int32_t millisecond)
{
    // Both moments are stored before the flag, so a thread that sees the clocks held also sees the
    // moments set here.
    gHeldTickTime.store(tickTime);
    gHeldTimeOfDay.store(MillisecondsOfDay(hour, minute, second, millisecond) % kDay);
    gHeld.store(true);
}

void QZ_AdvanceClocks(uint32_t milliseconds)
{
    gHeldTickTime.fetch_add(milliseconds);
    // Widened to 64 bits so that the sum cannot wrap before the modulo: 86399000 advanced by 2000
    // gives 1000, one second past midnight.
    gHeldTimeOfDay.store(static_cast<uint32_t>((uint64_t{gHeldTimeOfDay.load()} + milliseconds) % kDay));
}

void QZ_ReleaseClocks()
{
    gHeld.store(false);
}

void QZ_PauseOnClock(uint32_t milliseconds)
{
    if (gHeld.load())
        QZ_AdvanceClocks(milliseconds);
    else
        Sleep(milliseconds);
}
