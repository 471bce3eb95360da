// Tests of the splitter: the panes' layout, the sizing cursor, a drag by the mouse with its limit, its feedback bar and its listener.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "QP_Window_S_Splitter.h"
#include "QP_WindowClasses.h"
#include "QZ_CSSLength.h"
#include "QZ_VSplitterSizeListener.h"
#include "TestWindow.h"
#include "TestWindowInput.h"

namespace {

constexpr int kWidth = 200;
// The height gives round numbers for two equal shares: 307 less a bar of 3 leaves 304, so the
// panes lie at 0 to 152 and 155 to 307.
constexpr int kHeight = 307;

// Copies the sizes while the call runs, so a test can compare them after the drag is over. A later
// call replaces the sizes but adds to mCalls, so one surplus notification shows in the count even
// when its sizes are right.
class CRecordingListener : public CQZ_VSplitterSizeListener
{
public:
    void OnPaneSizesChanged(const CQZ_CSSLength* sizes, int32_t count, int32_t clientLength) override
    {
        mSizes.clear();
        for (int32_t i = 0; i < count; ++i)
            mSizes.push_back(sizes[i].mNumber);
        mClientLength = clientLength;
        ++mCalls;
    }

    std::vector<float> mSizes;
    int32_t mClientLength = 0;
    int mCalls = 0;
};

// The tests call Make, then SetSize where shares matter, then Layout, and only then read the
// result with PaneRect. Pane numbers run along the panes; Make and SetSize turn them into a column
// and a row.
class SplitterWindows : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QP_RegisterSplitterClass()); }

    // A splitter of `count` panes filling a hidden parent, each pane a static child of it.
    bool Make(bool column, int count, int width = kWidth, int height = kHeight)
    {
        // A column of panes is a grid 1 wide and count high, a row of panes is count wide and 1
        // high. False goes to QZ_REQUIRE_WINDOW in the calling test.
        if (!mParent.Get() || !mSplitter->Create(mParent.Get(), column ? 1 : count, column ? count : 1))
            return false;
        MoveWindow(mSplitter->GetWindow(), 0, 0, width, height, FALSE);
        for (int pane = 0; pane < count; ++pane) {
            // The panes start with no size, so any extent PaneRect finds later came from the
            // splitter.
            HWND window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, mSplitter->GetWindow(),
                                          nullptr, GetModuleHandleW(nullptr), nullptr);
            mPanes.push_back(window);
            mSplitter->SetPaneWindow(column ? 0 : pane, column ? pane : 0, window);
        }
        return true;
    }

    // The flags are set on each call, so leaving them out sets the pane's flags to 0.
    void SetSize(int pane, int32_t size, uint32_t flags = 0)
    {
        const bool column = mSplitter->IsColumn();
        mSplitter->SetPaneSize(column ? 0 : pane, column ? pane : 0, size);
        mSplitter->SetPaneFlags(column ? 0 : pane, column ? pane : 0, flags);
    }

    RECT PaneRect(int pane) const
    {
        RECT rect = {};
        GetWindowRect(mPanes[static_cast<size_t>(pane)], &rect);
        // Two points convert both corners of the rectangle at once, from screen coordinates to the
        // splitter's client area, in which the expected edges are given.
        MapWindowPoints(nullptr, mSplitter->GetWindow(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    CQZ_TestWindow mParent{kWidth, kHeight};
    // Declared after mParent, so the splitter object is destroyed before the parent window object.
    std::unique_ptr<CQP_Window_S_Splitter> mSplitter = std::make_unique<CQP_Window_S_Splitter>();
    std::vector<HWND> mPanes;
};

struct LayoutCase
{
    const char* name;
    bool column;
    int length; // along the panes
    std::vector<int32_t> sizes;
    std::vector<uint32_t> flags;
    std::vector<std::pair<int, int>> expected; // start and end along the panes; 0, 0 for a hidden pane
};

} // namespace

TEST_F(SplitterWindows, LaysOutSharesAbsolutePanesAndHiddenPanes)
{
    // The expected edges fit 4 pixels for each shown pane plus its part of the rest. For the row
    // of 407: less the bar of 3 and twice 4 it leaves 396, a quarter of that is 99, and 99 + 4 =
    // 103 is the first pane's end. The absolute size 50 gives 54 in the same way, and with a share
    // total of 0 the first pane keeps just its 4.
    const LayoutCase cases[] = {
        {"two shares in a column", true, 307, {100, 100}, {0, 0}, {{0, 152}, {155, 307}}},
        {"two shares in a row", false, 407, {100, 300}, {0, 0}, {{0, 103}, {106, 407}}},
        {"an absolute pane first", true, 307, {50, 100, 100}, {CQP_Window_S_Splitter::kAbsolute, 0, 0},
         {{0, 54}, {57, 180}, {183, 307}}},
        {"a hidden pane between two shares", true, 307, {100, -1, 100}, {0, 0, 0}, {{0, 149}, {0, 0}, {152, 307}}},
        {"a share total of 0", true, 307, {0, 0}, {0, 0}, {{0, 4}, {7, 307}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Make appends to mPanes and PaneRect counts from its start, so without this the second
        // case would measure the first case's windows.
        mPanes.clear();
        mSplitter = std::make_unique<CQP_Window_S_Splitter>();
        const int count = static_cast<int>(c.sizes.size());
        QZ_REQUIRE_WINDOW(Make(c.column, count, c.column ? kWidth : c.length, c.column ? c.length : kHeight));
        for (int pane = 0; pane < count; ++pane)
            SetSize(pane, c.sizes[static_cast<size_t>(pane)], c.flags[static_cast<size_t>(pane)]);
        mSplitter->Layout();
        for (int pane = 0; pane < count; ++pane) {
            SCOPED_TRACE(pane);
            const RECT rect = PaneRect(pane);
            const std::pair<int, int>& want = c.expected[static_cast<size_t>(pane)];
            // An end of 0 can stand for hidden because a shown pane in these cases ends at 4 or
            // more.
            if (want.second == 0) {
                EXPECT_EQ(0, rect.right - rect.left) << "hidden";
                EXPECT_EQ(0, rect.bottom - rect.top) << "hidden";
                continue;
            }
            EXPECT_EQ(want.first, c.column ? rect.top : rect.left);
            EXPECT_EQ(want.second, c.column ? rect.bottom : rect.right);
            // Across the panes each one must fill the whole splitter, whatever its share.
            EXPECT_EQ(c.column ? kWidth : kHeight, c.column ? rect.right - rect.left : rect.bottom - rect.top);
        }
    }
}

TEST_F(SplitterWindows, ShowsTheSizingCursorOverAMovableBarOnly)
{
    QZ_REQUIRE_WINDOW(Make(true, 3, kWidth, 307 + 7 + 100));
    SetSize(0, 100);
    SetSize(1, 100);
    SetSize(2, 100, CQP_Window_S_Splitter::kFixed);
    mSplitter->Layout();
    const HCURSOR sizing = LoadCursorW(nullptr, IDC_SIZENS);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // The bottom of a RECT is exclusive, so it is already the bar's first pixel row; adding 1
    // gives the middle one of the three.
    const int firstBar = PaneRect(0).bottom + 1;
    const int secondBar = PaneRect(1).bottom + 1;
    // SendMessageW returns after the splitter has handled the move, so GetCursor sees the cursor
    // it chose.
    SendMessageW(mSplitter->GetWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(10, firstBar));
    EXPECT_EQ(sizing, GetCursor()) << "between two movable panes";
    SendMessageW(mSplitter->GetWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(10, secondBar));
    EXPECT_EQ(arrow, GetCursor()) << "beside the fixed pane";
    SendMessageW(mSplitter->GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, secondBar - 1));
    EXPECT_FALSE(mSplitter->IsDragging()) << "a bar beside a fixed pane does not move";
}

TEST_F(SplitterWindows, AMouseDragReleasedBeyondTheLimitLeavesTheBarThereAndTellsTheListener)
{
    QZ_REQUIRE_WINDOW(Make(true, 2));
    CRecordingListener listener;
    mSplitter->SetSizeListener(&listener);
    mSplitter->Layout();
    CQZ_TestShownWindow shown(mParent.Get());
    // The mouse helpers take screen positions, so the bar's client position is converted first.
    POINT bar = {20, PaneRect(0).bottom + 1}; // 153
    ClientToScreen(mSplitter->GetWindow(), &bar);
    QZ_TestMouseTo(bar.x, bar.y);
    QZ_TestMouseButton(true);
    EXPECT_TRUE(mSplitter->IsDragging());
    // This is 553 in client coordinates, far below the splitter's end at 307, so the limit and not
    // the mouse decides where the bar stops.
    QZ_TestMouseTo(bar.x, bar.y + 400);
    QZ_TestMouseButton(false);
    EXPECT_FALSE(mSplitter->IsDragging());

    // The lower limit is 6 above the second pane's end: the first pane ends at 301 - 1.
    EXPECT_EQ(300, PaneRect(0).bottom);
    EXPECT_EQ(303, PaneRect(1).top);
    EXPECT_EQ(296, mSplitter->GetPaneSize(0, 0));
    EXPECT_EQ(0, mSplitter->GetPaneSize(0, 1));
    // Neither the Layout call above nor the moves during the drag may notify; the single call
    // belongs to the whole drag.
    EXPECT_EQ(1, listener.mCalls);
    EXPECT_EQ((std::vector<float>{300.0f, 4.0f}), listener.mSizes) << "each size + 4 in pixels";
    EXPECT_EQ(kHeight, listener.mClientLength);

    UpdateWindow(mParent.Get());
    HDC dc = GetDC(mSplitter->GetWindow());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Rows 300 to 302 are the bar in its new place, between the first pane's end and the second
    // pane's start.
    for (int y = 300; y < 303; ++y)
        EXPECT_EQ(face, GetPixel(dc, 100, y)) << "the bar at " << y << " shows no feedback";
    ReleaseDC(mSplitter->GetWindow(), dc);
}
