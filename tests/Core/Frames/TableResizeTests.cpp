// Tests of the table's resize rectangles: their geometry, the pick and cursor zones, the extent and the debug drawing.
#include <gtest/gtest.h>

#include <vector>

#include "QZ_CSSUnits.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "TableLayoutSupport.h"
#include "TestBitmapDevice.h"
#include "TestRect.h"

namespace {

using Table = CQZ_VFrame_S_Box_S_Table;

// Takes the expected rectangle first, as the gtest macros do, and turns the order round for
// ExpectRect, which wants the actual rectangle followed by four numbers.
void ExpectSameRect(const CQZ_Rect& expected, const CQZ_Rect& actual)
{
    ExpectRect(actual, expected.GetX(), expected.GetY(), expected.GetWidth(), expected.GetHeight());
}

// Sets a boolean setting for the length of a test and puts the old text back.
class CQZ_SettingForTest
{
public:
    // The key is kept as a pointer, so its text must outlive this object. The old value is read
    // before the new one is written, and mHad tells an absent setting from one with an empty text.
    CQZ_SettingForTest(const wchar_t* key, bool value) : mKey(key)
    {
        const wchar_t* old = QZ_GetStringSetting(key);
        mHad = old != nullptr;
        if (old)
            mOld = old;
        QZ_SetBoolSetting(key, value);
    }
    // A setting that was absent before the test ends as the text FALSE, not as absent again.
    ~CQZ_SettingForTest() { QZ_SetStringSetting(mKey, mHad ? mOld.GetText() : L"FALSE"); }
    // A copy would write the old value back a second time, perhaps in the middle of another test's
    // use of the setting.
    CQZ_SettingForTest(const CQZ_SettingForTest&) = delete;
    CQZ_SettingForTest& operator=(const CQZ_SettingForTest&) = delete;

private:
    const wchar_t* mKey;
    bool mHad = false;
    CQZ_String mOld;
};

// Two columns of 100 points with 2 points between them, two rows.
class CQZ_TwoColumns
{
public:
    // The width of 206 points is two columns of 100, the gap of 2 between them and a spacing of 2
    // at either edge. The content coordinates used below leave the edges out, so the columns span
    // 0 to 100 and 102 to 202.
    CQZ_TwoColumns()
        : mTest(QZ_TestBlock(kTypeBody, {QZ_Styled(QZ_TestEmptyTable(2, 2), {{L"border-spacing", L"2pt"}, {L"width", L"206pt"}})}))
    {
        mTest.Run();
    }
    Table& Get() { return mTest.Get<Table>(); }
    // A pick context at a point of the table's content coordinates, with the outer flags given.
    void Aim(CQZ_VFrameContext_S_Pick& pick, float x, float y, bool outerColumns, bool outerRows)
    {
        pick.SetViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns, outerColumns);
        pick.SetViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows, outerRows);
        pick.mPickPoint = CQZ_Point(x, y);
    }

    CQZ_TestParsedLayout mTest;
};

TEST(TableResize, ColumnRectanglesLieOnTheGapsAndHandlesAboveTheTable)
{
    // The numbers below are whole pixels of 0.75 points: a column strip is 3 pixels wide and a
    // handle 6 pixels square, so another resolution would make them all wrong.
    ASSERT_FLOAT_EQ(0.75f, QZ_GetPixelSize());
    CQZ_TwoColumns test;
    Table& table = test.Get();
    ASSERT_FLOAT_EQ(100, table.GetColumnWidth(0));
    ASSERT_FLOAT_EQ(100, table.GetColumnWidth(1));
    const float oy = table.GetContentRect().GetY();
    const float h = table.GetContentRect().GetHeight();
    // The gap runs from 100 to 102 with its middle at 101, and the strip starts 2 pixels, or 1.5
    // points, before that middle.
    ExpectSameRect(CQZ_Rect(99.5f, 0, 2.25f, h), table.GetColumn(0)->mInnerResizeRect);
    // The handle starts 3 pixels before the middle of the gap. It begins 5.25 above the table's
    // top and is 4.5 high, which leaves one pixel free between the two.
    ExpectSameRect(CQZ_Rect(98, -oy - 5.25f, 4.5f, 4.5f), table.GetColumn(0)->mOuterResizeRect);
    // The last column has no gap behind it, so its strip is placed from the column's right edge at
    // 202.
    ExpectSameRect(CQZ_Rect(202 - 1.5f, 0, 2.25f, h), table.GetColumn(1)->mInnerResizeRect);

    CQZ_VFrame_S_Box_S_TableRow& first = *table.GetRowAt(0);
    // The boundary of a row is the middle of the 2 point gap below it, hence the 1 added to the
    // height.
    const float boundary = first.GetRect().GetHeight() + 1.0f;
    ExpectSameRect(CQZ_Rect(0, boundary - 0.75f, table.GetContentRect().GetWidth(), 1.5f), first.mInnerResizeRect);
    ExpectSameRect(CQZ_Rect(-table.GetContentRect().GetX() - 5.25f, boundary - 2.25f, 4.5f, 4.5f), first.mOuterResizeRect);
}

TEST(TableResize, PicksFollowTheSettingsAndFlags)
{
    CQZ_TwoColumns test;
    Table& table = test.Get();
    const float oy = table.GetContentRect().GetY();
    {
        SCOPED_TRACE("everything off");
        CQZ_VFrameContext_S_Pick pick(&test.mTest.mDocumentContext);
        // The point lies inside the first column's handle, which covers 98 to 102.5 across and
        // 5.25 to 0.75 above the table, so only the flags can make the pick fail.
        test.Aim(pick, 100, -oy - 3, false, false);
        EXPECT_EQ(0, table.PickResizeRect(pick));
        EXPECT_EQ(-1, pick.mColumnIndex);
        CQZ_Rect box;
        // The qualified call asks for the plain box's extent, without the table's own additions.
        // With no handles in use the table adds one point on every side.
        table.CQZ_VFrame_S_Box::GetExtent(pick, box);
        box.Inset(-1.0f);
        CQZ_Rect extent;
        table.GetExtent(pick, extent);
        ExpectSameRect(box, extent);
    }
    {
        SCOPED_TRACE("the outer column handle");
        CQZ_VFrameContext_S_Pick pick(&test.mTest.mDocumentContext);
        test.Aim(pick, 100, -oy - 3, true, false);
        EXPECT_EQ(1, table.PickResizeRect(pick));
        EXPECT_EQ(0, pick.mColumnIndex);
        EXPECT_EQ(&table, pick.mTableFrame);
        EXPECT_FLOAT_EQ(100, pick.mColumnWidth);
        // The table's width is 100 + 2 + 100, without the spacing at the edges.
        EXPECT_FLOAT_EQ(202, pick.mTableWidth);
        // Although the handle was hit, the pick reports the column's strip along the gap.
        ExpectSameRect(table.GetColumn(0)->mInnerResizeRect, pick.mColumnRect);
        CQZ_Rect extent;
        table.GetExtent(pick, extent);
        EXPECT_LT(extent.GetY(), table.GetRect().GetY() - 1.0f) << "the handles widen the extent";
    }
    {
        SCOPED_TRACE("the inner row strip");
        CQZ_SettingForTest inner(kQZ_KeyUseInnerResizeRectsForRows, true);
        CQZ_VFrameContext_S_Pick pick(&test.mTest.mDocumentContext);
        const CQZ_Rect& strip = table.GetRowAt(0)->mInnerResizeRect;
        // Both outer flags are off, so the setting alone makes the strip pickable. The point is
        // 0.5 into a strip 1.5 high.
        test.Aim(pick, 50, strip.GetY() + 0.5f, false, false);
        EXPECT_EQ(1, table.PickResizeRect(pick));
        EXPECT_EQ(0, pick.mRowIndex);
        EXPECT_FLOAT_EQ(table.GetRowAt(0)->GetRect().GetHeight(), pick.mRowHeight);
    }
    {
        SCOPED_TRACE("another pick mode finds nothing");
        CQZ_VFrameContext_S_Pick pick(&test.mTest.mDocumentContext);
        test.Aim(pick, 100, -oy - 3, true, true);
        pick.mPickMode = CQZ_VFrameContext_S_Pick::kPickWholeFrames;
        EXPECT_EQ(0, table.PickResizeRect(pick));
    }
}

TEST(TableResize, CursorZonesOfRowsFollowTheRowFlag)
{
    CQZ_TwoColumns test;
    // Kind 3 is a column zone and kind 4 a row zone. The table has two of either, and the columns
    // are reported before the rows.
    struct Case
    {
        bool mColumns;
        bool mRows;
        std::vector<int32_t> mKinds;
    } cases[] = {{false, true, {4, 4}}, {true, false, {3, 3}}, {true, true, {3, 3, 4, 4}}, {false, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.mColumns << " rows " << c.mRows);
        CQZ_VCursorRectList zones;
        CQZ_VFrameContext_S_Pick pick(&test.mTest.mDocumentContext);
        // The point is far from the table, which shows that the feedback pick gathers its zones
        // wherever the point is and still returns 0.
        test.Aim(pick, -1000, -1000, c.mColumns, c.mRows);
        pick.mPickMode = CQZ_VFrameContext_S_Pick::kPickFeedback;
        pick.mCursorZones = &zones;
        EXPECT_EQ(0, test.Get().PickResizeRect(pick));
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < zones.GetCount(); ++i)
            kinds.push_back(zones.GetAt(i).GetKind());
        EXPECT_EQ(c.mKinds, kinds);
    }
}

TEST(TableResize, TheDebugDrawingFillsStripsGreenAndHandlesRed)
{
    CQZ_TwoColumns test;
    CQZ_SettingForTest debug(kQZ_KeyDebugDrawColumnResizeRects, true);
    CQZ_TestBitmapDevice device(200);
    CQZ_VFrameContext_S_Drawing drawing(&test.mTest.mDocumentContext, device.GetDC());
    // The column handles lie above the table, at negative heights, so the origin moves down to
    // bring them onto the bitmap.
    drawing.MoveOrigin(-60, 20);
    test.Get().DrawResizeRects(drawing);
    int32_t green = 0;
    int32_t red = 0;
    // Exact colours are counted over the whole bitmap, so the test does not depend on where the
    // strips and handles land.
    for (COLORREF color : device.Area(0, 0, 200, 200)) {
        green += color == RGB(0, 128, 0) ? 1 : 0;
        red += color == RGB(255, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(red, 0);
}

} // namespace
