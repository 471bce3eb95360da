// The application core's clock: milliseconds of the day in UTC, and deadlines on it across midnight.
#include "QP_Windows.h"
#include "QZ_VApplication.h"

namespace {
constexpr uint32_t kDay = 86400000u;
}

uint32_t CQZ_VApplication::GetTime()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return now.wMilliseconds + 1000u * now.wSecond + 60000u * now.wMinute + 3600000u * now.wHour;
}

uint32_t CQZ_VApplication::GetTimeAfter(uint32_t milliseconds, uint32_t now)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(now) + milliseconds) % kDay);
}

bool CQZ_VApplication::IsTimeReached(uint32_t moment, uint32_t now)
{
    return (now % kDay + kDay - moment % kDay) % kDay < kDay / 2;
}
