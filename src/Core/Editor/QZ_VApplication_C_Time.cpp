// The application core's time of day: milliseconds of the day in UTC.
#include "QZ_Clock.h"
#include "QZ_VApplication.h"

uint32_t CQZ_VApplication::GetTime()
{
    return QZ_GetSystemMilliseconds();
}
