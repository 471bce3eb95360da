// Tests of date arithmetic: Julian day numbers, serials, validity, the break-down into fields and the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "QZ_DateTime.h"

// Checks conversions between a calendar date, a Julian day number, a record of day and seconds,
// and a serial whose whole part counts days and whose fraction is the time of day. Day 2415020, 31
// December 1899, is serial 0 and ties the forms together. Conversions that can fail answer false
// and leave their output alone, so the tests put recognisable values there beforehand. Only the
// last test depends on the system clock.
TEST(DateJulianDay, KnownDatesHaveTheirDayNumbersAndSplitBack)
{
    struct Case {
        int32_t year, month, day;
        int32_t julian;
        // From 1 for Monday to 7 for Sunday: 1 January 2000, a Saturday, has 6.
        int32_t weekday;
        // Counted from 1. 29 February 2000 and 1 March 1900 are both day 60, because 1900 had no
        // leap day.
        int32_t dayOfYear;
    };
    const Case cases[] = {
        {1899, 12, 31, 2415020, 7, 365}, {1900, 1, 1, 2415021, 1, 1},    {1900, 3, 1, 2415080, 4, 60},
        {1970, 1, 1, 2440588, 4, 1},     {1998, 5, 25, 2450959, 1, 145}, {2000, 1, 1, 2451545, 6, 1},
        {2000, 2, 29, 2451604, 2, 60},   {2000, 12, 31, 2451910, 7, 366}, {2024, 2, 29, 2460370, 4, 60},
        {1582, 10, 15, 2299161, 5, 288}, {9999, 12, 31, 5373484, 5, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(c.julian, QZ_JulianDayNumber(c.year, c.month, c.day));
        int32_t year = 0, month = 0, day = 0;
        QZ_SplitJulianDay(c.julian, &year, &month, &day);
        EXPECT_EQ(c.year, year);
        EXPECT_EQ(c.month, month);
        EXPECT_EQ(c.day, day);
        EXPECT_EQ(c.year, QZ_GetYear(c.julian));
        EXPECT_EQ(c.month, QZ_GetMonth(c.julian));
        EXPECT_EQ(c.day, QZ_GetDayOfMonth(c.julian));
        EXPECT_EQ(c.weekday, QZ_GetWeekday(c.julian));
        EXPECT_EQ(c.dayOfYear, QZ_GetDayOfYear(c.julian));
    }
}

TEST(DateJulianDay, EveryDayOfFourCenturiesSplitsIntoTheDateItWasMadeFrom)
{
    // Computed once and then only counted up, through every month and year end, so a skipped or
    // repeated day number shows up at once.
    int32_t expected = QZ_JulianDayNumber(1800, 1, 1);
    for (int32_t year = 1800; year < 2200; ++year)
        for (int32_t month = 1; month <= 12; ++month)
            for (int32_t day = 1; QZ_IsValidDayOfMonth(year, month, day); ++day, ++expected) {
                // ASSERT stops at the first wrong day; with EXPECT one slip could be reported for
                // every day after it.
                ASSERT_EQ(expected, QZ_JulianDayNumber(year, month, day)) << year << "-" << month << "-" << day;
                int32_t y = 0, m = 0, d = 0;
                QZ_SplitJulianDay(expected, &y, &m, &d);
                ASSERT_TRUE(y == year && m == month && d == day) << year << "-" << month << "-" << day;
            }
}

TEST(DateSerial, SerialsCountDaysFromTheLastDayOf1899)
{
    struct Case {
        double serial;
        // Seconds since midnight: 14:05:09 is 50400 + 300 + 9 = 50709.
        int32_t day, seconds;
    };
    // Times round to the nearest second. 0.4 seconds before midnight is 86399.6, which rounds to
    // 86400 and carries into the next day as 0; 0.6 seconds before is 86399.4 and stays at 86399.
    const Case cases[] = {
        {0, 2415020, 0},
        {1, 2415021, 0},
        {60, 2415080, 0},
        {60.5, 2415080, 43200},
        {35939.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0, 2450959, 50709},
        {1.0 - 0.4 / 86400, 2415021, 0}, // within half a second of midnight: the next day
        {1.0 - 0.6 / 86400, 2415020, 86399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        QZ_DateTime moment{0, 0};
        ASSERT_TRUE(QZ_DateTimeFromSerial(c.serial, &moment));
        EXPECT_EQ(c.day, moment.mDay);
        EXPECT_EQ(c.seconds, moment.mSeconds);
    }
    double serial = -1;
    // 2415080 - 2415020 gives 60 days, and 43200 / 86400 gives the half.
    ASSERT_TRUE(QZ_SerialFromDateTime(2415080, 43200, &serial));
    EXPECT_DOUBLE_EQ(60.5, serial);
}

TEST(DateSerial, InvalidSerialsAndRecordsAreRefused)
{
    QZ_DateTime moment{123, 456};
    // Refused in turn: a serial before day zero, one that is not a number, one too large for a day
    // number, and a missing output.
    EXPECT_FALSE(QZ_DateTimeFromSerial(-1, &moment));
    EXPECT_FALSE(QZ_DateTimeFromSerial(std::nan(""), &moment));
    EXPECT_FALSE(QZ_DateTimeFromSerial(1e300, &moment));
    EXPECT_FALSE(QZ_DateTimeFromSerial(1, nullptr));
    EXPECT_EQ(123, moment.mDay);
    EXPECT_EQ(456, moment.mSeconds);

    double serial = 7;
    // 86400 is one past the last second of a day, and 2415019 below is one day before serial 0.
    EXPECT_FALSE(QZ_SerialFromDateTime(2415080, 86400, &serial));
    EXPECT_FALSE(QZ_SerialFromDateTime(2415080, -1, &serial));
    EXPECT_FALSE(QZ_SerialFromDateTime(2415019, 0, &serial));
    EXPECT_FALSE(QZ_SerialFromDateTime(2415080, 0, nullptr));
    EXPECT_EQ(7, serial);

    EXPECT_FALSE(QZ_InitDateTime(nullptr));
    ASSERT_TRUE(QZ_InitDateTime(&moment));
    EXPECT_EQ(kQZ_SerialDayZero, moment.mDay);
    EXPECT_EQ(0, moment.mSeconds);
}

TEST(DateValidity, DatesAndTimesOutsideTheCalendarAreRejected)
{
    struct Case {
        int32_t year, month, day;
        bool valid;
    };
    const Case dates[] = {
        {1900, 2, 29, false}, {2000, 2, 29, true}, {2024, 2, 29, true}, {2023, 2, 29, false},
        {2023, 4, 31, false}, {2023, 12, 31, true}, {2023, 13, 1, false}, {2023, 0, 1, false},
        {2023, 1, 0, false},
    };
    for (const Case& c : dates) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(c.valid, QZ_IsValidDate(c.year, c.month, c.day));
        // A value no valid date in the table gives, so a refused date must leave it in place.
        int32_t day = -5;
        EXPECT_EQ(c.valid, QZ_MakeDayNumber(&day, c.year, c.month, c.day));
        EXPECT_EQ(c.valid ? QZ_JulianDayNumber(c.year, c.month, c.day) : -5, day);
    }
    // A century year is a leap year only if 400 divides it: 2000 is, 2100 is not.
    EXPECT_TRUE(QZ_IsLeapYear(2000));
    EXPECT_FALSE(QZ_IsLeapYear(2100));

    QZ_DateTime moment{2415020, 7};
    EXPECT_FALSE(QZ_MakeTimeOfDay(&moment, 24, 0, 0));
    EXPECT_FALSE(QZ_MakeTimeOfDay(&moment, 12, 60, 0));
    EXPECT_FALSE(QZ_MakeTimeOfDay(&moment, 12, 0, -1));
    // The seconds set at the start have survived all three refusals; 24:00:00 is among the refused
    // times.
    EXPECT_EQ(7, moment.mSeconds);
    ASSERT_TRUE(QZ_MakeTimeOfDay(&moment, 23, 59, 59));
    EXPECT_EQ(86399, moment.mSeconds);
    EXPECT_EQ(23, QZ_GetHour(moment.mSeconds));
    EXPECT_EQ(59, QZ_GetMinute(moment.mSeconds));
    EXPECT_EQ(59, QZ_GetSecond(moment.mSeconds));
}

TEST(DateBreakDown, SerialsBreakDownIntoCalendarFields)
{
    QZ_DateParts parts{};
    ASSERT_TRUE(QZ_BreakDownSerial(35939.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0, &parts));
    EXPECT_EQ(9, parts.mSecond);
    EXPECT_EQ(5, parts.mMinute);
    EXPECT_EQ(14, parts.mHour);
    EXPECT_EQ(25, parts.mDayOfMonth);
    // Months count from 0, so May is 4, and years count from 1900, so 1998 is 98. The day of the
    // month, the weekday and the day of the year count from 1.
    EXPECT_EQ(4, parts.mMonth);
    EXPECT_EQ(98, parts.mYear);
    EXPECT_EQ(1, parts.mWeekday);
    EXPECT_EQ(145, parts.mDayOfYear);

    // A negative serial breaks down as serial 0, Sunday 31 December 1899.
    ASSERT_TRUE(QZ_BreakDownSerial(-3, &parts));
    EXPECT_EQ(31, parts.mDayOfMonth);
    EXPECT_EQ(11, parts.mMonth);
    // 1899 less 1900. Unlike QZ_DateTimeFromSerial, which refuses a negative serial, the
    // break-down succeeds and uses day zero.
    EXPECT_EQ(-1, parts.mYear);
    EXPECT_EQ(7, parts.mWeekday);

    // The last half second of a day is midnight of the next.
    ASSERT_TRUE(QZ_BreakDownSerial(59.9999999, &parts));
    // The serial lies about 0.009 seconds before midnight, so it rounds up to serial 60: 1 March
    // 1900, with March as month 2.
    EXPECT_EQ(0, parts.mHour);
    EXPECT_EQ(1, parts.mDayOfMonth);
    EXPECT_EQ(2, parts.mMonth);
}

TEST(DateClock, NowIsAValidMomentAndItsSerialAgrees)
{
    QZ_DateTime now = QZ_Now();
    EXPECT_GE(now.mDay, QZ_JulianDayNumber(2020, 1, 1));
    EXPECT_GE(now.mSeconds, 0);
    EXPECT_LT(now.mSeconds, 86400);
    double serial = QZ_NowSerial();
    EXPECT_GE(serial, now.mDay - kQZ_SerialDayZero);
    // The clock is read twice, and midnight may fall between the readings. The serial can then
    // belong to the next day, hence 2 and not 1.
    EXPECT_LT(serial, now.mDay - kQZ_SerialDayZero + 2);
}
