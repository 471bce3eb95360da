// Date arithmetic: Julian day numbers, serial days since 31 December 1899, calendar fields and the clock.
#pragma once

#include <cstdint>

// Serial 0 (31 December 1899) is this Julian day number.
const int32_t kQZ_SerialDayZero = 2415020;

// A moment as a Julian day number and the seconds of that day (0 to 86399).
struct QZ_DateTime
{
    int32_t mDay;
    int32_t mSeconds;
};

// A moment broken down into calendar fields, in the order of the C library's tm record.
struct QZ_DateParts
{
    int32_t mSecond;     // 0-59
    int32_t mMinute;     // 0-59
    int32_t mHour;       // 0-23
    int32_t mDayOfMonth; // 1-31
    int32_t mMonth;      // 0-11
    int32_t mYear;       // year - 1900
    int32_t mWeekday;    // 1 Monday to 7 Sunday
    int32_t mDayOfYear;  // 1-366
};

bool QZ_InitDateTime(QZ_DateTime* record);
// False, the record unchanged, for a negative serial, one that is not a number or one too large for a day number.
bool QZ_DateTimeFromSerial(double serial, QZ_DateTime* record);
bool QZ_SerialFromDateTime(int32_t day, int32_t seconds, double* serial);
QZ_DateTime QZ_Now();
double QZ_NowSerial();

bool QZ_MakeDayNumber(int32_t* day, int32_t year, int32_t month, int32_t dayOfMonth);
bool QZ_MakeTimeOfDay(QZ_DateTime* record, int32_t hour, int32_t minute, int32_t second);
int32_t QZ_JulianDayNumber(int32_t year, int32_t month, int32_t dayOfMonth);
void QZ_SplitJulianDay(int32_t day, int32_t* year, int32_t* month, int32_t* dayOfMonth);

int32_t QZ_GetYear(int32_t day);
int32_t QZ_GetMonth(int32_t day);
int32_t QZ_GetDayOfMonth(int32_t day);
int32_t QZ_GetDayOfYear(int32_t day);
int32_t QZ_GetWeekday(int32_t day);
inline int32_t QZ_GetHour(int32_t seconds) { return seconds / 3600; }
inline int32_t QZ_GetMinute(int32_t seconds) { return (seconds % 3600) / 60; }
inline int32_t QZ_GetSecond(int32_t seconds) { return seconds % 60; }
inline int32_t QZ_DayDifference(int32_t a, int32_t b) { return a - b; }

bool QZ_IsLeapYear(int32_t year);
bool QZ_IsValidDate(int32_t year, int32_t month, int32_t dayOfMonth);
bool QZ_IsValidDayOfMonth(int32_t year, int32_t month, int32_t dayOfMonth);
bool QZ_IsValidTime(int32_t hour, int32_t minute, int32_t second);

// A serial that is not valid breaks down as serial 0.
bool QZ_BreakDownSerial(double serial, QZ_DateParts* parts);
