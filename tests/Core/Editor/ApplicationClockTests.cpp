// Tests of the application core's clock: deadlines compared across midnight, and the application thread.
#include <gtest/gtest.h>

#include "QZ_VApplication.h"

TEST(ApplicationClock, MomentsAreComparedTheNearerWayRoundTheDay)
{
    const uint32_t lastOfDay = 86399999;
    struct Case
    {
        const char* name;
        uint32_t moment;
        uint32_t now;
        bool reached;
    };
    const Case cases[] = {
        {"at the moment", 5000, 5000, true},
        {"one before", 5000, 4999, false},
        {"one after", 5000, 5001, true},
        {"deadline before midnight, now after it", lastOfDay - 10, 20, true},
        {"deadline after midnight, now before it", 20, lastOfDay - 10, false},
        {"a minute to go at the end of the day", lastOfDay, lastOfDay - 60000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reached, CQZ_VApplication::IsTimeReached(c.moment, c.now));
    }
}

TEST(ApplicationClock, TimeIsMillisecondsOfTheDayAndLaterMomentsAreNotYetReached)
{
    uint32_t now = CQZ_VApplication::GetTime();
    EXPECT_LT(now, 86400000u);
    EXPECT_TRUE(CQZ_VApplication::IsTimeReached(now));
    EXPECT_FALSE(CQZ_VApplication::IsTimeReached(CQZ_VApplication::GetTimeAfter(60000)));
}

TEST(ApplicationThread, IsNamedApplicationAndAttachedToTheUserInterfaceThread)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    CQZ_VThread& thread = application->GetThread();
    EXPECT_EQ(thread.GetName(), L"application");
    EXPECT_EQ(application, thread.GetOwner());
    EXPECT_TRUE(thread.IsCurrentThread());
    EXPECT_NE(nullptr, application->GetUIDelegate());
}
