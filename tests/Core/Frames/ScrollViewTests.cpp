// Tests of scroll views, clip views and scroll bars: when bars show, their geometry, scrolling by buttons, handle and track, picking and drawing.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VFrame_S_ScrollView.h"
#include "TestBitmapDevice.h"
#include "TestPaneLayout.h"
#include "TestRect.h"

namespace {

using Bar = CQZ_VFrame_S_ScrollBar;
using Record = CQZ_VFrameTrackingRecord;

CQZ_Content* Div(CQZ_TestDeclarations style, std::initializer_list<CQZ_Content*> children = {})
{
    return QZ_Styled(QZ_TestBlock(kTypeDiv, children), style);
}

// 262 points wide with both bars always shown: the clip view is 250 wide and 88 high; the content
// is 1000 by 100.
CQZ_Content* WideView()
{
    // Each bar takes 12 points, hence 262 - 12 = 250 and 100 - 12 = 88. The content is four times
    // as wide as the viewport, so a quarter of it is visible.
    return Div({{L"overflow", L"scroll"}, {L"width", L"262pt"}, {L"height", L"100pt"}},
               {Div({{L"width", L"1000pt"}, {L"height", L"50pt"}})});
}

// 600 wide and 100 high; the content is as high.
CQZ_Content* FittingView(const wchar_t* overflow)
{
    // The inner block is only 50 high, so nothing overflows. With auto no bar stays, and with
    // scroll both bars show but have nothing to scroll.
    return Div({{L"overflow", overflow}, {L"height", L"100pt"}}, {Div({{L"height", L"50pt"}})});
}

// 600 wide and 400 high, content 3000 high: only the vertical bar shows.
CQZ_Content* TallView()
{
    // The content can move up by 3000 - 400 = 2600 points, the limit the scrolling test expects.
    return Div({{L"overflow", L"auto"}, {L"height", L"400pt"}}, {Div({{L"height", L"3000pt"}})});
}

// A continuous layout with positioning on of a body of the given blocks, 600 points wide, whose
// document's sheet holds the built-in definitions; without the document there is no sheet.
class CQZ_TestScrollLayout : public CQZ_TestPaneLayout
{
public:
    explicit CQZ_TestScrollLayout(std::initializer_list<CQZ_Content*> blocks, bool withSheet = true)
        : CQZ_TestPaneLayout(blocks, CQZ_VLayout::kPositioning)
    {
        // The definitions must be in the sheet before the layout below runs, as that layout looks
        // them up for the views' parts.
        CQZ_CSSDefinitionSet& definitions = mDocument.GetEffectiveStyleSheet()->GetDefinitions();
        definitions.AddBuiltInDefinitions();
        definitions.MarkDirty();
        if (withSheet)
            mDocumentContext.SetDocument(&mDocument);
        // Throws away what was logged so far, so that the log afterwards holds the messages of
        // exactly one layout, which the test of missing definitions counts.
        mDelegate.TakeLog();
        Run(CQZ_LayoutUpdate::kFullLayout);
    }
    // An ASSERT cannot be used in a function that returns a value. A block of another kind is
    // therefore recorded as a failure, and the empty mNoView is returned so that the caller still
    // has an object to work on.
    CQZ_VFrame_S_ScrollView& View(int32_t index = 0)
    {
        auto* view = QZ_FrameOfKind<CQZ_VFrame_S_ScrollView>(&Block(index));
        EXPECT_NE(nullptr, view) << "block " << index << " is a scroll view";
        return view ? *view : mNoView;
    }
    // Zero at the start and negative once scrolled: after scrolling down by 10 it is -10.
    float ContentY(int32_t index = 0) { return View(index).GetClipView().GetContentFrameRect().GetY(); }
    // What the view does when it is drawn after a scroll.
    void Rearrange(int32_t index = 0)
    {
        // Call this between a scroll and any check of the handle's place, since scrolling only
        // leaves the view needing a rearrangement.
        CQZ_VFrameContext_S_Layout context(&mDocumentContext);
        View(index).RelayoutBars(context);
    }

    CQZ_HTMLDocument mDocument;
    CQZ_VFrame_S_ScrollView mNoView;
};

// A pick at a point of the view's content coordinates.
class CQZ_TestPick
{
public:
    // The pick runs in the constructor, so the results can be read at once. The context points at
    // this object's own mZones, so the object must not be copied or moved. The first block's view
    // is the one picked.
    CQZ_TestPick(CQZ_TestScrollLayout& layout, float x, float y, int32_t mode = CQZ_VFrameContext_S_Pick::kPickNormal)
        : mContext(&layout.mDocumentContext)
    {
        mContext.mPickPoint = CQZ_Point(x, y);
        mContext.mPickMode = mode;
        mContext.mCursorZones = &mZones;
        mAnswer = layout.View().HitTestContent(mContext);
    }

    CQZ_VCursorRectList mZones;
    CQZ_VFrameContext_S_Pick mContext;
    int32_t mAnswer = 0;
};

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int32_t Count(const CQZ_String& text, const wchar_t* part)
{
    int32_t count = 0;
    const std::wstring all = text.GetText();
    for (size_t at = all.find(part); at != std::wstring::npos; at = all.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(ScrollBars, TheHandleShowsTheVisibleShareOfTheContentAndWhereItLies)
{
    CQZ_TestScrollLayout layout({WideView()});
    CQZ_VFrame_S_ScrollView& view = layout.View();
    ASSERT_FLOAT_EQ(250, view.GetClipView().GetContentRect().GetWidth());
    ASSERT_FLOAT_EQ(1000, view.GetClipView().GetContentFrameRect().GetWidth());
    Bar& bar = view.GetHorizontalBar();
    ASSERT_TRUE(bar.HasFlag(CQZ_VFrame::kValid));
    ExpectRect(bar.GetRect(), 0, 88, 250, 12);
    ExpectRect(bar.GetFirstButton().GetRect(), 0, 0, 12, 12);
    ExpectRect(bar.GetFirstButton().GetContentRect(), 1.5f, 1.5f, 9, 9); // inside its raised 2-pixel border
    // The two buttons take 12 points each, which leaves 250 - 24 = 226 for the track, starting at
    // 12.
    ExpectRect(bar.GetTrack(), 12, 0, 226, 12);
    ExpectRect(bar.GetSecondButton().GetRect(), 238, 0, 12, 12);
    ExpectRect(bar.GetHandle().GetRect(), 12, 0, 57, 12); // floor(226 * 0.25 + 0.5)
    // The scale is how many points of content one point of track stands for, here about 4.42.
    // Dragging the handle multiplies by it.
    EXPECT_FLOAT_EQ(1000.0f / 226.0f, bar.GetHandle().GetScale());
    EXPECT_FALSE(bar.GetFirstButton().IsDisabled());
    EXPECT_EQ(10218, bar.GetFirstButton().GetShownBitmap());
    EXPECT_EQ(10221, bar.GetSecondButton().GetShownBitmap());

    ASSERT_TRUE(view.GetClipView().ScrollRight(500));
    layout.Rearrange();
    // Half of the content lies before the viewport, so the handle starts half way along the track:
    // 500 / 1000 * 226 = 113, after the first button's 12.
    EXPECT_FLOAT_EQ(12 + 113, bar.GetHandle().GetRect().GetX()) << "scrolled to -500";

    // The vertical bar beside it: 100 high content in an 88 high viewport.
    Bar& vertical = view.GetVerticalBar();
    ExpectRect(vertical.GetRect(), 250, 0, 12, 88);
    ExpectRect(vertical.GetTrack(), 0, 12, 12, 64);
    ExpectRect(vertical.GetHandle().GetRect(), 0, 12, 12, 56); // floor(64 * 0.88 + 0.5)
    ExpectRect(view.GetCorner(), 250, 88, 12, 12);
}

TEST(ScrollBars, BarsShowWhenTheContentOverflowsOrAlwaysAndOnlyWhereTheyFit)
{
    struct Case
    {
        // The fields follow the order of the checks below. The one for disabled buttons is looked
        // at only when the horizontal bar shows.
        const char* mName;
        CQZ_Content* mBlock;
        bool mVertical, mHorizontal;
        bool mDisabled; // the horizontal bar's buttons
        float mClipWidth, mClipHeight;
        float mContentWidth; // laid out beside the vertical bar of the first arrangement, when it fitted
    } cases[] = {
        {"auto, content that fits", FittingView(L"auto"), false, false, false, 600, 100, 588},
        {"scroll, content that fits", FittingView(L"scroll"), true, true, true, 588, 88, 588},
        {"auto, content too high", TallView(), true, false, false, 588, 400, 588},
        {"scroll, 20 points high", Div({{L"overflow", L"scroll"}, {L"height", L"20pt"}}, {Div({{L"height", L"50pt"}})}),
         false, false, false, 600, 20, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestScrollLayout layout({c.mBlock});
        CQZ_VFrame_S_ScrollView& view = layout.View();
        Bar& vertical = view.GetVerticalBar();
        Bar& horizontal = view.GetHorizontalBar();
        EXPECT_EQ(c.mVertical, vertical.HasFlag(CQZ_VFrame::kValid));
        EXPECT_EQ(c.mHorizontal, horizontal.HasFlag(CQZ_VFrame::kValid));
        if (!c.mHorizontal) {
            EXPECT_TRUE(horizontal.GetRect().IsEmpty()) << "a hidden bar takes no room";
        } else {
            EXPECT_EQ(c.mDisabled, horizontal.GetFirstButton().IsDisabled());
            EXPECT_EQ(c.mDisabled, horizontal.GetSecondButton().IsDisabled());
            // An enabled and a disabled button show different bitmaps, two numbers apart: 10218
            // and 10220 for the first button, 10221 and 10223 for the second.
            EXPECT_EQ(c.mDisabled ? 10220 : 10218, horizontal.GetFirstButton().GetShownBitmap());
            EXPECT_EQ(c.mDisabled ? 10223 : 10221, horizontal.GetSecondButton().GetShownBitmap());
            // A bar with nothing to scroll is shown without a handle.
            EXPECT_EQ(!c.mDisabled, horizontal.GetHandle().HasFlag(CQZ_VFrame::kValid));
        }
        const CQZ_Rect& clip = view.GetClipView().GetRect();
        EXPECT_FLOAT_EQ(c.mClipWidth, clip.GetWidth());
        EXPECT_FLOAT_EQ(c.mClipHeight, clip.GetHeight());
        EXPECT_FLOAT_EQ(c.mContentWidth, view.GetClipView().GetContentFrameRect().GetWidth());
    }
}

// The end of the content never comes above the viewport's bottom, and content that fits never
// moves: the auto view's content is 588 wide (laid out beside the first arrangement's vertical bar)
// in a viewport of 600, where the end bound of 600 - 588 would push it 12 points right.
TEST(ScrollBars, ScrollingStopsAtEitherEndOfTheContent)
{
    CQZ_TestScrollLayout layout({TallView(), FittingView(L"auto")});
    CQZ_VFrame_S_ClipView& clip = layout.View(0).GetClipView();
    EXPECT_FALSE(clip.ScrollUp(10)) << "at the start";
    EXPECT_TRUE(clip.ScrollDown(10));
    EXPECT_FLOAT_EQ(-10, layout.ContentY());
    // The distance is cut to what is left, and the answer is still true because the content did
    // move, from -10 to -2600. Only a call that moves nothing answers false, as the next one does.
    EXPECT_TRUE(clip.ScrollDown(100000));
    EXPECT_FLOAT_EQ(400 - 3000, layout.ContentY());
    EXPECT_FALSE(clip.ScrollDown(10));
    EXPECT_FLOAT_EQ(-2600, layout.ContentY());
    EXPECT_TRUE(clip.ScrollUp(100000));
    EXPECT_FLOAT_EQ(0, layout.ContentY());
    EXPECT_FALSE(clip.ScrollRight(10)) << "no wider than the viewport";

    CQZ_VFrame_S_ClipView& fits = layout.View(1).GetClipView();
    // The second round shows that a refused scroll leaves nothing behind that would let the next
    // one through.
    for (int32_t step = 0; step < 2; ++step) {
        EXPECT_FALSE(fits.ScrollDown(10));
        EXPECT_FALSE(fits.ScrollRight(10));
    }
    EXPECT_FLOAT_EQ(0, fits.GetContentFrameRect().GetY());
    EXPECT_FLOAT_EQ(0, fits.GetContentFrameRect().GetX());
}

// A press scrolls a point, a tick of the mouse timer ten, the handle by its scale, the track by the viewport.
TEST(ScrollBars, ButtonsHandleAndTrackScrollTheContentAndReportWhatToRedraw)
{
    CQZ_TestScrollLayout layout({TallView()});
    CQZ_VFrame_S_ScrollView& view = layout.View();
    Bar& bar = view.GetVerticalBar();
    // Sends one mouse action straight to a frame, without a pick, and returns the record so that
    // the test can read what the frame reported. Only the handle's drags pass y values; the other
    // calls leave both at 0.
    auto mouse = [&](CQZ_VFrame& frame, int32_t action, float y = 0.0f, float previous = 0.0f) {
        Record record(&layout.mDocumentContext, nullptr, &frame);
        record.mAction = action;
        record.mPointer = CQZ_Point(5, y);
        record.mPrevious = CQZ_Point(5, previous);
        frame.HandleMouse(record);
        return record;
    };

    Record atStart = mouse(bar.GetFirstButton(), Record::kActionPressOrMove);
    EXPECT_FALSE(atStart.HasFlag(Record::kReportedBack)) << "nothing moved before the start";
    EXPECT_FALSE(view.NeedsRearranging());

    Record press = mouse(bar.GetSecondButton(), Record::kActionPressOrMove);
    EXPECT_FLOAT_EQ(-1, layout.ContentY());
    EXPECT_TRUE(press.HasFlag(Record::kReportedBack));
    // The area to redraw is the whole view, 600 by 400, and not just the strip uncovered by the
    // one point of scrolling.
    EXPECT_FLOAT_EQ(600, press.mRect.GetWidth());
    EXPECT_FLOAT_EQ(400, press.mRect.GetHeight());
    EXPECT_TRUE(view.NeedsRearranging());
    mouse(bar.GetSecondButton(), Record::kActionTimerTick);
    EXPECT_FLOAT_EQ(-11, layout.ContentY());
    mouse(bar.GetFirstButton(), Record::kActionTimerTick);
    EXPECT_FLOAT_EQ(-1, layout.ContentY());
    mouse(bar.GetFirstButton(), Record::kActionPressOrMove);
    EXPECT_FLOAT_EQ(0, layout.ContentY());

    // The track is 400 - 24 = 376 high, so a point of it stands for about 7.98 points of content.
    // Dragging the handle from 100 to 110 scrolls by about 79.8 points.
    const float scale = 3000.0f / 376.0f;
    ASSERT_FLOAT_EQ(scale, bar.GetHandle().GetScale());
    mouse(bar.GetHandle(), Record::kActionPressOrMove, 110, 100);
    EXPECT_FLOAT_EQ(-10 * scale, layout.ContentY());
    mouse(bar.GetHandle(), Record::kActionPressOrMove, 100, 110);
    EXPECT_FLOAT_EQ(0, layout.ContentY());
    layout.Rearrange();

    // Track clicks: after the handle (0 to 50 in the track), then before it once it has moved.
    CQZ_TestPick after(layout, 594, 12 + 188);
    // The pick has to come before the mouse action, because it leaves the click's offset in the
    // bar. The records sent to the bar here and below have the same pointer, so the side of the
    // handle that was clicked is known only from that offset.
    ASSERT_EQ(&bar, after.mContext.mCaptureFrame);
    mouse(bar, Record::kActionPressOrMove);
    EXPECT_FLOAT_EQ(-400, layout.ContentY());
    layout.Rearrange();
    // Scrolled by 400, the handle stands at 400 / 3000 * 376, about 50.1, which is placed at a
    // whole 50 after the button.
    ASSERT_FLOAT_EQ(12 + 50, bar.GetHandle().GetRect().GetY());
    CQZ_TestPick inside(layout, 594, 12 + 60);
    ASSERT_EQ(&bar.GetHandle(), inside.mContext.mCaptureFrame);
    // This must be the last pick before the tick below: its offset of 2 lies before the handle,
    // which begins at 50, so the track scrolls back by one viewport, from -400 to 0.
    CQZ_TestPick before(layout, 594, 12 + 2);
    ASSERT_EQ(&bar, before.mContext.mCaptureFrame);
    mouse(bar, Record::kActionTimerTick);
    EXPECT_FLOAT_EQ(0, layout.ContentY());
}

TEST(ScrollBars, PicksFindTheButtonsTheHandleAndTheTrack)
{
    CQZ_TestScrollLayout layout({TallView()});
    Bar& bar = layout.View().GetVerticalBar();
    struct Case
    {
        const char* mName;
        float mX, mY;
        // Null where the pick is expected to capture nothing.
        CQZ_VFrame* mCapture;
        // The area given with the capture. For the handle it is the whole bar, 400 high, and not
        // the handle's own rectangle; for the track it leaves out the two buttons.
        CQZ_Rect mDeviceRect;
        // The picked point measured from the part's own corner. The handle starts at 12, so a pick
        // at 30 gives 18, although its capture area starts at 0.
        CQZ_Point mOffset;
    } cases[] = {
        {"first button", 594, 5, &bar.GetFirstButton(), CQZ_Rect(588, 0, 12, 12), CQZ_Point(6, 5)},
        {"second button", 590, 395, &bar.GetSecondButton(), CQZ_Rect(588, 388, 12, 12), CQZ_Point(2, 7)},
        {"handle", 594, 30, &bar.GetHandle(), CQZ_Rect(588, 0, 12, 400), CQZ_Point(6, 18)},
        {"track", 594, 200, &bar, CQZ_Rect(588, 12, 12, 376), CQZ_Point(6, 188)},
        {"content", 300, 200, nullptr, CQZ_Rect(), CQZ_Point()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestPick pick(layout, c.mX, c.mY);
        EXPECT_EQ(c.mCapture, pick.mContext.mCaptureFrame);
        if (!c.mCapture)
            continue;
        EXPECT_EQ(1, pick.mAnswer);
        const CQZ_Rect& device = pick.mContext.mCaptureRect;
        ExpectRect(device, c.mDeviceRect.GetX(), c.mDeviceRect.GetY(), c.mDeviceRect.GetWidth(),
                   c.mDeviceRect.GetHeight());
        EXPECT_FLOAT_EQ(c.mOffset.GetX(), pick.mContext.mCaptureOffset.GetX());
        EXPECT_FLOAT_EQ(c.mOffset.GetY(), pick.mContext.mCaptureOffset.GetY());
    }
    // The track's pick left 200 - 12 = 188 in the bar, and the pick in the content after it did
    // not change that.
    EXPECT_FLOAT_EQ(188, bar.GetClickOffset().GetY());

    // Feedback: the bar shows the arrow cursor over all of it and captures nothing.
    CQZ_TestPick feedback(layout, 594, 200, CQZ_VFrameContext_S_Pick::kPickFeedback);
    EXPECT_EQ(1, feedback.mAnswer);
    EXPECT_EQ(nullptr, feedback.mContext.mCaptureFrame);
    ASSERT_EQ(1, feedback.mZones.GetCount());
    EXPECT_EQ(1, feedback.mZones.GetAt(0).GetKind());
    ExpectRect(feedback.mZones.GetAt(0).GetRect(), 588, 0, 12, 400);

    // Disabled buttons take no clicks.
    CQZ_TestScrollLayout fits({FittingView(L"scroll")});
    ASSERT_TRUE(fits.View().GetHorizontalBar().GetFirstButton().IsDisabled());
    // The horizontal bar lies from 88 to 100 and its first button from 0 to 12, so this point is
    // inside the disabled button.
    CQZ_TestPick disabled(fits, 5, 94);
    EXPECT_EQ(nullptr, disabled.mContext.mCaptureFrame);
}

TEST(ScrollBars, TheCornerBetweenTheBarsIsFilledWithTheFaceColour)
{
    CQZ_TestScrollLayout layout({WideView()});
    CQZ_TestBitmapDevice device(300);
    CQZ_VFrameContext_S_Drawing context(&layout.mDocumentContext, device.GetDC());
    layout.View().DrawContent(context);
    // The face colour depends on the system's settings, so it is asked for and not written as a
    // fixed value.
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // The corner is 12 by 12 at 250, 88. One pixel is left out on each side so that the
    // neighbouring edges do not count.
    for (COLORREF pixel : device.Area(251, 89, 10, 10))
        ASSERT_EQ(face, pixel);
    int32_t dark = 0;
    for (COLORREF pixel : device.Area(238, 88, 12, 12)) // the right arrow
        dark += pixel == RGB(0, 0, 0) ? 1 : 0;
    // More than a few black pixels are required, which shows that the arrow's bitmap was drawn and
    // not just the button's face.
    EXPECT_GT(dark, 4);
    // The handle ends at 12 + 57 = 69, so x = 200 is on the bare track.
    EXPECT_NE(RGB(255, 255, 255), device.At(200, 94)) << "the track shows the bar's background";
}

// The content is drawn only inside the viewport, where it has been scrolled to.
TEST(ScrollView, TheContentIsDrawnCutToTheViewport)
{
    CQZ_TestScrollLayout layout({Div({{L"overflow", L"auto"}, {L"height", L"100pt"}},
                                     {Div({{L"height", L"100pt"}}),
                                      Div({{L"height", L"200pt"}, {L"background-color", L"red"}})})});
    CQZ_VFrame_S_ScrollView& view = layout.View();
    ASSERT_FLOAT_EQ(300, view.GetClipView().GetContentFrameRect().GetHeight());
    const COLORREF red = RGB(255, 0, 0);
    // Unscrolled, y = 60 shows the first, uncoloured block. Scrolled by 150, it shows the content
    // at 210, inside the red block from 100 to 300. The check at 150 matters most in the
    // unscrolled round, where red would appear there if the drawing were not cut at 100.
    for (float scrolled : {0.0f, 150.0f}) {
        SCOPED_TRACE(scrolled);
        if (scrolled > 0.0f)
            view.GetClipView().ScrollDown(scrolled);
        CQZ_TestBitmapDevice device(400);
        CQZ_VFrameContext_S_Drawing context(&layout.mDocumentContext, device.GetDC());
        view.DrawContent(context);
        EXPECT_EQ(scrolled > 0.0f ? red : RGB(255, 255, 255), device.At(10, 60)) << "inside the viewport";
        EXPECT_EQ(RGB(255, 255, 255), device.At(10, 150)) << "below the viewport";
    }
}

TEST(ScrollView, AMissingBuiltInDefinitionIsToldOncePerLayout)
{
    CQZ_TestScrollLayout layout({TallView()}, false);
    // TakeLog also empties the log, so the counts after the second layout below start from zero.
    CQZ_String log = layout.mDelegate.TakeLog();
    EXPECT_EQ(1, Count(log, L"CSS: Missing built-in @frame: 'clip-view'."));
    EXPECT_EQ(1, Count(log, L"CSS: Missing built-in @frame: 'scroll-view'."));
    layout.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_EQ(1, Count(layout.mDelegate.TakeLog(), L"'clip-view'"));
    // The bars still work when their definitions are missing.
    EXPECT_TRUE(layout.View().GetVerticalBar().HasFlag(CQZ_VFrame::kValid)) << "12 points thick without the sheet";
    EXPECT_FLOAT_EQ(12, layout.View().GetVerticalBar().GetRect().GetWidth());

    CQZ_TestScrollLayout complete({TallView()});
    EXPECT_EQ(0, Count(complete.mDelegate.TakeLog(), L"Missing built-in"));
}

// The arrows and the handle are 4 bits per pixel.
TEST(ScrollBars, TheArrowAndHandleBitmapsLoadWithTheirSizes)
{
    // The numbers fall into three groups: 10212 to 10217 are arrows 9 wide and 6 high, 10218 to
    // 10223 are arrows 6 wide and 9 high, and 10224 and 10225 are handles of 6 by 6.
    for (int32_t number = 10212; number <= 10225; ++number) {
        SCOPED_TRACE(number);
        const bool vertical = number < 10218;
        const bool handle = number >= 10224;
        HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(number));
        ASSERT_NE(nullptr, bitmap);
        BITMAP info = {};
        GetObjectW(bitmap, sizeof info, &info);
        DeleteObject(bitmap);
        EXPECT_EQ(handle ? 6 : vertical ? 9 : 6, info.bmWidth);
        EXPECT_EQ(handle ? 6 : vertical ? 6 : 9, info.bmHeight);
        // LoadBitmapW gives a bitmap converted to the display's format, so the stored colour depth
        // has to be read from the resource itself.
        HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(number), MAKEINTRESOURCEW(2)); // RT_BITMAP
        ASSERT_NE(nullptr, resource);
        // A bitmap resource has no file header and begins directly with the BITMAPINFOHEADER. The
        // locked memory belongs to the module and is not freed here.
        const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, resource)));
        ASSERT_NE(nullptr, header);
        EXPECT_EQ(4, header->biBitCount);
    }
}
