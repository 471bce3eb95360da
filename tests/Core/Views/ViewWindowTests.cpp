// Tests of the document view in the tests' view window: the paint cycle, the highlights, focus, the layout notices' animation bits and the flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QZ_LayoutUpdate.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VApplication.h"
#include "QZ_VHighlight.h"
#include "TestClocks.h"
#include "TestViewDocument.h"
#include "TestViewWindow.h"
#include "TestWindow.h"

namespace {

// Puts a document view into a child window of a real test window, drives it with selections,
// scrolls, commands and notices, and checks the pixels and the view state that result. Each test
// builds a CQZ_ShownView and passes QZ_REQUIRE_SHOWN before it touches the view. Highlights are
// drawn by inverting pixels, so the highlight tests copy a plain picture first and compare later
// ones with it by XOR with white. That copy has to be taken while no caret is on the screen, which
// is why many tests make the editor non-interactive for the first paint and interactive again
// afterwards.
constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;
constexpr uint32_t kWhite = 0xFFFFFF;

// A page shown by a view in a view window, a child of a shown test window. The layout runs for the
// window's visible area.
class CQZ_ShownView
{
public:
    // The view and the layout are attached before LayOut runs, because the visible rectangle comes
    // from the view in its window. If ShowAttached fails, the constructor returns without a layout
    // and the object still exists, so a test has to ask IsMade first. A parentWidth above kWidth
    // leaves room beside the view for a second one.
    explicit CQZ_ShownView(const wchar_t* html, int32_t parentWidth = kWidth)
        : mDocument(html), mParent(parentWidth, kHeight)
    {
        if (!mWindow.ShowAttached(mParent.Get(), kWidth, kHeight, &mView, &mDocument.Layout()))
            return;
        mDocument.LayOut(mView.GetVisibleRect());
    }
    bool IsMade() const { return mWindow.GetWindow() != nullptr; }

    // The document is declared first so that it is destroyed last, after the window and the view
    // that were given the address of its layout.
    CQZ_TestViewDocument mDocument;
    CQZ_TestWindow mParent;
    CQZ_TestViewWindow mWindow;
    CQZ_VView mView;
};

// The pixels a rectangle of document points covers at scale 1 without scrolling.
RECT PixelsOf(const CQZ_TestViewWindow& window, const CQZ_Rect& rect)
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    window.GetMapping().DocToWindowRect(rect, left, top, right, bottom);
    return RECT{left, top, right, bottom};
}

// Every changed pixel is the inverse of what it was; returns how many changed.
int32_t ExpectOnlyInversions(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after)
{
    int32_t changed = 0;
    // The length of the first picture bounds the loop and indexes the second as well, so both have
    // to come from windows of the same size.
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        ++changed;
        // XOR with white flips all 24 colour bits: 0xFFFFFF becomes 0x000000 and 0x123456 becomes
        // 0xEDCBA9. A pixel inverted twice is back at its old value, so it was skipped above and
        // does not count as changed.
        EXPECT_EQ(before[i] ^ kWhite, after[i]) << "pixel " << i;
        // The first pixel that is no exact inverse ends the loop, so a wrong picture gives one
        // failure instead of up to 120000. The count returned is then only partial.
        if (before[i] != (after[i] ^ kWhite))
            break;
    }
    return changed;
}

// The pixel in the middle of the rectangle, inverted.
void ExpectCentreInverted(const CQZ_TestViewWindow& window, const std::vector<uint32_t>& before, const CQZ_Rect& rect)
{
    const RECT pixels = PixelsOf(window, rect);
    const int32_t x = (pixels.left + pixels.right) / 2;
    const int32_t y = (pixels.top + pixels.bottom) / 2;
    // Pixels are stored row by row: with a width of 400, x 10 and y 20 give index 20 * 400 + 10 =
    // 8010. The index is not checked, so the rectangle's centre must lie inside the window.
    EXPECT_EQ(before[static_cast<size_t>(y * window.GetWidth() + x)] ^ kWhite, window.GetPixel(x, y))
        << "at " << x << "," << y;
}

// As a macro it expands in the test body itself, where leaving early ends the test; inside a
// helper function it would end only the helper.
#define QZ_REQUIRE_SHOWN(test) QZ_REQUIRE_WINDOW((test).IsMade())

} // namespace

// ---- Paint cycle ----

TEST(ViewPaintWindows, AFirstPaintPutsTheCaretAtTheFirstCaretPositionExceptInBrowserMode)
{
    for (bool browsing : {false, true}) {
        SCOPED_TRACE(browsing ? "browser mode" : "editing");
        CQZ_ShownView test(L"<p>one</p><p>two</p>");
        QZ_REQUIRE_SHOWN(test);
        // The mode has to be set before Update, since the paint it causes is what places the
        // caret. Each mode gets a fresh view for the same reason: a second paint would no longer
        // be the first.
        test.mDocument.mEditor.SetBrowserMode(browsing);
        test.mView.Update();
        if (browsing) {
            EXPECT_TRUE(test.mView.GetSelection().IsEmpty());
            continue;
        }
        EXPECT_TRUE(test.mView.GetSelection().IsEqual(QZ_TestRange({0, 0, 0}, {0, 0, 0})));
    }
}

TEST(ViewPaintWindows, AnInvalidLayoutPaintsWhite)
{
    CQZ_ShownView test(L"<p>one two three</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mWindow.Paint(true);
    const std::vector<uint32_t> text = test.mWindow.GetPixels();
    // Without this check a window that draws nothing at all would pass the loop below, which only
    // looks for white.
    ASSERT_NE(text.end(), std::find_if(text.begin(), text.end(), [](uint32_t pixel) { return pixel != kWhite; }))
        << "the text is drawn";
    test.mDocument.Layout().Invalidate();
    test.mWindow.Paint(true);
    for (uint32_t pixel : test.mWindow.GetPixels())
        ASSERT_EQ(kWhite, pixel);
}

TEST(ViewPaintWindows, ADirtyAreaOutsideTheVisibleAreaDrawsNothingAndIsForgotten)
{
    CQZ_ShownView test(L"<p>one</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mDocument.mEditor.SetInteractive(0);
    test.mWindow.Paint(false); // the layout's notice: a full layout is drawn whole
    // The fill is a colour that the page does not use, so any drawing, even of white background,
    // would show up as a changed pixel.
    test.mWindow.Fill(0x123456);
    test.mView.AddDirtyRect(CQZ_Rect(0, 5000, 20, 20));
    test.mWindow.Paint(false);
    // The rectangle has to be dropped although nothing was drawn for it; otherwise it would still
    // be waiting at the next paint.
    EXPECT_TRUE(test.mView.GetDirtyRect().IsEmpty());
    for (uint32_t pixel : test.mWindow.GetPixels())
        ASSERT_EQ(0x123456u, pixel);
}

// A shown caret that the drawing reaches is taken in and shown again after it; one the drawing does not
// reach stays on the screen as it is, unless it is out of date; one out of sight has no pixels to clear.
TEST(ViewPaintWindows, TheDirtyAreaTakesInTheShownHighlightsItMeetsOrThatAreOutOfDate)
{
    CQZ_ShownView test(L"<p>one two three</p><p>four</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mView.SetFocus();
    test.mView.Update();
    CQZ_Rect caret;
    test.mView.GetCaretHighlight().GetBounds(caret);
    // Starts one point below the caret's top, so it meets the caret without covering it. The union
    // with the caret is then larger than the dirty rectangle, and the comparison below can tell
    // the two outcomes apart.
    const CQZ_Rect overCaret(caret.GetX(), caret.GetY() + 1, 10, 2);
    const CQZ_Rect elsewhere(150, 150, 10, 10);
    const struct
    {
        const char* name;
        float scrollY;
        CQZ_Rect dirty;
        bool outOfDate;
        bool takenIn;
    } cases[] = {{"met by the drawing", 0.0f, overCaret, false, true},
                 {"apart from the drawing", 0.0f, elsewhere, false, false},
                 {"apart and out of date", 0.0f, elsewhere, true, true},
                 {"scrolled out of sight", 1000.0f, CQZ_Rect(150, 1150, 10, 10), true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case the scroll of 1000 moves the caret above the window, while the dirty
        // rectangle at y 1150 lands at 150, inside the visible 300. Only the caret is out of sight
        // there, not the drawing.
        test.mWindow.SetScroll(0.0f, c.scrollY);
        ASSERT_TRUE(test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kShown));
        test.mView.GetCaretHighlight().SetState(CQZ_VHighlight::kStateMark, c.outOfDate);
        test.mView.AddDirtyRect(c.dirty);
        // PreparePaint and FinishPaint are called by hand with nothing drawn between them, so the
        // dirty rectangle and the highlight's state can be read just as a drawing would find them.
        test.mView.PreparePaint();
        CQZ_Rect expected(c.dirty);
        if (c.takenIn)
            expected.Union(caret);
        EXPECT_TRUE(expected.Equals(test.mView.GetDirtyRect()));
        // The caret stops counting as shown in two situations: when the drawing takes it in, and
        // when it is scrolled out of sight. Only the case apart from the drawing, with an
        // up-to-date caret, keeps the state.
        EXPECT_EQ(c.takenIn || c.scrollY > 0.0f, !test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kShown));
        test.mView.FinishPaint();
        // Scrolling back and painting whole puts the caret on the screen again, which the
        // assertion at the top of the next round relies on.
        test.mWindow.SetScroll(0.0f, 0.0f);
        test.mWindow.Paint(true);
    }
}

TEST(ViewPaintWindows, ACaretShownOutOfSightIsDrawnWhenScrolledBack)
{
    CQZ_ShownView test(L"<p>one two three</p><p>four</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mView.Update();
    // Copied before the view gets the focus, so the caret's pixels are still plain in it.
    const std::vector<uint32_t> plain = test.mWindow.GetPixels();
    test.mWindow.SetScroll(0.0f, 1000.0f);
    test.mWindow.Paint(true);
    // Taking the focus while scrolled away marks the caret as shown although none of its pixels is
    // on the screen. The paint after scrolling back must not trust that mark and invert only to
    // remove it: two inversions would cancel out and the count would be 0.
    test.mView.SetFocus();
    ASSERT_TRUE(test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kShown));
    test.mWindow.SetScroll(0.0f, 0.0f);
    test.mWindow.Paint(true);
    const std::vector<uint32_t> back = test.mWindow.GetPixels();
    EXPECT_GT(ExpectOnlyInversions(plain, back), 0) << "the caret's pixels, inverted once";
}

// ---- Highlights ----

TEST(ViewHighlightWindows, TheFocusedViewShowsTheCaretAndTheOtherTheSelection)
{
    CQZ_ShownView test(L"<p>one two three</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mDocument.mEditor.SetInteractive(0);
    test.mWindow.Paint(true);
    const std::vector<uint32_t> plain = test.mWindow.GetPixels();
    test.mDocument.mEditor.SetInteractive(1);
    test.mView.SetFocus();
    ASSERT_TRUE(test.mView.HasFocus());
    // Equal ends make a caret, here before the "t" of "two". The third number counts characters
    // from the start of the paragraph.
    test.mView.SelectRange(QZ_TestRange({0, 0, 4}, {0, 0, 4}), false);
    ExpectCentreInverted(test.mWindow, plain, test.mView.GetCaretRect());
    EXPECT_GT(ExpectOnlyInversions(plain, test.mWindow.GetPixels()), 0);

    test.mView.SelectRange(QZ_TestRange({0, 0, 0}, {0, 0, 7}), false);
    // The caret highlight also carries a selection's rectangles. Characters 0 to 7 are "one two",
    // so there is at least one rectangle whose centre can be tested.
    const CQZ_VHighlight selection(test.mView.GetCaretHighlight());
    ASSERT_GT(selection.GetRectCount(), 0);
    ExpectCentreInverted(test.mWindow, plain, selection.GetRect(0));
    ExpectOnlyInversions(plain, test.mWindow.GetPixels());
}

// Only what one of the two selections covers is inverted: the copy to the screen covers the difference.
TEST(ViewHighlightWindows, ARedrawInvertsOnlyTheDifference)
{
    CQZ_ShownView test(L"<p>one two three four five six</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mView.SetFocus();
    test.mWindow.Paint(true);
    // The selection grows from 12 to 14 characters, from "one two thre" to "one two three " with
    // its space. The first 12 are inverted already and must be left alone, because inverting them
    // again would make them look unselected.
    test.mView.SelectRange(QZ_TestRange({0, 0, 0}, {0, 0, 12}), false);
    CQZ_Rect before;
    test.mView.GetCaretHighlight().GetBounds(before);
    test.mView.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 14}));
    test.mView.RedrawSelectionHighlight();
    CQZ_Rect after;
    test.mView.GetCaretHighlight().GetBounds(after);
    const CQZ_Rect copied = test.mWindow.GetLastBufferCopy();
    // Two added characters are far narrower than a third of the old twelve, so copying the whole
    // highlight to the screen would fail here. The two checks after it pin the copy to the gap
    // between the old and the new right edge, with a pixel or two to spare for rounding.
    EXPECT_LT(copied.GetWidth(), before.GetWidth() / 3) << "only the two added characters";
    EXPECT_GE(copied.GetX(), before.GetRight() - 2);
    EXPECT_LE(copied.GetRight(), after.GetRight() + 1);
    const std::vector<uint32_t> redrawn = test.mWindow.GetPixels();
    // A whole repaint serves as the reference: drawing only the difference must leave the same
    // picture as drawing everything anew.
    test.mWindow.Paint(true);
    const std::vector<uint32_t> repainted = test.mWindow.GetPixels();
    for (size_t i = 0; i < redrawn.size(); ++i)
        if (redrawn[i] != repainted[i])
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << " differs from a whole repaint";
}

TEST(ViewHighlightWindows, ShowingAHighlightTwiceHidesIt)
{
    CQZ_ShownView test(L"<p>one two</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mDocument.mEditor.SetInteractive(0);
    test.mWindow.Paint(true);
    const std::vector<uint32_t> plain = test.mWindow.GetPixels();
    CQZ_VHighlight highlight;
    highlight.AddRect(CQZ_Rect(10, 10, 40, 20));
    test.mView.ShowHighlight(highlight, true);
    EXPECT_GT(ExpectOnlyInversions(plain, test.mWindow.GetPixels()), 0);
    // Inverting twice gives back the original, so a second call with the same highlight removes
    // it. Code that shows a highlight therefore has to know whether it is on the screen already.
    // Comparing the whole picture also catches stray pixels outside the rectangle.
    test.mView.ShowHighlight(highlight, true);
    EXPECT_EQ(plain, test.mWindow.GetPixels());
}

// Two views side by side in one window; the focus moves from the first to the second.
TEST(ViewHighlightWindows, LosingTheFocusHidesTheCaretAndKeepsASelection)
{
    for (bool collapsed : {true, false}) {
        SCOPED_TRACE(collapsed ? "a caret" : "a selection");
        CQZ_ShownView test(L"<p>one two three</p>", 2 * kWidth);
        QZ_REQUIRE_SHOWN(test);
        // The second window and its view are declared after the first, so they are destroyed
        // before the parent window and the layout that they use.
        CQZ_TestViewWindow second;
        // The parent is 800 wide here, which leaves 400 beside the first view for this one.
        ASSERT_TRUE(second.CreateChild(test.mParent.Get(), kWidth, kHeight, kWidth));
        CQZ_VView other;
        second.AttachView(&other, &test.mDocument.Layout());
        test.mDocument.mEditor.SetInteractive(0);
        test.mWindow.Paint(true);
        const std::vector<uint32_t> plain = test.mWindow.GetPixels();
        test.mDocument.mEditor.SetInteractive(1);
        test.mView.SetFocus();
        test.mView.SelectRange(collapsed ? QZ_TestRange({0, 0, 4}, {0, 0, 4}) : QZ_TestRange({0, 0, 4}, {0, 0, 7}),
                               false);
        const std::vector<uint32_t> focused = test.mWindow.GetPixels();
        ASSERT_NE(plain, focused);
        other.SetFocus();
        ASSERT_TRUE(other.HasFocus());
        // The state bit is checked on the view that lost the focus, because the assertion above
        // only speaks for the one that gained it.
        EXPECT_FALSE(test.mView.GetViewState() & CQZ_VView::kFocused);
        if (collapsed)
            EXPECT_EQ(plain, test.mWindow.GetPixels()) << "no caret without the focus";
        else
            EXPECT_EQ(focused, test.mWindow.GetPixels()) << "the selection stays";
        // A selection stayed on the screen all the time, so getting the focus back must not invert
        // it again; that would wipe it out. The caret was removed and has to be inverted once.
        // Both therefore end in the same picture as before.
        test.mView.SetFocus();
        EXPECT_EQ(focused, test.mWindow.GetPixels()) << "the caret comes back";
    }
}

TEST(ViewHighlightWindows, WhileABoxIsOpenTheCaretHighlightIsRedrawnWithoutTheFocus)
{
    CQZ_ShownView test(L"<p>one two three</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mDocument.mEditor.SetInteractive(0);
    test.mWindow.Paint(true);
    const std::vector<uint32_t> plain = test.mWindow.GetPixels();
    test.mDocument.mEditor.SetInteractive(1);
    // The test means something only without the focus, since a focused view would show the caret
    // anyway.
    ASSERT_FALSE(test.mView.HasFocus());
    // The guard holds its count to the end of the test, so the redraw below runs as if a box were
    // open. That count is what lets the highlight appear in a view without the focus.
    CQZ_VApplicationCountGuard modal(CQZ_VApplicationCountGuard::ECount::kModal);
    test.mView.SetSelection(QZ_TestRange({0, 0, 4}, {0, 0, 4}));
    test.mView.RedrawSelectionHighlight();
    EXPECT_TRUE(test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kShown));
    ExpectCentreInverted(test.mWindow, plain, test.mView.GetCaretRect());
}

// ---- Layout notices ----

TEST(ViewNoticeWindows, FullLayoutsForgetWhatTheLastDrawingMet)
{
    struct Case
    {
        int32_t mCode;
        bool mClears;
    };
    const Case cases[] = {{1, true}, {8, true}, {9, true}, {7, false}, {13, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCode);
        // The blinking text is what makes the paint set animation bits; the assertion below
        // confirms that there is something to clear. Each code gets its own view, since a notice
        // that clears the bits would leave the next case nothing to keep.
        CQZ_ShownView test(L"<p style=\"text-decoration: blink\">one two three</p>");
        QZ_REQUIRE_SHOWN(test);
        test.mWindow.Paint(true);
        ASSERT_NE(0, test.mView.GetAnimationFlags());
        CQZ_LayoutUpdate update;
        update.SetCode(c.mCode);
        // The notice is handed straight to the view with no paint in between, because a new
        // drawing of the blinking text could set the bits again and hide that they were cleared.
        test.mView.OnLayoutUpdated(update);
        EXPECT_EQ(c.mClears, test.mView.GetAnimationFlags() == 0);
    }
}

// ---- Flash ----

TEST(ViewFlashWindows, AFlashShowsLevelsOneTwoOneAndEndsWithARepaint)
{
    CQZ_ShownView test(L"<p>one two three</p>");
    QZ_REQUIRE_SHOWN(test);
    test.mWindow.Paint(true);
    CQZ_TestClocks clocks(1000000, 10, 0, 0, 0);
    // The number of levels is kept rather than an iterator, because the list grows during the
    // flash and growth can invalidate iterators. Levels painted earlier are left out of the
    // comparison this way.
    const size_t paints = test.mWindow.GetPaintedFlashLevels().size();
    test.mView.FlashRect(CQZ_Rect(20, 20, 30, 10));
    const std::vector<int32_t>& levels = test.mWindow.GetPaintedFlashLevels();
    // FlashRect returns only when the flash is over. Levels 1, 2 and 1 wait 50 ms each, so the
    // clock moves from 1000000 to 1000150; the final 0 is the repaint without a flash.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 1, 0}), std::vector<int32_t>(levels.begin() + paints, levels.end()));
    EXPECT_EQ(1000150u, QZ_GetTickTime()) << "each level waited out its 50 ms on the clock";
    EXPECT_EQ(0, test.mView.GetFlashLevel());
}

// ---- Zoom ----

namespace {

// Reads the scale through both axes and expects them equal, so the zoom tests need to compare only
// one number.
float HorizontalScale(CQZ_VView& view)
{
    float x = 0.0f;
    float y = 0.0f;
    view.GetScale(x, y);
    EXPECT_EQ(x, y);
    return x;
}

// A null text leaves the record's value string alone, while an empty one is assigned like any
// other. The result is the view's answer: 1 for a command it knows, 0 for one it does not.
int32_t RunCommand(CQZ_VView& view, int32_t id, const wchar_t* text = nullptr)
{
    CQZ_VCommandRecord record;
    record.mCommandID = id;
    if (text)
        record.mValueString = text;
    return view.DoCommand(record);
}

// Asks as an opening menu does and keeps only the checked and enabled bits: 3 is enabled and
// checked, 2 enabled only, 0 neither. Other bits, such as the mark, are masked off so that they
// cannot disturb the comparison.
uint8_t StateOf(CQZ_VView& view, int32_t id)
{
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mCommandID = id;
    EXPECT_EQ(1, view.UpdateCommand(record));
    return static_cast<uint8_t>(record.mState & (CQZ_VCommandRecord::kChecked | CQZ_VCommandRecord::kEnabled));
}

} // namespace

TEST(ViewZoomWindows, TheScaleCommandsSetAndCheckTheirScale)
{
    CQZ_ShownView test(L"<p>one</p>");
    QZ_REQUIRE_SHOWN(test);
    // SetScale writes its factor to this setting, as the check for "1.500000" below shows, so the
    // test first puts a value of its own there.
    CQZ_TestSettingValue scale(kQZ_KeyDocumentScaleFactor, L"1.0");
    const struct
    {
        int32_t mID;
        float mScale;
    } commands[] = {{3550, 0.33f}, {3570, 0.5f}, {3590, 0.75f}, {3610, 1.0f}, {3630, 1.5f}, {3650, 2.0f}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.mID);
        EXPECT_EQ(1, RunCommand(test.mView, command.mID));
        EXPECT_EQ(command.mScale, HorizontalScale(test.mView));
        // After each command all six are asked again, so a check mark left on the previous scale
        // would be found.
        for (const auto& other : commands)
            EXPECT_EQ(other.mID == command.mID ? 3 : 2, StateOf(test.mView, other.mID)) << "command " << other.mID;
    }
    test.mView.SetScale(1.5f);
    EXPECT_STREQ(L"1.500000", QZ_GetStringSetting(kQZ_KeyDocumentScaleFactor));
    EXPECT_EQ(0, RunCommand(test.mView, 4242)) << "not a command of the view";
}

TEST(ViewZoomWindows, IncreaseAndDecreaseStopAtTheLimits)
{
    CQZ_ShownView test(L"<p>one</p>");
    QZ_REQUIRE_SHOWN(test);
    CQZ_TestSettingValue scale(kQZ_KeyDocumentScaleFactor, L"1.0");
    struct Case
    {
        float mFrom;
        int32_t mID;
        float mTo;
        uint8_t mStateAfter;
    };
    // The step is 0.1 and the range 0.1 to 10: 9.95 + 0.1 would be 10.05 and stops at 10, 0.15 -
    // 0.1 would be 0.05 and stops at 0.1. The two ends differ in state: decreasing is disabled at
    // 0.1, while increasing stays enabled at 10 and simply changes nothing.
    const Case cases[] = {{9.95f, 3730, 10.0f, 2}, {10.0f, 3730, 10.0f, 2}, {1.0f, 3730, 1.1f, 2},
                          {0.15f, 3750, 0.1f, 0},  {0.1f, 3750, 0.1f, 0},   {1.0f, 3750, 0.9f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mID << " from " << c.mFrom);
        test.mView.SetScale(c.mFrom);
        RunCommand(test.mView, c.mID);
        EXPECT_NEAR(c.mTo, HorizontalScale(test.mView), 1e-6f);
        EXPECT_EQ(c.mStateAfter, StateOf(test.mView, c.mID));
    }
}

TEST(ViewZoomWindows, TheScaleFieldReadsAndShowsAPercentage)
{
    CQZ_ShownView test(L"<p>one</p>");
    QZ_REQUIRE_SHOWN(test);
    CQZ_TestSettingValue scale(kQZ_KeyDocumentScaleFactor, L"1.0");
    CQZ_TestSettingValue factors(kQZ_KeyViewZoomFactors, L"50%;100%;200%");
    struct Case
    {
        const wchar_t* mText;
        float mScale;
    };
    // Text is read as a percentage, with or without the sign. "5" means 0.05 and is raised to the
    // lower limit of 0.1, as is "abc", which holds no number; an empty text gives 1.0. Each case
    // starts from 2.0, which none of them ends with, so a command that did nothing would fail.
    const Case cases[] = {{L"", 1.0f}, {L"5", 0.1f}, {L"150", 1.5f}, {L"150%", 1.5f}, {L"abc", 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mText)));
        test.mView.SetScale(2.0f);
        RunCommand(test.mView, 3690, c.mText);
        EXPECT_FLOAT_EQ(c.mScale, HorizontalScale(test.mView));
    }
    // 150% is not among the three factors set above, so the list of choices has to get it added at
    // its end.
    test.mView.SetScale(1.5f);
    const struct
    {
        int32_t mReason;
        const wchar_t* mText;
        const wchar_t* mChoices;
    } phases[] = {{CQZ_VCommandRecord::kToolbarCreated, L"150%", L""},
                  {CQZ_VCommandRecord::kChoicesWanted, L"", L"50%;100%;200%;150%"},
                  {CQZ_VCommandRecord::kShortcutTyped, L"", L""}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.mReason);
        CQZ_VCommandRecord record(phase.mReason);
        record.mCommandID = 3690;
        record.mRequester = 3;
        ASSERT_EQ(1, test.mView.UpdateCommand(record));
        EXPECT_STREQ(phase.mText, record.mValueString.GetText());
        CQZ_String choices;
        record.mChoices.Join(choices, L';');
        EXPECT_STREQ(phase.mChoices, choices.GetText());
        EXPECT_TRUE(record.IsEnabled());
        EXPECT_TRUE(record.mState & CQZ_VCommandRecord::kMarked);
    }
    // A record that already carries a value asks whether this value is the current one, and at
    // scale 1.5 the answer for "150%" is a check mark.
    CQZ_VCommandRecord checked;
    checked.mCommandID = 3690;
    checked.mValueString = L"150%";
    test.mView.UpdateCommand(checked);
    EXPECT_TRUE(checked.IsChecked());
}

// ---- Notifications ----

TEST(ViewNotificationWindows, EachKindHasItsAnswerAndItsEffect)
{
    const CQZ_ContentRange word = QZ_TestRange({0, 1, 0}, {0, 1, 3});
    const CQZ_ContentRange caret = QZ_TestRange({0, 0, 2}, {0, 0, 2});
    struct Case
    {
        int32_t mKind;
        bool mFocused;
        bool mSelected; // the view holds `caret` before
        bool mAnswered;
        const char* mSelectionAfter; // "word", "caret", "first" (the first caret position) or "none"
        bool mDetached;
    };
    // Kinds 5 and 7 are answered only with the focus, and 7 also needs a selection. Kind 9 puts
    // the caret at the first position if there is none and leaves an existing one alone. Kinds 2
    // and 3 select the range sent along, 4 empties the selection, and 1 detaches the view. The
    // unknown kind 42 changes nothing.
    const Case cases[] = {
        {1, true, true, false, "caret", true},  {2, false, true, false, "word", false},
        {3, false, true, false, "word", false}, {4, false, true, false, "none", false},
        {5, true, true, true, "caret", false},  {5, false, true, false, "caret", false},
        {6, false, false, true, "none", false}, {7, true, true, true, "caret", false},
        {7, true, false, false, "none", false}, {7, false, true, false, "caret", false},
        {8, true, true, false, "caret", false}, {9, false, false, true, "first", false},
        {9, true, true, true, "caret", false},  {42, true, true, false, "caret", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.mKind << (c.mFocused ? ", focused" : "")
                                        << (c.mSelected ? ", a caret" : ""));
        CQZ_ShownView test(L"<p>one two</p><p>three</p>");
        QZ_REQUIRE_SHOWN(test);
        if (c.mSelected)
            test.mView.SetSelection(caret);
        // Without the focus wanted, it is given to the parent explicitly, so that the case does
        // not depend on where it happened to be.
        if (c.mFocused)
            test.mView.SetFocus();
        else
            SetFocus(test.mParent.Get());
        CQZ_VViewNotification notification(&test.mDocument.mContext, c.mKind);
        notification.mRange = word;
        test.mView.HandleNotification(notification);
        EXPECT_EQ(c.mAnswered, notification.mAnswered);
        // The answering view is filled in only together with the answer; otherwise it stays null.
        EXPECT_EQ(c.mAnswered ? &test.mView : nullptr, notification.moAnsweringView);
        const std::string after = c.mSelectionAfter;
        // The view object outlives its window, so the selection can still be read after kind 1 has
        // detached it.
        const CQZ_ContentRange& selection = test.mView.GetSelection();
        if (after == "word")
            EXPECT_TRUE(selection.IsEqual(word));
        else if (after == "caret")
            EXPECT_TRUE(selection.IsEqual(caret));
        else if (after == "first")
            EXPECT_TRUE(selection.IsEqual(QZ_TestRange({0, 0, 0}, {0, 0, 0})));
        else
            EXPECT_TRUE(selection.IsEmpty());
        EXPECT_EQ(c.mDetached, test.mView.GetWindow() == nullptr);
    }
}
