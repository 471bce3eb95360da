// Tests of the resource base: its URL and its lock.
#include <gtest/gtest.h>

#include "QZ_Resource.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

TEST(Resource, CarriesItsURLAndALock)
{
    CQZ_Resource resource;
    EXPECT_EQ(0, resource.GetResourceKind());
    EXPECT_TRUE(resource.GetURL().IsEmpty());
    resource.SetURL(CQZ_URL(L"ftp://h/sheet.css", false));
    EXPECT_TRUE(resource.GetURL().IsStyleSheet());
    CQZ_VThreadLockGuard guard(resource.GetLock());
    EXPECT_TRUE(guard.Lock());
}
