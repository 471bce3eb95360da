// Date arithmetic over Julian day numbers of the proleptic Gregorian calendar.
#include "QZ_DateTime.h"

#include <climits>
#include <cmath>
#include <ctime>

namespace {

const int32_t kSecondsPerDay = 86400;
const int32_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

bool QZ_InitDateTime(QZ_DateTime* record)
{
    if (!record)
        return false;
    record->mDay = kQZ_SerialDayZero;
    record->mSeconds = 0;
    return true;
}

bool QZ_DateTimeFromSerial(double serial, QZ_DateTime* record)
{
    if (!record || !(serial >= 0) || serial >= static_cast<double>(INT32_MAX - kQZ_SerialDayZero))
        return false;
    double whole = std::floor(serial);
    int32_t day = static_cast<int32_t>(whole) + kQZ_SerialDayZero;
    int32_t seconds = static_cast<int32_t>((serial - whole) * kSecondsPerDay + 0.5);
    // Within half a second of midnight the moment is the start of the next day, never 24:00:00.
    if (seconds >= kSecondsPerDay) {
        ++day;
        seconds = 0;
    }
    record->mDay = day;
    record->mSeconds = seconds;
    return true;
}

bool QZ_SerialFromDateTime(int32_t day, int32_t seconds, double* serial)
{
    if (!serial || day < kQZ_SerialDayZero || seconds < 0 || seconds >= kSecondsPerDay)
        return false;
    *serial = (day - kQZ_SerialDayZero) + static_cast<double>(seconds) / kSecondsPerDay;
    return true;
}

QZ_DateTime QZ_Now()
{
    QZ_DateTime now;
    QZ_InitDateTime(&now);
    time_t clock = time(nullptr);
    struct tm local;
    if (localtime_s(&local, &clock) != 0)
        return now;
    now.mDay = QZ_JulianDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    now.mSeconds = local.tm_hour * 3600 + local.tm_min * 60 + (local.tm_sec > 59 ? 59 : local.tm_sec);
    return now;
}

double QZ_NowSerial()
{
    QZ_DateTime now = QZ_Now();
    double serial = 0;
    QZ_SerialFromDateTime(now.mDay, now.mSeconds, &serial);
    return serial;
}

bool QZ_MakeDayNumber(int32_t* day, int32_t year, int32_t month, int32_t dayOfMonth)
{
    if (!day || !QZ_IsValidDate(year, month, dayOfMonth))
        return false;
    *day = QZ_JulianDayNumber(year, month, dayOfMonth);
    return true;
}

bool QZ_MakeTimeOfDay(QZ_DateTime* record, int32_t hour, int32_t minute, int32_t second)
{
    if (!record || !QZ_IsValidTime(hour, minute, second))
        return false;
    record->mSeconds = hour * 3600 + minute * 60 + second;
    return true;
}

int32_t QZ_JulianDayNumber(int32_t year, int32_t month, int32_t dayOfMonth)
{
    // Years begin in March, so that the leap day ends the counted year.
    int64_t y = month < 3 ? int64_t(year) - 1 : year;
    int64_t m = month < 3 ? int64_t(month) + 12 : month;
    int64_t jdn = (y / 100 * 146097) / 4 + (y % 100 * 1461) / 4 + (153 * m - 457) / 5 + dayOfMonth + 1721119;
    return static_cast<int32_t>(jdn);
}

void QZ_SplitJulianDay(int32_t day, int32_t* year, int32_t* month, int32_t* dayOfMonth)
{
    int64_t shifted = 4 * int64_t(day) - 6884477;
    int64_t centuries = shifted / 146097;
    int64_t x = shifted - 146097 * centuries;
    x -= x % 4;
    int64_t yearsInCentury = (x + 3) / 1461;
    x = ((x - 1461 * yearsInCentury + 7) / 4) * 5;
    int64_t monthFromMarch = (x - 3) / 153;
    int64_t d = ((x - 3) % 153 + 5) / 5;
    int64_t y = yearsInCentury + 100 * centuries;
    int64_t m = monthFromMarch + 3;
    if (monthFromMarch >= 10) {
        m = monthFromMarch - 9;
        ++y;
    }
    if (year)
        *year = static_cast<int32_t>(y);
    if (month)
        *month = static_cast<int32_t>(m);
    if (dayOfMonth)
        *dayOfMonth = static_cast<int32_t>(d);
}

int32_t QZ_GetYear(int32_t day)
{
    int32_t year = 0;
    QZ_SplitJulianDay(day, &year, nullptr, nullptr);
    return year;
}

int32_t QZ_GetMonth(int32_t day)
{
    int32_t month = 0;
    QZ_SplitJulianDay(day, nullptr, &month, nullptr);
    return month;
}

int32_t QZ_GetDayOfMonth(int32_t day)
{
    int32_t dayOfMonth = 0;
    QZ_SplitJulianDay(day, nullptr, nullptr, &dayOfMonth);
    return dayOfMonth;
}

int32_t QZ_GetDayOfYear(int32_t day)
{
    return day - QZ_JulianDayNumber(QZ_GetYear(day) - 1, 12, 31);
}

int32_t QZ_GetWeekday(int32_t day)
{
    return (day % 7 + 7) % 7 + 1;
}

bool QZ_IsLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool QZ_IsValidDate(int32_t year, int32_t month, int32_t dayOfMonth)
{
    return month >= 1 && month <= 12 && QZ_IsValidDayOfMonth(year, month, dayOfMonth);
}

bool QZ_IsValidDayOfMonth(int32_t year, int32_t month, int32_t dayOfMonth)
{
    if (month < 1 || month > 12 || dayOfMonth < 1)
        return false;
    int32_t length = kMonthLengths[month - 1] + (month == 2 && QZ_IsLeapYear(year) ? 1 : 0);
    return dayOfMonth <= length;
}

bool QZ_IsValidTime(int32_t hour, int32_t minute, int32_t second)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool QZ_BreakDownSerial(double serial, QZ_DateParts* parts)
{
    if (!parts)
        return false;
    QZ_DateTime moment;
    QZ_InitDateTime(&moment);
    QZ_DateTimeFromSerial(serial, &moment);
    int32_t year = 0, month = 0, dayOfMonth = 0;
    QZ_SplitJulianDay(moment.mDay, &year, &month, &dayOfMonth);
    parts->mSecond = QZ_GetSecond(moment.mSeconds);
    parts->mMinute = QZ_GetMinute(moment.mSeconds);
    parts->mHour = QZ_GetHour(moment.mSeconds);
    parts->mDayOfMonth = dayOfMonth;
    parts->mMonth = month - 1;
    parts->mYear = year - 1900;
    parts->mWeekday = QZ_GetWeekday(moment.mDay);
    parts->mDayOfYear = QZ_GetDayOfYear(moment.mDay);
    return true;
}
