// Tests of the program's clocks: the tick clock for deadlines, its fine form for short budgets and the time of day, held and moved together by tests.
#include <gtest/gtest.h>

#include "QZ_Clock.h"
#include "TestClocks.h"

TEST(Clocks, HeldClocksMoveTogetherAndOnlyTheTimeOfDayWrapsAtMidnight)
{
    {
        CQZ_TestClocks clocks(1000, 23, 59, 59, 900);
        EXPECT_EQ(1000u, QZ_GetTickTime());
        EXPECT_EQ(1000u, QZ_GetFineTickTime()) << "a held slice budget ends only when the test moves it";
        EXPECT_EQ(86399900u, QZ_GetSystemMilliseconds());
        clocks.Advance(150);
        EXPECT_EQ(1150u, QZ_GetTickTime());
        EXPECT_EQ(1150u, QZ_GetFineTickTime());
        EXPECT_EQ(50u, QZ_GetSystemMilliseconds()) << "past midnight";
        clocks.Advance(86400000);
        EXPECT_EQ(86401150u, QZ_GetTickTime()) << "a whole day later";
        EXPECT_EQ(50u, QZ_GetSystemMilliseconds());
    }
    const uint64_t first = QZ_GetTickTime();
    EXPECT_NE(86401150u, first) << "let go, the clocks read the system again";
    EXPECT_LE(first, QZ_GetTickTime());
    const uint64_t fine = QZ_GetFineTickTime();
    EXPECT_LE(fine, QZ_GetFineTickTime());
    EXPECT_LT(QZ_GetSystemMilliseconds(), 86400000u);
}
