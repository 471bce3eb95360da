// Tests of the grip frame's edge bands: placing, hit-testing and their cursor zones.
#include <gtest/gtest.h>

#include "QZ_GripFrame.h"
#include "QZ_Rect.h"
#include "QZ_VCursorRectList.h"
#include "TestRect.h"

// Pins down where the bands around a frame's edges lie, which edge wins where they overlap, and
// which cursor rectangles they produce. Both tests use a frame at 0, 0 that is 100 wide and 50
// high, with bands 10 wide by default, so each band reaches 5 to either side of its edge. The
// cursor zones repeat the rectangles that the edge bands have.
TEST(GripFrameBands, BandsAreCentredOnTheEdgesAndHitInTheirOrder)
{
    CQZ_GripFrame frame(CQZ_Rect(0, 0, 100, 50));
    EXPECT_FLOAT_EQ(10, frame.GetBandWidth());
    CQZ_Rect band;
    frame.GetEdgeBand(kQZ_EdgeTop, band, 10);
    ExpectRect(band, 0, -5, 100, 10);
    frame.GetEdgeBand(kQZ_EdgeRight, band, 10);
    // A side band also covers the corners: it runs from -5 to 55, which makes it 60 high.
    ExpectRect(band, 95, -5, 10, 60);
    frame.GetEdgeBand(kQZ_EdgeBottom, band, 7);
    // Half of 7 is 3.5, which would put the top at 46.5; the band starts at the whole number 46.
    ExpectRect(band, 0, 46, 100, 7);
    frame.GetEdgeBand(kQZ_EdgeNone, band, 10);
    EXPECT_TRUE(band.IsEmpty());

    EXPECT_EQ(kQZ_EdgeTop, frame.HitTestEdge(CQZ_Point(2, 2)));  // top wins over left
    EXPECT_EQ(kQZ_EdgeBottom, frame.HitTestEdge(CQZ_Point(50, 55)));
    EXPECT_EQ(kQZ_EdgeLeft, frame.HitTestEdge(CQZ_Point(-5, 25)));
    // The bottom band ends at x = 100, so only the right one reaches this corner point.
    EXPECT_EQ(kQZ_EdgeRight, frame.HitTestEdge(CQZ_Point(104, 54)));
    EXPECT_EQ(kQZ_EdgeNone, frame.HitTestEdge(CQZ_Point(50, 25)));
}

TEST(GripFrameBands, CursorZonesComeTopBottomLeftRight)
{
    CQZ_GripFrame frame(CQZ_Rect(0, 0, 100, 50));
    CQZ_VCursorRectList all;
    frame.AddEdgeCursorRects(all, 12, true, 2);
    ASSERT_EQ(4, all.GetCount());
    ExpectRect(all.GetAt(0).GetRect(), 0, -5, 100, 10);
    ExpectRect(all.GetAt(1).GetRect(), 0, 45, 100, 10);
    ExpectRect(all.GetAt(2).GetRect(), -5, -5, 10, 60);
    ExpectRect(all.GetAt(3).GetRect(), 95, -5, 10, 60);
    EXPECT_EQ(12, all.GetAt(3).GetKind());
    EXPECT_TRUE(all.GetAt(3).GetReevaluate());
    EXPECT_EQ(2, all.GetAt(3).GetPriority());

    CQZ_VCursorRectList sides;
    frame.AddSideCursorRects(sides, 12, false, 0);
    ASSERT_EQ(2, sides.GetCount());
    ExpectRect(sides.GetAt(0).GetRect(), -5, -5, 10, 60);
    CQZ_VCursorRectList topBottom;
    frame.AddTopBottomCursorRects(topBottom, 12, false, 0);
    ASSERT_EQ(2, topBottom.GetCount());
    ExpectRect(topBottom.GetAt(1).GetRect(), 0, 45, 100, 10);
}
