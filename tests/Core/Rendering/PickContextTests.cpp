// The pick context: its start values, point tests against moved rectangles, cursor zones and the nearest candidate.
#include <gtest/gtest.h>

#include <cmath>

#include "QZ_Rect.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFrameContext_S_Pick.h"

// A null argument is enough to construct the context, since the tests here use only its own
// fields. Both indices start at -1 because 0 would already name a column or row.
TEST(PickContextTest, StartsWithNothingFoundAndTheLookUpsOn)
{
    CQZ_VFrameContext_S_Pick context(nullptr);
    EXPECT_EQ(kFrameContextPick, context.GetKind());
    EXPECT_TRUE(context.HasFlag(CQZ_VFrameContext::kConstructionFlag));
    EXPECT_EQ(-1, context.mColumnIndex);
    EXPECT_EQ(-1, context.mRowIndex);
    EXPECT_TRUE(context.mLineSelectionMargin && context.mLookUpLinks && context.mLookForColumnResize &&
                context.mLookForRowResize);
    EXPECT_FALSE(context.mSelectWholePositioned);
    EXPECT_FALSE(context.HasPassFlag(CQZ_VFrameContext_S_Pick::kFirstPass));
    EXPECT_DOUBLE_EQ(CQZ_VFrameContext_S_Pick::kNoCandidate, context.GetBestDistance());
}

// The distance is the square root of dx² + |dy|⁵, so text on the same line wins over text above or
// below. With the origin added, (10, 8) becomes (110, 208): dx is 0, dy is 2, and √32 is about
// 5.66. (13, 10) gives dx 3, dy 0 and a distance of 3, which replaces it.
TEST(PickContextTest, NearestCandidateWeighsTheVerticalOffsetToTheFifthPower)
{
    CQZ_VFrameContext_S_Pick context(nullptr);
    context.mPickPoint = CQZ_Point(110, 210);
    context.SetOrigin(CQZ_Point(100, 200));
    EXPECT_TRUE(context.TakeIfNearer(10, 8)) << "2 points above the line";
    EXPECT_NEAR(std::sqrt(32.0), context.GetBestDistance(), 1e-9);
    EXPECT_TRUE(context.TakeIfNearer(13, 10)) << "3 points to the side on the same line is nearer";
    EXPECT_DOUBLE_EQ(3, context.GetBestDistance());
    // The comparison is strict, so the first of two equally near candidates stays.
    EXPECT_FALSE(context.TakeIfNearer(7, 10)) << "as near is not nearer";
    EXPECT_TRUE(context.TakeIfNearer(10.9f, 9.1f)) << "fractions are dropped: distance 0";
    EXPECT_DOUBLE_EQ(0, context.GetBestDistance());
    EXPECT_FALSE(context.TakeIfNearer(20, 10));
    context.ResetNearest();
    EXPECT_TRUE(context.TakeIfNearer(20, 10)) << "a new search starts from far away";
    // A fresh context is needed because the one above already holds a distance. The root of 300⁵
    // is about 1.56 million, which is not below the starting distance.
    EXPECT_FALSE(CQZ_VFrameContext_S_Pick(nullptr).TakeIfNearer(0, 300)) << "300 points below is beyond the start";
}

TEST(PickContextTest, RectanglesAndTheirHalvesAreTestedWhereTheOriginMovesThem)
{
    struct Case
    {
        const char* name;
        float x, y;
        bool whole, right, bottom;
    };
    // The moved rectangle has its middle at x 15 and y 25, and its far edges count as inside. The
    // point (21, 25) lies past the right edge, so even the right half must refuse it.
    const Case cases[] = {
        {"left top corner", 10, 20, true, false, false},
        {"right half, upper half", 18, 21, true, true, false},
        {"left half, lower half", 11, 29, true, false, true},
        {"far corner", 20, 30, true, true, true},
        {"outside", 21, 25, false, false, false},
    };
    const CQZ_Rect rect(5, 10, 10, 10); // (10, 20) to (20, 30) once moved
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VFrameContext_S_Pick context(nullptr);
        context.SetOrigin(CQZ_Point(5, 10));
        context.mPickPoint = CQZ_Point(c.x, c.y);
        EXPECT_EQ(c.whole, context.ContainsRect(rect));
        // In these calls 2 asks for the right half and 4 for the bottom half.
        EXPECT_EQ(c.right, context.ContainsRectHalf(rect, 2));
        EXPECT_EQ(c.bottom, context.ContainsRectHalf(rect, 4));
    }
}

TEST(PickContextTest, CursorZonesGoMovedToTheViewsListWhenItGaveOne)
{
    CQZ_VFrameContext_S_Pick context(nullptr);
    context.SetOrigin(CQZ_Point(3, 4));
    // No list is set yet, so this zone is dropped; the count of 1 below shows that it is not kept
    // for later.
    context.AddCursorZone(CQZ_Rect(1, 1, 5, 5), 7, false, 0);
    CQZ_VCursorRectList zones;
    context.mCursorZones = &zones;
    context.AddCursorZone(CQZ_Rect(1, 1, 5, 5), 7, true, 2);
    ASSERT_EQ(1, zones.GetCount());
    EXPECT_TRUE(zones.GetAt(0).GetRect().Equals(CQZ_Rect(4, 5, 5, 5)));
    EXPECT_EQ(7, zones.GetAt(0).GetKind());
    EXPECT_TRUE(zones.GetAt(0).GetReevaluate());
    EXPECT_EQ(2, zones.GetAt(0).GetPriority());
}
