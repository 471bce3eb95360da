// Tests of the edit view window: its coordinates, its scroll bars and page commands, scrolling rectangles into view, and its back buffer read from the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QP_Application.h"
#include "QP_Window_S_EditFrame.h"
#include "QP_Window_S_EditView.h"
#include "QZ_CSSUnits.h"
#include "TestEditViewFrame.h"

namespace {

// An edit view without a document, with the pixel factor it is given.
class CFactorView : public CQP_Window_S_EditView
{
public:
    explicit CFactorView(float factor) : mFactor(factor) {}
    // The redraw overrides do nothing, since this view has no document to draw. Only the
    // arithmetic of the base class is left to run.
    void RedrawBackBuffer(const CQZ_Rect&) override {}
    void Refresh() override {}
    // This replaces the factor of the real screen, so the expected numbers don't depend on the
    // machine's DPI. The rows use it as pixels per document unit at zoom 1: with 4/3, 30 units are
    // 40 pixels.
    float GetPixelToPointFactor() override { return mFactor; }

private:
    float mFactor;
};

// A rectangle as text, so that one string comparison covers all four numbers and a failure shows
// them together. %g keeps six significant digits and drops trailing zeros, so 134.0 reads "134"
// and tiny float errors vanish.
std::string Text(const CQZ_Rect& rect)
{
    char text[96];
    snprintf(text, sizeof text, "%g,%g %gx%g", rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
    return text;
}

struct CoordinateCase
{
    float zoom;
    // The scroll position is in pixels, not in document units, so zoom and factor don't apply to
    // it.
    int32_t scrollX, scrollY;
    float factor;
    float clientX, clientY;
    float documentX, documentY;
    int32_t pixelsOfLength; // 10.3 units
    const char* visible;    // of a 200 × 100 client area
    int32_t maxX, maxY;     // of a document 300 × 90 units
};

} // namespace

// Checks the conversions against hand-computed rows. Each row gets its own view, so no zoom, size
// or scroll position carries over from the row before.
TEST(EditViewCoordinatesWindows, ConvertBothWaysRoundPixelsAndBoundTheScrolling)
{
    CQZ_TestFrameSetUp setUp;
    CQZ_TestWindow parent;
    QZ_REQUIRE_TEST_WINDOW(parent);
    // A document coordinate is (client + scroll) / (factor × zoom). In the fourth row x is (15 +
    // 30) / 1.5 = 30 and y is (0 + 60) / 1.5 = 40. The visible rectangle is rounded outwards to
    // whole units: 200 / 1.5 = 133.3 gives 134. That row's scrollY of 60 is above its maximum of
    // 35, so its expected y counts on SetScrollPosition keeping the value as given.
    const CoordinateCase cases[] = {
        {1.0f, 0, 0, 4.0f / 3.0f, 0, 0, 0, 0, 14, "0,0 150x75", 200, 20},
        {1.0f, 0, 0, 4.0f / 3.0f, 40, 20, 30, 15, 14, "0,0 150x75", 200, 20},
        {2.0f, 0, 0, 1.0f, 40, 20, 20, 10, 21, "0,0 100x50", 400, 80},
        {1.0f, 30, 60, 1.5f, 15, 0, 30, 40, 15, "20,40 134x67", 250, 35},
        {0.5f, 10, 0, 2.0f, 30, 10, 40, 10, 10, "10,0 200x100", 100, 0},
    };
    for (const CoordinateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scroll " << c.scrollX << "," << c.scrollY
                                        << " factor " << c.factor);
        CFactorView view(c.factor);
        ASSERT_TRUE(view.Create(parent.Get(), nullptr));
        // The client size enters the visible rectangle and the scroll maxima, so the 200 × 100
        // here must match the numbers in the table.
        MoveWindow(view.GetWindow(), 0, 0, 200, 100, FALSE);
        view.SetZoom(c.zoom, c.zoom);
        view.SetDocumentSize(300.0f, 90.0f);
        view.SetScrollPosition(c.scrollX, c.scrollY);

        const CQZ_Point document = view.ClientToDocument(c.clientX, c.clientY);
        EXPECT_FLOAT_EQ(c.documentX, document.GetX());
        EXPECT_FLOAT_EQ(c.documentY, document.GetY());
        // The way back must undo zoom, factor and scrolling. The tolerance is there because
        // factors such as 4/3 have no exact float value.
        const CQZ_Point back = view.DocumentToClient(document);
        EXPECT_NEAR(c.clientX, back.GetX(), 1e-4);
        EXPECT_NEAR(c.clientY, back.GetY(), 1e-4);
        // A length ignores the scroll position and is rounded to the nearest pixel: 10.3 × 1.5 =
        // 15.45 gives 15, 10.3 × 2 = 20.6 gives 21.
        EXPECT_EQ(c.pixelsOfLength, view.ToPixelsX(10.3f));
        EXPECT_EQ(c.visible, Text(view.GetVisibleRect()));
        // The maximum is the document's pixel length less the client's, and not below 0. In the
        // first row 300 × 4/3 - 200 = 200; in the last, 90 × 1 - 100 would be -10 and becomes 0.
        EXPECT_EQ(c.maxX, view.GetMaxScrollX());
        EXPECT_EQ(c.maxY, view.GetMaxScrollY()) << "0 when the document is the shorter";
    }
    // Halves go towards the larger number, not away from 0: 1.5 becomes 2, but -1.5 becomes -1.
    // Rounding away from 0 would give -2 for the second.
    EXPECT_EQ(2, CQP_Window_S_EditView::RoundPixel(1.5f)) << "a half rounds up";
    EXPECT_EQ(-1, CQP_Window_S_EditView::RoundPixel(-1.5f));
}

namespace {

// A text frame with no pane in a shown test window: its view knows only the document size it is given.
class EditViewWindows : public testing::Test
{
protected:
    // Must succeed before any other helper is used: it creates the frame that View() dereferences
    // and reads the factor that turns pixels into document units. Until then mFactor is 1 and
    // mFrame is null.
    bool Open()
    {
        if (!mParent.Get())
            return false;
        ShowWindow(mParent.Get(), SW_SHOWNOACTIVATE);
        mFrame = std::make_unique<CQZ_TestRecordingTextFrame>(nullptr);
        mFactor = static_cast<float>(QZ_GetPixel2PointFactor());
        return mFrame->Create(mParent.Get());
    }
    CQP_Window_S_EditView_S_Document& View() { return *mFrame->GetView(0); }
    // GetClientRect reports left and top as 0, so right and bottom are already the width and
    // height.
    SIZE Client()
    {
        RECT client = {};
        GetClientRect(View().GetWindow(), &client);
        return SIZE{client.right, client.bottom};
    }
    // A document this many pixels wide and high at zoom 1.
    void SetDocumentPixels(float width, float height) { View().SetDocumentSize(width / mFactor, height / mFactor); }
    // The rectangle is in document units, measured from the document's corner and not from the
    // window's, so the pixel numbers compare directly with scroll positions at zoom 1.
    CQZ_Rect PixelRect(float x, float y, float width, float height)
    {
        return CQZ_Rect(x / mFactor, y / mFactor, width / mFactor, height / mFactor);
    }
    // Scrolls as a user's drag of the thumb would, through messages to the frame, so that the
    // frame's handling and the bars take part and not just the view's stored position. The
    // position travels in the 16 high bits of wParam, which bounds the values a test can pass.
    void ScrollTo(int32_t x, int32_t y)
    {
        SendMessageW(mFrame->GetWindow(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, x),
                     reinterpret_cast<LPARAM>(mFrame->GetHorizontalScrollBar()));
        SendMessageW(mFrame->GetWindow(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, y),
                     reinterpret_cast<LPARAM>(View().GetVerticalScrollBar()));
    }
    // A scroll bar control can be switched off in two ways: as a disabled window, or by its own
    // state, which rgstate[0] gives for the bar as a whole. Either counts. GetScrollBarInfo needs
    // cbSize set first, and a failed call leaves the bar counted as enabled.
    static bool IsDisabled(HWND bar)
    {
        SCROLLBARINFO info = {};
        info.cbSize = sizeof info;
        return !IsWindowEnabled(bar) ||
               (GetScrollBarInfo(bar, OBJID_CLIENT, &info) && (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE));
    }

    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestWindow mParent{400, 300};
    // Declared after mParent so that it is destroyed first: the frame goes while its parent window
    // still exists.
    std::unique_ptr<CQZ_TestRecordingTextFrame> mFrame;
    float mFactor = 1.0f;
};

} // namespace

TEST_F(EditViewWindows, AShorterDocumentDisablesTheVerticalBarAndScrollsBackToTheTop)
{
    QZ_REQUIRE_WINDOW(Open());
    SetDocumentPixels(200.0f, 3000.0f);
    ScrollTo(0, 100);
    ASSERT_EQ(100, View().GetScrollY());
    EXPECT_FALSE(IsDisabled(View().GetVerticalScrollBar()));

    // At 50 pixels the document fits the view, so the maximum falls to 0 and the position of 100
    // is no longer valid. SetDocumentSize itself has to pull it back, as no scroll message
    // follows.
    SetDocumentPixels(200.0f, 50.0f);
    EXPECT_EQ(0, View().GetScrollY());
    EXPECT_TRUE(IsDisabled(View().GetVerticalScrollBar()));
    EXPECT_TRUE(IsDisabled(mFrame->GetHorizontalScrollBar())) << "narrower than the view too";

    SetDocumentPixels(200.0f, 3000.0f);
    EXPECT_FALSE(IsDisabled(View().GetVerticalScrollBar())) << "longer again";
    EXPECT_TRUE(IsDisabled(mFrame->GetHorizontalScrollBar()));
}

TEST_F(EditViewWindows, TheBarsRangesAreTheClientLengthPlusTheMaximumWithTheClientAsPage)
{
    QZ_REQUIRE_WINDOW(Open());
    SetDocumentPixels(1000.0f, 3000.0f);
    const SIZE client = Client();
    ASSERT_GT(client.cx, 0);
    EXPECT_EQ(1000 - client.cx, View().GetMaxScrollX());
    EXPECT_EQ(3000 - client.cy, View().GetMaxScrollY());
    const struct {
        HWND bar;
        int32_t client;
        int32_t maximum;
    } bars[] = {{mFrame->GetHorizontalScrollBar(), client.cx, View().GetMaxScrollX()},
                {View().GetVerticalScrollBar(), client.cy, View().GetMaxScrollY()}};
    for (const auto& bar : bars) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(bar.bar, SB_CTL, &info));
        EXPECT_EQ(0, info.nMin);
        // The sum is the document's length in pixels: 1000 - client + client = 1000 across and
        // 3000 down. With the client length as the page, the thumb's size shows the visible share
        // of the document.
        EXPECT_EQ(bar.client + bar.maximum, info.nMax);
        EXPECT_EQ(static_cast<UINT>(bar.client), info.nPage);
        EXPECT_FALSE(IsDisabled(bar.bar));
    }
}

TEST_F(EditViewWindows, PageCommandsStopAtTheEndsAndGoHomeAndToTheEnd)
{
    QZ_REQUIRE_WINDOW(Open());
    SetDocumentPixels(200.0f, 3000.0f);
    const int32_t page = Client().cy;
    const int32_t maximum = View().GetMaxScrollY();
    // A page is the full client height, without overlap. From maximum - 5 a page down would
    // overshoot and stops at the maximum; from page + 7 a page up leaves 7; at 0 a page up stays
    // at 0.
    const struct {
        int32_t start;
        int32_t command;
        int32_t expected;
    } cases[] = {
        {0, CQP_Window_S_EditView::kPageDownCommand, page},
        {maximum - 5, CQP_Window_S_EditView::kPageDownCommand, maximum},
        {page + 7, CQP_Window_S_EditView::kPageUpCommand, 7},
        {0, CQP_Window_S_EditView::kPageUpCommand, 0},
        {500, CQP_Window_S_EditView::kHomeCommand, 0},
        {500, CQP_Window_S_EditView::kEndCommand, maximum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " from " << c.start);
        ScrollTo(0, c.start);
        // A zero high word and a zero lParam make this look like a menu command, not a
        // notification from a control.
        SendMessageW(View().GetWindow(), WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        EXPECT_EQ(c.expected, View().GetScrollY());
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        GetScrollInfo(View().GetVerticalScrollBar(), SB_CTL, &info);
        EXPECT_EQ(c.expected, info.nPos) << "the bar follows";
    }
    // True stands for a command the view left alone, so it must not be read as success.
    EXPECT_TRUE(View().OnCommand(0, 4711, nullptr, nullptr)) << "another command is not handled";
}

TEST_F(EditViewWindows, ARectangleScrollsIntoViewWithAMarginOnlyWhenItIsOutOfSight)
{
    QZ_REQUIRE_WINDOW(Open());
    SetDocumentPixels(5000.0f, 5000.0f);
    const SIZE client = Client();
    const float width = static_cast<float>(client.cx);
    const float height = static_cast<float>(client.cy);
    // All rows start from scroll position 300,400, and the margin is 20 pixels. Above: 100 - 20 =
    // 80. Below: the bottom edge is at 520 + height, so 520 + height + 20 - height = 540. A
    // visible rectangle moves nothing, even one only 10 pixels from the edge, and neither does one
    // whose top is cut off while its bottom shows. The axes are decided separately, as the last
    // row shows.
    const struct {
        const char* name;
        CQZ_Rect rect;
        int32_t x, y;
    } cases[] = {
        {"visible", PixelRect(310, 410, 50, 20), 300, 400},
        {"above", PixelRect(310, 100, 50, 20), 300, 80},
        {"below", PixelRect(310, 500 + height, 50, 20), 300, 520 + 20},
        {"left", PixelRect(100, 410, 50, 20), 80, 400},
        {"right", PixelRect(500 + width, 410, 50, 20), 550 + 20, 400},
        {"top above, bottom inside", PixelRect(310, 390, 50, 40), 300, 400},
        {"above and right", PixelRect(500 + width, 100, 50, 20), 570, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollTo(300, 400);
        View().ScrollRectIntoView(c.rect);
        EXPECT_EQ(c.x, View().GetScrollX());
        EXPECT_EQ(c.y, View().GetScrollY());
    }

    ScrollTo(300, 400);
    // Unlike ScrollRectIntoView, this places the rectangle's top near the window's top: 1000 - 5 =
    // 995. Sideways it moves only when needed and without a margin, so x goes from 300 to exactly
    // 100.
    View().ScrollToRect(PixelRect(100, 1000, 50, 20));
    EXPECT_EQ(995, View().GetScrollY()) << "the top 5 pixels below the window's top";
    EXPECT_EQ(100, View().GetScrollX()) << "a left edge out of sight comes to the window's left";
    View().ScrollToRect(PixelRect(400, 200, 50, 20));
    EXPECT_EQ(195, View().GetScrollY());
    EXPECT_EQ(100, View().GetScrollX()) << "a left edge in sight stays";
}

namespace {

// Stripes of colour taller than the window, so that every scroll shows another picture.
const wchar_t kStripes[] =
    L"<html><body>"
    L"<p style=\"background-color: #c00000\">one two three four five six seven eight nine ten</p>"
    L"<p style=\"background-color: #00c000\">eleven twelve thirteen fourteen fifteen sixteen</p>"
    L"<p style=\"background-color: #0000c0\">seventeen eighteen nineteen twenty</p>"
    L"<p style=\"background-color: #c0c000\">one two three four five six seven eight nine ten</p>"
    L"<p style=\"background-color: #00c0c0\">eleven twelve thirteen fourteen fifteen sixteen</p>"
    L"<p style=\"background-color: #c000c0\">seventeen eighteen nineteen twenty</p>"
    L"<p style=\"background-color: #c00000\">one two three four five six seven eight nine ten</p>"
    L"<p style=\"background-color: #00c000\">eleven twelve thirteen fourteen fifteen sixteen</p>"
    L"<p style=\"background-color: #0000c0\">seventeen eighteen nineteen twenty</p>"
    L"<p style=\"background-color: #c0c000\">one two three four five six seven eight nine ten</p>"
    L"<p style=\"background-color: #00c0c0\">eleven twelve thirteen fourteen fifteen sixteen</p>"
    L"<p style=\"background-color: #c000c0\">seventeen eighteen nineteen twenty</p>"
    L"</body></html>";

// Opens a view on the striped page and compares two records: the pixels on screen and the list of
// rectangles the view redrew. Tests empty that list just before the step they examine, or earlier
// drawing would be counted too.
class EditViewBufferWindows : public testing::Test
{
protected:
    // The rectangle a paint of these client pixels draws: rounded outwards, one unit more on every side.
    std::string PaintedRect(const RECT& pixels)
    {
        // The conversion depends on the current scroll position, so a test that scrolls must ask
        // for the expected text after the scroll.
        CQZ_Rect rect = mFrame.Window().ClientToDocumentRect(pixels);
        rect.Inset(-1.0f);
        return Text(rect);
    }
    std::vector<std::string> Redrawn()
    {
        std::vector<std::string> texts;
        for (const CQZ_Rect& rect : mFrame.Window().mRedrawn)
            texts.push_back(Text(rect));
        return texts;
    }
    SIZE Client()
    {
        RECT client = {};
        GetClientRect(mFrame.Handle(), &client);
        return SIZE{client.right, client.bottom};
    }

    CQZ_TestEditViewFrame mFrame{kStripes, 400, 300};
};

} // namespace

TEST_F(EditViewBufferWindows, ALineDownMovesThePictureUpAndDrawsOnlyTheExposedStrip)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    ASSERT_NE(nullptr, mFrame.View());
    // With 10 pixels or less left to scroll, the line step could be cut short or the strip would
    // not be a full 10 rows.
    ASSERT_GT(mFrame.Window().GetMaxScrollY(), 10) << "the page is taller than the window";
    const SIZE client = Client();
    const std::vector<uint32_t> before = QZ_TestCapture(mFrame.Handle());
    mFrame.Window().mRedrawn.clear();

    SendMessageW(mFrame.mFrame->GetWindow(), WM_VSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(mFrame.Window().GetVerticalScrollBar()));
    EXPECT_EQ(10, mFrame.Window().GetScrollY());
    const std::vector<uint32_t> after = QZ_TestCapture(mFrame.Handle());
    ASSERT_EQ(before.size(), after.size());
    const size_t row = static_cast<size_t>(client.cx);
    // The captures hold the pixels row by row, so leaving out 10 × row pixels drops ten rows. Row
    // 10 of the earlier picture must equal row 0 of the later one, and so on down to the exposed
    // strip.
    const std::vector<uint32_t> moved(before.begin() + static_cast<long>(10 * row), before.end());
    const std::vector<uint32_t> kept(after.begin(), after.end() - static_cast<long>(10 * row));
    EXPECT_TRUE(moved == kept) << "the earlier picture, 10 pixels higher";
    // Guards the comparison above, which a page of one plain colour would pass without any
    // movement.
    EXPECT_NE(before, after);
    EXPECT_EQ(std::vector<std::string>{PaintedRect(RECT{0, client.cy - 10, client.cx, client.cy})}, Redrawn());
}

// An edit that scrolls the view from inside its redraw (the document got shorter under a view at its end) is
// painted by that redraw, once, not by the scroll on its own.
TEST_F(EditViewBufferWindows, AScrollWhileTheViewHoldsItsCopyBackIsLeftToTheViewsOwnPaint)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    CQZ_TestRecordingViewWindow& window = mFrame.Window();
    const SIZE client = Client();
    window.mRedrawn.clear();
    // From here on scrolling may move the position but must not draw; the strip is only marked as
    // needing paint.
    window.SuspendCopy();
    SendMessageW(mFrame.mFrame->GetWindow(), WM_VSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(window.GetVerticalScrollBar()));
    EXPECT_EQ(10, window.GetScrollY());
    EXPECT_TRUE(Redrawn().empty()) << "nothing drawn during the scroll";
    // With a null rectangle GetUpdateRect only tells whether something waits to be painted, and
    // doesn't validate it, so the check doesn't disturb the later paint.
    EXPECT_TRUE(GetUpdateRect(mFrame.Handle(), nullptr, FALSE)) << "the exposed strip waits for the paint";
    // Copying has to be allowed again before UpdateWindow, which sends the paint message at once.
    // The one strip in the list then shows that scroll and paint didn't both draw it.
    window.ResumeCopy();
    UpdateWindow(mFrame.Handle());
    EXPECT_EQ(std::vector<std::string>{PaintedRect(RECT{0, client.cy - 10, client.cx, client.cy})}, Redrawn());
    EXPECT_FALSE(GetUpdateRect(mFrame.Handle(), nullptr, FALSE));
}

namespace {

// A page long enough that a line step moves the bar's thumb by less than a pixel.
std::wstring LongPage()
{
    // The thumb's travel is shorter than the 300-pixel window, so a long page makes one step tiny
    // on the bar. For a scroll range of 18000 pixels and a travel of 250, a step of 10 moves the
    // thumb by about 0.14 pixel.
    std::wstring html = L"<html><body>";
    for (int i = 0; i < 600; ++i)
        html += L"<p>line " + std::to_wstring(i) + L"</p>";
    return html + L"</body></html>";
}

} // namespace

TEST(EditViewBarWindows, AStepRedrawsTheBarWithItsNextPaintOnlyWhenTheThumbMoves)
{
    const std::wstring html = LongPage();
    CQZ_TestEditViewFrame frame(html.c_str(), 400, 300);
    QZ_REQUIRE_WINDOW(frame.Open());
    HWND bar = frame.Window().GetVerticalScrollBar();
    // Finishes any waiting paint of the bar, so that a later update region can only come from the
    // scroll step under test.
    UpdateWindow(bar);
    const std::vector<uint32_t> before = QZ_TestCapture(bar);
    ASSERT_GT(frame.Window().GetMaxScrollY(), 100 * CQP_Window_S_EditFrame::kLineStep);

    SendMessageW(frame.mFrame->GetWindow(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    // The bar's position must follow even when nothing is repainted, or small steps would be lost
    // to whoever reads it.
    EXPECT_EQ(CQP_Window_S_EditFrame::kLineStep, GetScrollPos(bar, SB_CTL));
    EXPECT_FALSE(GetUpdateRect(bar, nullptr, FALSE)) << "the thumb stays on its pixel";

    SendMessageW(frame.mFrame->GetWindow(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(frame.Window().GetMaxScrollY(), GetScrollPos(bar, SB_CTL));
    EXPECT_TRUE(GetUpdateRect(bar, nullptr, FALSE)) << "the bar waits for its paint";
    UpdateWindow(bar);
    EXPECT_NE(before, QZ_TestCapture(bar)) << "the thumb is drawn at the end";
}

TEST_F(EditViewBufferWindows, AnUncoveredWindowIsCopiedFromTheBufferWithoutDrawing)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    const std::vector<uint32_t> before = QZ_TestCapture(mFrame.Handle());
    mFrame.Window().mRedrawn.clear();
    RECT screen = {};
    GetWindowRect(mFrame.Handle(), &screen);
    {
        // The cover lives only in this block; its end uncovers the view again.
        CQZ_TestWindow cover(screen.right - screen.left, screen.bottom - screen.top);
        SetWindowPos(cover.Get(), HWND_TOPMOST, screen.left, screen.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        UpdateWindow(cover.Get());
    }
    // What the uncovering asks for, whether or not the system kept the pixels.
    InvalidateRect(mFrame.Handle(), nullptr, FALSE);
    UpdateWindow(mFrame.Handle());
    // An empty list with an unchanged picture means that the paint took its pixels from the back
    // buffer and not from the document.
    EXPECT_TRUE(mFrame.Window().mRedrawn.empty());
    EXPECT_TRUE(before == QZ_TestCapture(mFrame.Handle()));
}

TEST_F(EditViewBufferWindows, ASizeWhileSizingKeepsTheBufferUntilThePaintRebuildsItOnce)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    CQP_Application application;
    HBITMAP buffer = mFrame.Window().GetBackBuffer();
    ASSERT_NE(nullptr, buffer);
    mFrame.Window().mRedrawn.clear();

    // The flag has to be set before the windows move, because the view decides while handling the
    // size change whether to keep its buffer.
    application.SetFlags(CQP_Application::kMovingOrSizing, true);
    MoveWindow(mFrame.mFrame->GetWindow(), 0, 0, 400, 300, FALSE);
    // The view's own window changes size here, so the kept buffer no longer fits it. kDropAtPaint
    // records that until the next paint.
    MoveWindow(mFrame.Handle(), 0, 0, 395, 298, FALSE);
    EXPECT_EQ(buffer, mFrame.Window().GetBackBuffer()) << "kept while the user sizes";
    EXPECT_TRUE(mFrame.Window().HasViewFlags(CQP_Window_S_EditView::kDropAtPaint));
    EXPECT_TRUE(mFrame.Window().mRedrawn.empty());

    application.SetFlags(CQP_Application::kMovingOrSizing, false);
    InvalidateRect(mFrame.Handle(), nullptr, FALSE);
    UpdateWindow(mFrame.Handle());
    const SIZE client = Client();
    // One entry for the whole client area shows a single rebuild, at the final size, however many
    // size changes came before.
    EXPECT_EQ(std::vector<std::string>{PaintedRect(RECT{0, 0, client.cx, client.cy})}, Redrawn());
    EXPECT_EQ(client.cx, mFrame.Window().GetBackBufferSize().cx);
    EXPECT_EQ(client.cy, mFrame.Window().GetBackBufferSize().cy);
    EXPECT_FALSE(mFrame.Window().HasViewFlags(CQP_Window_S_EditView::kDropAtPaint));
}

TEST_F(EditViewBufferWindows, ARaisedColourCounterRedrawsTheWholeClientArea)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    CQP_Application application;
    application.NoteColorChange();
    // Emptied after the colour change, so the list shows what the paint draws.
    mFrame.Window().mRedrawn.clear();
    // Only a small corner is invalidated, yet the whole client area must be redrawn: the rest of
    // the buffer still holds the old colours and would be copied from later.
    const RECT corner = {0, 0, 20, 20};
    InvalidateRect(mFrame.Handle(), &corner, FALSE);
    UpdateWindow(mFrame.Handle());
    const SIZE client = Client();
    EXPECT_EQ(std::vector<std::string>{PaintedRect(RECT{0, 0, client.cx, client.cy})}, Redrawn());

    mFrame.Window().mRedrawn.clear();
    InvalidateRect(mFrame.Handle(), &corner, FALSE);
    UpdateWindow(mFrame.Handle());
    EXPECT_TRUE(mFrame.Window().mRedrawn.empty()) << "the change is seen once";
}

TEST_F(EditViewBufferWindows, NestedSuspensionsCopyNothingUntilTheLastResume)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    CQP_Window_S_EditView_S_Document& window = mFrame.Window();
    const CQZ_Rect area = window.ClientToDocumentRect(RECT{0, 0, 40, 40});
    HDC memory = window.OpenBackBufferDC();
    ASSERT_NE(nullptr, memory);
    const RECT pixels = {0, 0, 40, 40};
    // Black is painted straight into the buffer, past the document, so a black pixel on screen can
    // only have come from a copy. The stripes contain no black background.
    FillRect(memory, &pixels, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const auto cornerIsBlack = [&] {
        HDC screen = GetDC(mFrame.Handle());
        const COLORREF color = GetPixel(screen, 5, 5);
        ReleaseDC(mFrame.Handle(), screen);
        return color == RGB(0, 0, 0);
    };

    window.SuspendCopy();
    window.SuspendCopy();
    // While copying is suspended this call only notes the area as pending. The screen keeps its
    // old pixels.
    window.CopyToWindow(memory, area);
    window.CloseBackBufferDC(memory);
    EXPECT_FALSE(cornerIsBlack());
    window.ResumeCopy();
    window.CopyPending();
    EXPECT_FALSE(cornerIsBlack()) << "one suspension is left";
    window.ResumeCopy();
    window.CopyPending();
    EXPECT_TRUE(cornerIsBlack()) << "the pending rectangle is copied";
    EXPECT_TRUE(window.GetPendingRect().IsEmpty());
    // One resume more than there were suspensions. A count of -1 would let the next SuspendCopy
    // reach just 0, and copying would not be held back.
    window.ResumeCopy();
    EXPECT_EQ(0, window.GetCopySuspension()) << "never below 0";
}

TEST_F(EditViewBufferWindows, EachCloseOfTheBuffersContextGivesBackTheStateItsOpenFound)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    CQP_Window_S_EditView_S_Document& window = mFrame.Window();
    const auto origin = [](HDC dc) {
        // Starts at 1,1 so that a failed GetViewportOrgEx isn't mistaken for an origin of 0.
        POINT point = {1, 1};
        GetViewportOrgEx(dc, &point);
        return point.y;
    };
    HDC outer = window.OpenBackBufferDC();
    ASSERT_NE(nullptr, outer);
    SetViewportOrgEx(outer, 0, -40, nullptr);
    // Opened while the outer use is still active, as when one drawing routine calls another.
    // Closes must come in the reverse order of the opens, since each one restores what its own
    // open found.
    HDC inner = window.OpenBackBufferDC();
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(window.GetBackBuffer(), GetCurrentObject(inner, OBJ_BITMAP)) << "a nested user draws into the buffer";
    SetViewportOrgEx(inner, 0, -70, nullptr);
    window.CloseBackBufferDC(inner);
    EXPECT_EQ(-40, origin(outer)) << "the outer user's state";
    window.CloseBackBufferDC(outer);

    // After the last close a new open must start afresh: origin 0, not the -40 or -70 set before,
    // and the buffer's bitmap selected.
    HDC again = window.OpenBackBufferDC();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(0, origin(again));
    EXPECT_EQ(window.GetBackBuffer(), GetCurrentObject(again, OBJ_BITMAP));
    window.CloseBackBufferDC(again);
}
