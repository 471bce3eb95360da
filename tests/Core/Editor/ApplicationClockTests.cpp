// Tests of the application core's time of day and of the application thread.
#include <gtest/gtest.h>

#include "QZ_VApplication.h"
#include "TestClocks.h"

TEST(ApplicationClock, TimeIsMillisecondsOfTheDayInUTC)
{
    // 10:59:59.999 is one millisecond short of eleven full hours, so the count must be 11 *
    // 3600000 - 1 = 39599999. Advancing by 1 then carries through seconds, minutes and hours to
    // 39600000.
    CQZ_TestClocks clocks(0, 10, 59, 59, 999);
    EXPECT_EQ(11u * 3600000u - 1u, CQZ_VApplication::GetTime());
    clocks.Advance(1);
    EXPECT_EQ(11u * 3600000u, CQZ_VApplication::GetTime()) << "the full hour";
}

TEST(ApplicationThread, IsNamedApplicationAndAttachedToTheUserInterfaceThread)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    // An ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(nullptr, application);
    CQZ_VThread& thread = application->GetThread();
    EXPECT_EQ(thread.GetName(), L"application");
    EXPECT_EQ(application, thread.GetOwner());
    EXPECT_TRUE(thread.IsCurrentThread());
    EXPECT_NE(nullptr, application->GetUIDelegate());
}
