// Tests of float rectangles and points: combining, cutting, pixel rounding and grip squares.
#include <gtest/gtest.h>

#include "QP_Windows.h"
#include "QZ_Rect.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VHighlight.h"
#include "TestRect.h"

TEST(RectEmptiness, ZeroWidthOrHeightIsEmptyButNegativeSizesAreNot)
{
    EXPECT_TRUE(CQZ_Rect().IsEmpty());
    EXPECT_TRUE(CQZ_Rect(10, 10, 0, 5).IsEmpty());
    EXPECT_TRUE(CQZ_Rect(10, 10, 5, 0).IsEmpty());
    EXPECT_FALSE(CQZ_Rect(0, 0, -3, 2).IsEmpty());
    CQZ_Rect rect(1, 2, 3, 4);
    rect.SetEmpty();
    EXPECT_TRUE(rect.Equals(CQZ_Rect()));
}

TEST(RectCombining, UnionCopiesIntoAnEmptyRectangleAndIgnoresAnEmptyOther)
{
    CQZ_Rect empty;
    empty.Union(CQZ_Rect(1, 2, 3, 4));
    ExpectRect(empty, 1, 2, 3, 4);

    CQZ_Rect rect(0, 0, 10, 10);
    rect.Union(CQZ_Rect(5, 5, 10, 10));
    ExpectRect(rect, 0, 0, 15, 15);
    rect.Union(CQZ_Rect(-100, -100, 0, 300));
    ExpectRect(rect, 0, 0, 15, 15);

    // Extend makes no emptiness test: an empty rectangle still pulls the edges.
    rect.Extend(CQZ_Rect(-5, 20, 0, 0));
    ExpectRect(rect, -5, 0, 20, 20);
}

TEST(RectCombining, TouchingRectanglesDoNotIntersectAndTheirIntersectionIsEmptyAtTheLargerCorner)
{
    CQZ_Rect a(0, 0, 10, 10);
    CQZ_Rect b(10, 0, 5, 5);
    EXPECT_FALSE(a.Intersects(b));
    EXPECT_TRUE(a.Intersects(CQZ_Rect(9.5f, 9.5f, 5, 5)));
    EXPECT_FALSE(a.Intersects(CQZ_Rect(2, 2, 0, 5)));
    a.IntersectWith(b);
    ExpectRect(a, 10, 0, 0, 5);

    CQZ_Rect c(0, 0, 10, 10);
    c.IntersectWith(CQZ_Rect(20, 30, 5, 5));
    ExpectRect(c, 20, 30, 0, 0);
    CQZ_Rect d(0, 0, 10, 10);
    d.IntersectWith(CQZ_Rect(2, 3, 4, 20));
    ExpectRect(d, 2, 3, 4, 7);
}

TEST(RectCombining, CutHorizontallyKeepsThePartOutsideTheOther)
{
    struct Case {
        const char* name;
        CQZ_Rect cutter;
        float x, width;
    };
    const Case cases[] = {
        {"cutter on the right keeps the left part", CQZ_Rect(20, 0, 10, 10), 0, 20},
        {"cutter on the left keeps the right part", CQZ_Rect(-5, 0, 50, 10), 45, 55},
        {"covered, nearer the left: moves to the cutter's right", CQZ_Rect(-10, 0, 200, 10), 190, 0},
        {"covered, nearer the right: stays", CQZ_Rect(-90, 0, 200, 10), 0, 0},
        {"no overlap: unchanged", CQZ_Rect(100, 0, 10, 10), 0, 100},
        {"empty cutter: unchanged", CQZ_Rect(20, 0, 0, 10), 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Rect rect(0, 0, 100, 10);
        rect.CutHorizontally(c.cutter);
        ExpectRect(rect, c.x, 0, c.width, 10);
    }
}

TEST(RectContaining, EdgesAreInsideAndAnEmptyRectangleHoldsNoPoint)
{
    CQZ_Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.ContainsPoint(CQZ_Point(10, 10)));
    EXPECT_TRUE(rect.ContainsPoint(CQZ_Point(0, 0)));
    EXPECT_FALSE(rect.ContainsPoint(CQZ_Point(10.5f, 5)));
    EXPECT_FALSE(CQZ_Rect(0, 0, 0, 10).ContainsPoint(CQZ_Point(0, 5)));
    EXPECT_TRUE(rect.ContainsRect(CQZ_Rect(0, 0, 10, 10)));
    EXPECT_TRUE(rect.ContainsRect(CQZ_Rect(3, 3, 0, 0)));
    EXPECT_FALSE(rect.ContainsRect(CQZ_Rect(3, 3, 8, 1)));
}

TEST(RectRounding, RoundOutGrowsToWholePixelsAndToRECTRoundsToNearest)
{
    CQZ_Rect rect(0.5f, 0.5f, 1, 1);
    CQZ_Rect rounded;
    rect.RoundOutTo(rounded);
    ExpectRect(rounded, 0, 0, 2, 2);
    EXPECT_TRUE(rounded.IsIntegral());
    EXPECT_FALSE(rect.IsIntegral());

    RECT device;
    rect.ToRECT(device);
    EXPECT_EQ(1, device.left);
    EXPECT_EQ(1, device.top);
    EXPECT_EQ(2, device.right);
    EXPECT_EQ(2, device.bottom);

    CQZ_Rect negative(-1.5f, -0.25f, 2, 1);
    negative.RoundOut();
    ExpectRect(negative, -2, -1, 3, 2);
}

TEST(RectChanging, InsetAndSizes)
{
    CQZ_Rect rect(10, 10, 20, 20);
    rect.Inset(2);
    ExpectRect(rect, 12, 12, 16, 16);
    rect.Inset(-3);
    ExpectRect(rect, 9, 9, 22, 22);
    rect.SetSize(CQZ_Point(5, 6));
    ExpectRect(rect, 9, 9, 5, 6);
    EXPECT_TRUE(CQZ_Point(5, 6).EqualsRectSize(rect));
    CQZ_Point size = CQZ_Point::ConstructFromRectSize(rect);
    EXPECT_TRUE(size.Equals(CQZ_Point(5, 6)));
    ExpectRect(CQZ_Rect::ConstructFromSize(size), 0, 0, 5, 6);
}

TEST(GripHandles, HitTestFindsTheSquareUnderThePoint)
{
    struct Case {
        float x, y;
        int32_t handle;
    };
    const Case cases[] = {
        {-2, -2, kQZ_GripTopLeft},     {48, 51, kQZ_GripBottomMiddle}, {50, 25, kQZ_GripNone},
        {101, 23, kQZ_GripRightMiddle}, {-3, 52, kQZ_GripBottomLeft},  {103, -3, kQZ_GripTopRight},
        {102, 52, kQZ_GripBottomRight}, {49, -2, kQZ_GripTopMiddle},   {-4.5f, 25, kQZ_GripLeftMiddle},
        {-5, 25, kQZ_GripNone},         {100, 50, kQZ_GripBottomRight},
    };
    CQZ_Rect rect(0, 0, 100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.handle, rect.HitTestGripHandle(CQZ_Point(c.x, c.y)));
    }
}

TEST(GripHandles, SquaresAreAddedInTheirOrderAndClippedToZeroSize)
{
    CQZ_Rect rect(0, 0, 100, 50);
    CQZ_VHighlight highlight;
    QZ_AddGripHandles(rect, highlight, CQZ_Rect(-2, -10, 200, 200));
    ASSERT_EQ(8, highlight.GetRectCount());
    ExpectRect(highlight.GetRect(0), -2, -4, 2, 4);  // left top, clipped on the left
    ExpectRect(highlight.GetRect(1), -2, 23, 2, 4);  // left middle
    ExpectRect(highlight.GetRect(4), 100, 23, 4, 4); // right middle
    ExpectRect(highlight.GetRect(6), 48, -4, 4, 4);  // middle top
    ExpectRect(highlight.GetRect(7), 48, 50, 4, 4);  // middle bottom

    CQZ_VHighlight clipped;
    QZ_AddGripHandles(rect, clipped, CQZ_Rect(0, 0, 100, 50));
    ASSERT_EQ(8, clipped.GetRectCount());
    EXPECT_TRUE(clipped.GetRect(0).IsEmpty());
    ExpectRect(clipped.GetRect(3), 100, 0, 0, 0);
}

TEST(GripHandles, CursorZonesCarryTheSizingKindOfEachSquare)
{
    CQZ_VCursorRectList zones;
    CQZ_Rect(0, 0, 100, 50).AddGripCursorRects(zones, CQZ_Rect(-50, -50, 300, 300), false, 0);
    const int32_t kinds[] = {5, 3, 5, 5, 3, 5, 4, 4};
    ASSERT_EQ(8, zones.GetCount());
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kinds[i], zones.GetAt(i).GetKind());
        EXPECT_EQ(0, zones.GetAt(i).GetPriority());
    }
    ExpectRect(zones.GetAt(5).GetRect(), 100, 50, 4, 4);
}

TEST(GripHandles, ResizeMovesTheDraggedEdgesAndKeepsOnePointOfSize)
{
    struct Case {
        const char* name;
        int32_t handle;
        float px, py;
        bool keepAspect;
        float x, y, width, height;
    };
    const Case cases[] = {
        {"bottom right, keep aspect", kQZ_GripBottomRight, 300, 60, true, 0, 0, 120, 60},
        {"bottom right, free", kQZ_GripBottomRight, 300, 60, false, 0, 0, 300, 60},
        {"bottom right, past the top left", kQZ_GripBottomRight, -20, -20, false, 0, 0, 1, 1},
        {"right middle, past the left edge", kQZ_GripRightMiddle, -10, 999, false, 0, 0, 1, 50},
        {"left middle", kQZ_GripLeftMiddle, 30, 999, false, 30, 0, 70, 50},
        {"left middle, past the right edge", kQZ_GripLeftMiddle, 150, 0, false, 99, 0, 1, 50},
        {"top middle", kQZ_GripTopMiddle, 999, -10, false, 0, -10, 100, 60},
        {"bottom middle", kQZ_GripBottomMiddle, 999, 20, false, 0, 0, 100, 20},
        {"bottom left, keep aspect", kQZ_GripBottomLeft, 0, 40, true, 20, 0, 80, 40},
        {"top right, keep aspect", kQZ_GripTopRight, 0, 10, true, 0, 10, 80, 40},
        {"top left, keep aspect", kQZ_GripTopLeft, 999, 10, true, 20, 10, 80, 40},
        {"top left, free", kQZ_GripTopLeft, 10, 10, false, 10, 10, 90, 40},
        {"no handle", kQZ_GripNone, 10, 10, false, 0, 0, 100, 50},
    };
    CQZ_Rect rect(0, 0, 100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Rect result;
        rect.ResizeByGripHandle(CQZ_Point(c.px, c.py), result, c.keepAspect, c.handle);
        ExpectRect(result, c.x, c.y, c.width, c.height);
    }
}

TEST(GripHandles, KeepAspectOnAFlatRectangleFollowsThePointer)
{
    CQZ_Rect flat(0, 0, 100, 0);
    CQZ_Rect result;
    flat.ResizeByGripHandle(CQZ_Point(150, 30), result, true, kQZ_GripBottomRight);
    ExpectRect(result, 0, 0, 150, 30);
}
