// Tests of the mouse through a real document view window with real input: clicks, double and triple clicks, Shift-clicks and drags that select, objects moved and resized, table edges, scroll bars, links, repeats, right clicks and the pointer's shape.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSUnits.h"
#include "QZ_VClickCounter.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "TestClocks.h"
#include "TestDebugOutput.h"
#include "TestEditViewFrame.h"
#include "TestFrameFinding.h"
#include "TestWindowInput.h"

namespace {

const wchar_t kPage[] = L"<html><body><p>one two three</p><p>a (b(c)d) (e</p><p>four five</p>"
                        L"<p>a<img src=\"none.png\" width=\"40\" height=\"30\">b</p></body></html>";
const wchar_t kPositioned[] = L"<p>text</p><div style=\"position: absolute; left: 30pt; top: 20pt; width: 100pt; "
                              L"height: 50pt\"><p>box</p></div>";

// The page in a shown frame whose view window has the focus, the clocks held and the shared click memory forgotten; the
// pointer goes to characters as a user moves it.
class MouseGestureWindows : public testing::Test
{
protected:
    MouseGestureWindows() : mClocks(1000000, 12, 0, 0, 0) { CQZ_VClickCounter::GetShared().Forget(); }

    // False when no window was made or it cannot take the focus.
    bool Open(const wchar_t* page = kPage, uint8_t settings = 0)
    {
        mShown.reset();
        mFrame.reset();
        mFrame = std::make_unique<CQZ_TestEditViewFrame>(page, 500, 300, settings);
        if (!mFrame->Open())
            return false;
        mShown = std::make_unique<CQZ_TestShownWindow>(mFrame->mParent.Get());
        SetFocus(Handle());
        QZ_TestPumpMessages();
        return GetFocus() == Handle();
    }

    HWND Handle() { return mFrame->Handle(); }
    CQZ_TestRecordingView& View() { return *mFrame->View(); }

    // The screen pixel inside the first quarter of the character, so that the hit position is before it.
    POINT AtCharacter(int32_t paragraph, int32_t character)
    {
        CQZ_Rect rect;
        View().GetRangeBounds(QZ_TestRange({0, paragraph, character}, {0, paragraph, character + 1}), rect);
        return ToScreen(CQZ_Point(rect.GetX() + rect.GetWidth() / 4, rect.GetY() + rect.GetHeight() / 2));
    }
    POINT ToScreen(const CQZ_Point& point)
    {
        const CQZ_Point client = mFrame->Window().DocumentToClient(point);
        POINT screen = {static_cast<LONG>(std::floor(client.GetX() + 0.5f)),
                        static_cast<LONG>(std::floor(client.GetY() + 0.5f))};
        ClientToScreen(Handle(), &screen);
        return screen;
    }
    // The document point the window makes of the screen pixel.
    CQZ_Point ToDocument(const POINT& screen)
    {
        POINT client = screen;
        ScreenToClient(Handle(), &client);
        return mFrame->Window().ClientToDocument(static_cast<float>(client.x), static_cast<float>(client.y));
    }
    // The pixel of a capture of the client area under the screen point.
    uint32_t PixelAt(const std::vector<uint32_t>& capture, const POINT& screen)
    {
        POINT client = screen;
        ScreenToClient(Handle(), &client);
        RECT area = {};
        GetClientRect(Handle(), &area);
        return capture.at(static_cast<size_t>(client.y * area.right + client.x));
    }
    // The first screen pixel whose document point the test accepts, scanning the rectangle of document points row by
    // row; x -1 when none does.
    template <class TTest>
    POINT FindPixel(const CQZ_Rect& area, TTest test)
    {
        const POINT from = ToScreen(CQZ_Point(area.GetX(), area.GetY()));
        const POINT to = ToScreen(CQZ_Point(area.GetRight(), area.GetBottom()));
        for (LONG y = from.y; y <= to.y; ++y)
            for (LONG x = from.x; x <= to.x; ++x)
                if (test(ToDocument(POINT{x, y})))
                    return POINT{x, y};
        return POINT{-1, -1};
    }
    // A press, moves and a release with keys held: the window messages a real gesture gives (see ShiftClick).
    void SendGesture(const std::vector<POINT>& points, WPARAM keys)
    {
        QZ_TestMouseTo(points.front().x, points.front().y);
        mClocks.Advance(1000);
        for (size_t i = 0; i < points.size(); ++i) {
            POINT client = points[i];
            ScreenToClient(Handle(), &client);
            const UINT message = i == 0 ? WM_LBUTTONDOWN : i + 1 == points.size() ? WM_LBUTTONUP : WM_MOUSEMOVE;
            const WPARAM held = message == WM_LBUTTONUP ? keys : keys | MK_LBUTTON;
            SendMessageW(Handle(), message, held, MAKELPARAM(client.x, client.y));
        }
    }
    // Another window takes the mouse, as a menu or a dialog opening does; the button is let go over it, and then
    // it lets the mouse go.
    void TakeTheMouseAway()
    {
        SetCapture(mFrame->mParent.Get());
        QZ_TestPumpMessages(2);
        QZ_TestMouseButton(false);
        ReleaseCapture();
        QZ_TestPumpMessages(2);
    }
    // Selects the positioned object of kPositioned; its movable bounds, and the first pixel of the grip handle.
    POINT SelectPositionedAndFindHandle(int32_t handle, CQZ_Rect& box)
    {
        View().SetSelection(QZ_TestRange({0, 1}, {0, 2}));
        box = View().GetCurrentContext().mMovableBounds;
        CQZ_Rect around(box);
        around.Inset(-6);
        return FindPixel(around, [&](const CQZ_Point& point) { return box.HitTestGripHandle(point) == handle; });
    }
    // Eighty short paragraphs: more than the window shows.
    static std::wstring ManyLines()
    {
        std::wstring html;
        for (int32_t i = 0; i < 80; ++i)
            html += L"<p>line " + std::to_wstring(i) + L"</p>";
        return html;
    }
    // A press on the first line, then the pointer below the window with the button held.
    void PressAndHoldBelowTheWindow()
    {
        RECT window = {};
        GetWindowRect(Handle(), &window);
        const POINT start = AtCharacter(0, 1);
        mClocks.Advance(1000);
        QZ_TestMouseTo(start.x, start.y);
        QZ_TestMouseButton(true);
        QZ_TestMouseTo(start.x, window.bottom + 40);
    }
    // The editor's tick (notification kind 8) after the clock moved on.
    void Tick(uint32_t after)
    {
        mClocks.Advance(after);
        CQZ_VViewNotification tick(&mFrame->mDocument.mContext, CQZ_VEditor_S_Document::kNotifyTick);
        View().HandleNotification(tick);
    }
    // Quick clicks in place, 100 ms apart on the held clock.
    void Click(const POINT& point, int32_t times)
    {
        QZ_TestMouseTo(point.x, point.y);
        for (int32_t i = 0; i < times; ++i) {
            mClocks.Advance(100);
            QZ_TestMouseButton(true);
            QZ_TestMouseButton(false);
        }
    }

    // Wine's injected mouse messages do not carry the keys held (their wParam lacks MK_SHIFT), so a Shift-click is the
    // two messages the window gets from a real one.
    void ShiftClick(const POINT& point)
    {
        QZ_TestMouseTo(point.x, point.y);
        POINT client = point;
        ScreenToClient(Handle(), &client);
        mClocks.Advance(100);
        SendMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(client.x, client.y));
        SendMessageW(Handle(), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(client.x, client.y));
    }

    CQZ_TestClocks mClocks;
    std::unique_ptr<CQZ_TestEditViewFrame> mFrame;
    std::unique_ptr<CQZ_TestShownWindow> mShown;
};

testing::AssertionResult IsRange(const CQZ_ContentRange& expected, const CQZ_ContentRange& actual)
{
    CQZ_ContentRange a(expected);
    CQZ_ContentRange b(actual);
    a.Reorder();
    b.Reorder();
    if (a.GetStart().IsEqual(b.GetStart()) && a.GetEnd().IsEqual(b.GetEnd()))
        return testing::AssertionSuccess();
    auto text = [](const CQZ_IntArray& path) {
        std::string out;
        for (int32_t i = 0; i < path.GetSize(); ++i)
            out += (i ? "," : "") + std::to_string(path[i]);
        return out;
    };
    return testing::AssertionFailure() << "selection runs from " << text(b.GetStart()) << " to " << text(b.GetEnd());
}

// The same declarations in the same order and units, each length within half a unit: the pointer lands on whole pixels,
// three quarters of a point apart.
testing::AssertionResult IsStyle(const std::wstring& expected, const std::wstring& actual)
{
    auto split = [](const std::wstring& text) {
        struct Declaration
        {
            std::wstring mName;
            float mNumber;
            std::wstring mUnit;
        };
        std::vector<Declaration> declarations;
        size_t at = 0;
        while (at < text.size()) {
            const size_t colon = text.find(L':', at);
            const size_t end = text.find(L';', at);
            if (colon == std::wstring::npos || end == std::wstring::npos)
                break;
            const size_t name = text.find_first_not_of(L' ', at);
            const std::wstring value = text.substr(colon + 1, end - colon - 1);
            size_t unit = 0;
            const float number = std::stof(value, &unit);
            declarations.push_back({text.substr(name, colon - name), number, value.substr(unit)});
            at = end + 1;
        }
        return declarations;
    };
    const auto want = split(expected);
    const auto got = split(actual);
    bool same = want.size() == got.size();
    for (size_t i = 0; same && i < want.size(); ++i)
        same = want[i].mName == got[i].mName && std::fabs(want[i].mNumber - got[i].mNumber) < 0.5f &&
               want[i].mUnit == got[i].mUnit;
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the style is " << testing::PrintToString(actual);
}

} // namespace

TEST_F(MouseGestureWindows, ClicksShiftClicksAndDragsSelectWhatTheyPointAtAndOpenDesigners)
{
    enum Action
    {
        kClicks,     // mTimes quick clicks
        kShiftClick, // one click with Shift held
        kDragTo,     // the button held from the previous step's character to this one
    };
    struct Step
    {
        Action mAction;
        int32_t mParagraph;
        int32_t mCharacter;
        int32_t mTimes;
    };
    struct Case
    {
        const char* mName;
        std::vector<Step> mSteps;
        CQZ_ContentRange mSelection;
        uint8_t mUnit;
        int32_t mBeeps;
        int32_t mDesigners; // the editor view asked to open the selection's designer
    };
    const Case cases[] = {
        {"a click puts the caret", {{kClicks, 0, 4, 1}}, QZ_TestRange({0, 0, 4}, {0, 0, 4}), 0, 0, 0},
        {"a double click selects the word", {{kClicks, 0, 5, 2}}, QZ_TestRange({0, 0, 4}, {0, 0, 7}),
         CQZ_VView::kByWords, 0, 0},
        {"a triple click selects the paragraph", {{kClicks, 0, 5, 3}}, QZ_TestRange({0, 0, 0}, {0, 0, 13}),
         CQZ_VView::kByParagraphs, 0, 0},
        {"a double click on a bracket selects the nested pair", {{kClicks, 1, 2, 2}},
         QZ_TestRange({0, 1, 2}, {0, 1, 9}), 0, 0, 0},
        // The count stays at a double click, so its release asks for the designer of the caret (none opens).
        {"a double click on an unmatched bracket beeps", {{kClicks, 1, 10, 2}}, QZ_TestRange({0, 1, 10}, {0, 1, 10}),
         0, 1, 1},
        {"a double click on an image selects it and opens its designer", {{kClicks, 3, 1, 2}},
         QZ_TestRange({0, 3, 1}, {0, 3, 2}), 0, 0, 1},
        {"a Shift-click extends by characters", {{kClicks, 0, 1, 1}, {kShiftClick, 2, 2, 1}},
         QZ_TestRange({0, 0, 1}, {0, 2, 2}), 0, 0, 0},
        {"a Shift-click after a double click extends by words", {{kClicks, 0, 5, 2}, {kShiftClick, 2, 6, 1}},
         QZ_TestRange({0, 0, 4}, {0, 2, 9}), CQZ_VView::kByWords, 0, 0},
        {"a drag selects across paragraphs", {{kDragTo, 0, 2, 0}, {kDragTo, 2, 3, 0}},
         QZ_TestRange({0, 0, 2}, {0, 2, 3}), 0, 0, 0},
    };
    QZ_REQUIRE_WINDOW(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mFrame->mDocument.mDelegate.mBeeps = 0;
        View().mEditSelections = 0;
        bool held = false;
        for (const Step& step : c.mSteps) {
            mClocks.Advance(1000);
            const POINT point = AtCharacter(step.mParagraph, step.mCharacter);
            if (step.mAction == kClicks) {
                Click(point, step.mTimes);
            } else if (step.mAction == kShiftClick) {
                ShiftClick(point);
            } else {
                QZ_TestMouseTo(point.x, point.y);
                if (!held)
                    QZ_TestMouseButton(true);
                held = true;
            }
        }
        if (held)
            QZ_TestMouseButton(false);
        EXPECT_TRUE(IsRange(c.mSelection, View().GetSelection()));
        EXPECT_EQ(c.mUnit, View().GetSelectionUnit());
        EXPECT_EQ(c.mBeeps, mFrame->mDocument.mDelegate.mBeeps);
        EXPECT_EQ(c.mDesigners, View().mEditSelections);
        EXPECT_EQ(0, View().GetMouseState() & CQZ_VView::kButtonHeld) << "the release ends the gesture";
        EXPECT_NE(Handle(), GetCapture());
    }
}

// Another window's cursor comes between: the scroll bar shows the arrow, and coming back into the same zone shows the
// zone's cursor again.
TEST_F(MouseGestureWindows, ThePointerTakesTheZonesCursorAgainAfterCrossingTheScrollBar)
{
    QZ_REQUIRE_WINDOW(Open());
    const HCURSOR iBeam = LoadCursorW(nullptr, IDC_IBEAM);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const POINT text = AtCharacter(0, 5);
    QZ_TestMouseTo(text.x, text.y);
    QZ_TestMouseTo(text.x + 1, text.y);
    ASSERT_NE(nullptr, View().GetCursorZones().GetCurrent()) << "the text lies in a zone of the view";
    EXPECT_EQ(iBeam, GetCursor());

    RECT bar = {};
    GetWindowRect(mFrame->Window().GetVerticalScrollBar(), &bar);
    QZ_TestMouseTo((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    QZ_TestPumpMessages(5);
    EXPECT_EQ(arrow, GetCursor()) << "the scroll bar's own cursor";

    QZ_TestMouseTo(text.x, text.y);
    EXPECT_EQ(iBeam, GetCursor()) << "back in the zone it was in before";
}

// The selected positioned object dragged by its grip: its outline shows inverted on the window while the document stays
// as it was (no layout pass), and the release hands on its new place once it moved 3 points.
TEST_F(MouseGestureWindows, ASelectedPositionedObjectIsDraggedToItsNewPlace)
{
    struct Case
    {
        int32_t mPixels;       // moved right and down
        const wchar_t* mStyle; // null: nothing handed on
    };
    const Case cases[] = {{2, nullptr}, {4, L"top: 23pt; left: 33pt;"}, {40, L"top: 50pt; left: 60pt;"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPixels);
        QZ_REQUIRE_WINDOW(Open(kPositioned, CQZ_VEditor_S_Document::kEnableElementPositioning));
        View().SetSelection(QZ_TestRange({0, 1}, {0, 2}));
        const CQZ_Rect grip = View().GetCurrentContext().mPositionedBounds;
        ASSERT_FALSE(grip.IsEmpty());
        const POINT from = ToScreen(CQZ_Point(grip.GetX() + grip.GetWidth() / 2, grip.GetY()));
        const POINT to = {from.x + c.mPixels, from.y + c.mPixels};
        // The outline's left edge halfway down, where it stands after the move.
        const POINT edge = ToScreen(CQZ_Point(grip.GetX(), grip.GetY() + grip.GetHeight() / 2));
        const POINT movedEdge = {edge.x + c.mPixels, edge.y + c.mPixels};
        const int32_t counted = View().mLayoutUpdates;
        mFrame->LayOut();
        ASSERT_LT(counted, View().mLayoutUpdates) << "a layout pass is counted";
        const std::vector<uint32_t> before = QZ_TestCapture(Handle());
        const int32_t layouts = View().mLayoutUpdates;
        mClocks.Advance(1000);
        QZ_TestMouseTo(from.x, from.y);
        QZ_TestMouseButton(true);
        ASSERT_EQ(CQZ_VView::kMoving, View().GetDragState()) << "the grip's band starts a move";
        QZ_TestMouseTo(to.x, to.y);
        const std::vector<uint32_t> during = QZ_TestCapture(Handle());
        if (c.mStyle) {
            EXPECT_EQ(0xFFFFFFu ^ PixelAt(before, movedEdge), PixelAt(during, movedEdge)) << "the outline, inverted";
        } else {
            EXPECT_EQ(PixelAt(before, movedEdge), PixelAt(during, movedEdge)) << "no outline before it moved";
        }
        EXPECT_EQ(layouts, View().mLayoutUpdates) << "no layout pass while dragging";
        QZ_TestMouseButton(false);
        EXPECT_EQ(PixelAt(before, movedEdge), PixelAt(QZ_TestCapture(Handle()), movedEdge)) << "the outline is gone";
        ASSERT_EQ(c.mStyle ? 1u : 0u, View().mStyles.size());
        if (c.mStyle) {
            EXPECT_TRUE(IsStyle(c.mStyle, View().mStyles[0]));
        }
    }
}

// Each handle of the selected object resizes it from the point where the button is let go; Ctrl keeps the ratio at a
// corner and changes nothing at an edge's middle; the left and top handles move the object too.
TEST_F(MouseGestureWindows, TheHandlesResizeThePositionedObject)
{
    struct Case
    {
        int32_t mHandle;
        CQZ_Point mBy; // from the box's corner or edge the handle belongs to, in points
        WPARAM mKeys;
        const wchar_t* mStyle;
    };
    const Case cases[] = {
        {kQZ_GripRightMiddle, CQZ_Point(20, 0), 0, L"width: 120pt;"},
        {kQZ_GripRightMiddle, CQZ_Point(20, 0), MK_CONTROL, L"width: 120pt;"},
        {kQZ_GripBottomMiddle, CQZ_Point(0, 30), 0, L"height: 80pt;"},
        {kQZ_GripBottomMiddle, CQZ_Point(0, 30), MK_CONTROL, L"height: 80pt;"},
        {kQZ_GripBottomRight, CQZ_Point(20, 30), 0, L"width: 120pt; height: 80pt;"},
        {kQZ_GripBottomRight, CQZ_Point(20, 30), MK_CONTROL, L"width: 160pt; height: 80pt;"},
        {kQZ_GripTopLeft, CQZ_Point(-10, -10), 0, L"left: 20pt; top: 10pt; width: 110pt; height: 60pt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.mHandle << (c.mKeys ? " with Ctrl" : ""));
        QZ_REQUIRE_WINDOW(Open(kPositioned, CQZ_VEditor_S_Document::kEnableElementPositioning));
        CQZ_Rect box;
        const POINT press = SelectPositionedAndFindHandle(c.mHandle, box);
        ASSERT_FALSE(box.IsEmpty());
        ASSERT_NE(-1, press.x) << "no pixel on the handle";
        const bool right = c.mHandle == kQZ_GripRightMiddle || c.mHandle == kQZ_GripBottomRight;
        const bool bottom = c.mHandle == kQZ_GripBottomMiddle || c.mHandle == kQZ_GripBottomRight;
        const POINT release = ToScreen(CQZ_Point((right ? box.GetRight() : box.GetX()) + c.mBy.GetX(),
                                                 (bottom ? box.GetBottom() : box.GetY()) + c.mBy.GetY()));
        const int32_t layouts = View().mLayoutUpdates;
        if (c.mKeys) {
            SendGesture({press, release, release}, c.mKeys);
        } else {
            mClocks.Advance(1000);
            QZ_TestMouseTo(press.x, press.y);
            QZ_TestMouseButton(true);
            EXPECT_EQ(c.mHandle, View().GetResizeHandle());
            QZ_TestMouseTo(release.x, release.y);
            EXPECT_EQ(layouts, View().mLayoutUpdates) << "no layout pass while resizing";
            QZ_TestMouseButton(false);
        }
        ASSERT_EQ(1u, View().mStyles.size());
        EXPECT_TRUE(IsStyle(c.mStyle, View().mStyles[0]));
        EXPECT_EQ(0, View().GetDragState());
    }
}

// A click on a positioned picture selects it and moves it from where it is drawn: dragged, it hands on its new place
// against its containing block, in the units of its offsets. With Ctrl a click selects a positioned box whole, where a
// plain click puts the caret into its text.
TEST_F(MouseGestureWindows, AClickOnAPositionedPictureOrACtrlClickSelectsIt)
{
    // The picture stands in the paragraph's second line, which does not start where the paragraph does.
    const wchar_t kPicture[] = L"<p>text<br>more <img id=\"picture\" src=\"none.png\" width=\"40\" height=\"30\" "
                               L"style=\"position: absolute; left: 60px; top: 40px\"></p>";
    const wchar_t kBox[] = L"<p>text</p><div id=\"box\" style=\"position: absolute; left: 30pt; top: 20pt; width: 100pt; "
                           L"height: 50pt\"><p id=\"in\">box</p></div>";
    struct Case
    {
        const char* mName;
        const wchar_t* mPage;
        const wchar_t* mAt; // the frame pressed in its middle
        WPARAM mKeys;
        int32_t mPixels;          // dragged right and down before the release
        const wchar_t* mSelected; // the object selected, null for a caret
        int32_t mUnit;            // of the place handed on; 0: nothing handed on
    };
    const Case cases[] = {
        {"a click on a positioned picture", kPicture, L"picture", 0, 0, L"picture", 0},
        {"a positioned picture dragged", kPicture, L"picture", 0, 20, L"picture", QZ_CSS_VALUE_PX},
        {"a Ctrl-click on a positioned box's text", kBox, L"in", MK_CONTROL, 0, L"box", 0},
        {"a positioned box dragged with Ctrl", kBox, L"in", MK_CONTROL, 40, L"box", QZ_CSS_VALUE_PT},
        {"a click on a positioned box's text", kBox, L"in", 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QZ_REQUIRE_WINDOW(Open(c.mPage, CQZ_VEditor_S_Document::kEnableElementPositioning));
        CQZ_VFrame* page = View().GetLayout()->GetPage(0);
        const CQZ_VFrame* at = QZ_TestFindFrameById(page, c.mAt);
        ASSERT_NE(nullptr, at);
        const CQZ_Rect drawn = QZ_TestWhereDrawn(*at);
        const POINT press = ToScreen(CQZ_Point(drawn.GetX() + drawn.GetWidth() / 2, drawn.GetY() + drawn.GetHeight() / 2));
        const POINT release = {press.x + c.mPixels, press.y + c.mPixels};
        if (c.mKeys) {
            SendGesture({press, release, release}, c.mKeys);
        } else {
            mClocks.Advance(1000);
            QZ_TestMouseTo(press.x, press.y);
            QZ_TestMouseButton(true);
            QZ_TestMouseTo(release.x, release.y);
            QZ_TestMouseButton(false);
        }
        EXPECT_EQ(0, View().GetDragState());
        if (!c.mSelected) {
            EXPECT_TRUE(View().GetSelection().IsCollapsed()) << "the caret";
            EXPECT_EQ(0u, View().mStyles.size());
            continue;
        }
        CQZ_VFrame* object = QZ_TestFindFrameById(page, c.mSelected);
        ASSERT_NE(nullptr, object);
        CQZ_ContentRange whole;
        object->GetContent()->GetRange(whole);
        EXPECT_TRUE(IsRange(whole, View().GetSelection()));
        const CQZ_Rect where = QZ_TestWhereDrawn(*object);
        if (!c.mUnit) {
            const CQZ_Rect handles = View().GetCurrentContext().mMovableBounds;
            EXPECT_NEAR(where.GetX(), handles.GetX(), 0.01f) << "the handles stand where the object is drawn";
            EXPECT_NEAR(where.GetY(), handles.GetY(), 0.01f);
            EXPECT_EQ(0u, View().mStyles.size());
            continue;
        }
        // Its place in its containing block, moved by the drag, in the unit of its offsets.
        const CQZ_VFrame* container = object->GetContainingBlock();
        CQZ_Rect origin(0, 0, container->GetContentRect().GetWidth(), container->GetContentRect().GetHeight());
        container->ContentToDocument(origin);
        const CQZ_Point from = ToDocument(press);
        const CQZ_Point to = ToDocument(release);
        const float unit = QZ_ConvertToPoints(1.0f, c.mUnit);
        const std::wstring name = c.mUnit == QZ_CSS_VALUE_PX ? L"px" : L"pt";
        const std::wstring top = std::to_wstring((where.GetY() - origin.GetY() + to.GetY() - from.GetY()) / unit);
        const std::wstring left = std::to_wstring((where.GetX() - origin.GetX() + to.GetX() - from.GetX()) / unit);
        ASSERT_EQ(1u, View().mStyles.size());
        EXPECT_TRUE(IsStyle(L"top: " + top + name + L"; left: " + left + name + L";", View().mStyles[0]));
    }
}

// A column's edge dragged to the left: a line follows it, and the release hands on the column's new width, at least 5
// points when dragged far.
TEST_F(MouseGestureWindows, AColumnEdgeDragHandsOnTheNewWidthAndKeepsFivePoints)
{
    struct Case
    {
        const char* mName;
        LONG mPixels; // moved left; 0: to the window's left edge
        bool mLeast;  // the column keeps its least width
    };
    const Case cases[] = {{"40 pixels (30 points)", 40, false}, {"far left", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QZ_REQUIRE_WINDOW(Open(L"<table><tr><td style=\"width: 100pt\">a</td><td "
                               L"style=\"width: 100pt\">b</td></tr></table>"));
        // (The frame's set-up gives the process its own settings.)
        CQZ_TestSettingValue inner(L"UseInnerResizeRectsForColumns", L"TRUE");
        CQZ_Rect cell;
        View().GetRangeBounds(QZ_TestRange({0, 0, 0, 0, 0}, {0, 0, 0, 0, 1}), cell);
        ASSERT_FALSE(cell.IsEmpty());
        float width = 0.0f;
        const POINT edge
            = FindPixel(CQZ_Rect(cell.GetX(), cell.GetY() + cell.GetHeight() / 2, 300, 0), [&](const CQZ_Point& point) {
                  CQZ_VFrameContext_S_Pick pick(&mFrame->mDocument.mContext);
                  pick.mPickPoint = point;
                  mFrame->mDocument.Layout().HitTest(pick);
                  width = pick.mColumnWidth;
                  return pick.mColumnIndex == 0;
              });
        ASSERT_NE(-1, edge.x) << "no column edge under the row";
        RECT client = {};
        GetClientRect(Handle(), &client);
        POINT to = {1, 0};
        ClientToScreen(Handle(), &to);
        to = {c.mPixels ? edge.x - c.mPixels : to.x, edge.y};
        const std::vector<uint32_t> before = QZ_TestCapture(Handle());

        mClocks.Advance(1000);
        QZ_TestMouseTo(edge.x, edge.y);
        QZ_TestMouseButton(true);
        ASSERT_TRUE(View().IsColumnDrag());
        QZ_TestMouseTo(to.x, to.y);
        // One line two pixels wide, left of the edge: the one shown at the press is gone.
        const std::vector<uint32_t> during = QZ_TestCapture(Handle());
        std::vector<LONG> inverted;
        for (LONG x = 0; x < client.right; ++x) {
            POINT screen = {x, 0};
            ClientToScreen(Handle(), &screen);
            screen.y = edge.y;
            if (PixelAt(during, screen) == (0xFFFFFFu ^ PixelAt(before, screen)))
                inverted.push_back(screen.x);
        }
        ASSERT_EQ(2u, inverted.size());
        EXPECT_EQ(inverted[0] + 1, inverted[1]);
        EXPECT_LT(inverted[1], edge.x - 10);
        QZ_TestMouseButton(false);
        ASSERT_EQ(1u, View().mColumnWidths.size());
        EXPECT_EQ(0, View().mColumnWidths[0].first);
        // The press lands within the edge's strip, a point or so from its centre.
        const float moved = ToDocument(edge).GetX() - ToDocument(to).GetX();
        EXPECT_NEAR(c.mLeast ? CQZ_VView::kMinimumEdgeSize : width - moved, View().mColumnWidths[0].second, 1.5f);
        EXPECT_FALSE(View().IsColumnDrag());
    }
}

// The scroll bar of a scroll view takes the press: held, the editor's ticks scroll its content; released on it or
// elsewhere, it is let go.
TEST_F(MouseGestureWindows, AScrollBarButtonHeldScrollsItsViewOnEachTick)
{
    std::wstring html = L"<div style=\"overflow: auto; height: 100pt; width: 300pt\">";
    for (int32_t i = 0; i < 40; ++i)
        html += L"<p>line " + std::to_wstring(i) + L"</p>";
    html += L"</div>";
    QZ_REQUIRE_WINDOW(Open(html.c_str(), CQZ_VEditor_S_Document::kEnableElementPositioning));
    CQZ_CSSDefinitionSet& definitions = mFrame->mDocument.mDocument.GetEffectiveStyleSheet()->GetDefinitions();
    definitions.AddBuiltInDefinitions();
    definitions.MarkDirty();
    mFrame->LayOut();
    auto pickAt = [&](const CQZ_Point& point, CQZ_VFrameContext_S_Pick& pick) {
        pick.mPickPoint = point;
        mFrame->mDocument.Layout().HitTest(pick);
    };
    auto InVerticalBar = [](const CQZ_VFrame* frame) {
        for (; frame; frame = frame->GetParent())
            if (frame->GetKind() == kFrameKindVerticalScrollBar)
                return true;
        return false;
    };
    // The lower arrow button: the first pixel of the vertical bar that picks a button, scanning from the bottom.
    CQZ_VFrame* button = nullptr;
    POINT at = {-1, -1};
    RECT client = {};
    GetClientRect(Handle(), &client);
    for (LONG y = client.bottom - 1; y >= 0 && !button; --y) {
        for (LONG x = client.right - 1; x >= 0 && !button; --x) {
            CQZ_VFrameContext_S_Pick pick(&mFrame->mDocument.mContext);
            pickAt(mFrame->Window().ClientToDocument(static_cast<float>(x), static_cast<float>(y)), pick);
            if (pick.mCaptureFrame && pick.mCaptureFrame->GetKind() == kFrameKindScrollBarButton
                && InVerticalBar(pick.mCaptureFrame)) {
                button = pick.mCaptureFrame;
                at = {x, y};
            }
        }
    }
    ASSERT_NE(nullptr, button) << "no scroll bar button";
    ClientToScreen(Handle(), &at);
    // The first line the scroll view shows.
    CQZ_Rect first;
    View().GetRangeBounds(QZ_TestRange({0, 0, 0, 0}, {0, 0, 0, 1}), first);
    const CQZ_Point top(first.GetX() + 2, first.GetY() + first.GetHeight() / 2);
    auto lineAtTop = [&] {
        CQZ_VFrameContext_S_Pick pick(&mFrame->mDocument.mContext);
        pickAt(top, pick);
        return pick.mResultPath.GetSize() > 2 ? pick.mResultPath[2] : -1;
    };
    ASSERT_EQ(0, lineAtTop());

    mClocks.Advance(1000);
    QZ_TestMouseTo(at.x, at.y);
    QZ_TestMouseButton(true);
    EXPECT_EQ(button, View().GetTrackedFrame());
    EXPECT_TRUE(button->HasFlag(CQZ_VFrame::kPressed));
    EXPECT_EQ(0, lineAtTop()) << "the press moves a point, not a line";
    Tick(450);
    for (int32_t i = 0; i < 7; ++i)
        Tick(100);
    EXPECT_LE(2, lineAtTop()) << "8 repeats of 10 points each: past two paragraphs";
    QZ_TestMouseButton(false);
    EXPECT_EQ(nullptr, View().GetTrackedFrame());
    EXPECT_FALSE(button->HasFlag(CQZ_VFrame::kPressed));
    const int32_t released = lineAtTop();
    Tick(500);
    EXPECT_EQ(released, lineAtTop()) << "no repeat after the release";

    mClocks.Advance(1000);
    QZ_TestMouseButton(true);
    ASSERT_TRUE(button->HasFlag(CQZ_VFrame::kPressed));
    const POINT away = ToScreen(top);
    QZ_TestMouseTo(away.x, away.y);
    QZ_TestMouseButton(false);
    EXPECT_FALSE(button->HasFlag(CQZ_VFrame::kPressed)) << "let go elsewhere: unpressed";
    EXPECT_EQ(nullptr, View().GetTrackedFrame());
}

// In browser mode a link clicked in place is visited after the release; one dragged 5 points away, or Shift-clicked, is
// not. An ismap picture adds the point; a link to a target in the page goes there.
TEST_F(MouseGestureWindows, ABrowserModeLinkClickVisitsItsAddress)
{
    const wchar_t page[] = L"<p>see <a href=\"http://a.test/page.html\">the page</a> now "
                           L"<a href=\"http://a.test/map\"><img ismap src=\"none.png\" width=\"40\" "
                           L"height=\"30\"></a>"
                           L" <a href=\"#end\">down</a></p><p>more</p><p><a "
                           L"name=\"end\">end</a></p>";
    struct Case
    {
        const char* mName;
        int32_t mCharacter; // of the first paragraph
        int32_t mPixels;    // moved right while held
        WPARAM mKeys;
        const wchar_t* mVisited; // null: nothing queued
    };
    const Case cases[] = {
        {"in place", 6, 0, 0, L"http://a.test/page.html"},
        {"moved 3 pixels (less than 5 points)", 6, 3, 0, L"http://a.test/page.html"},
        {"moved 7 pixels (5 points)", 6, 7, 0, nullptr},
        {"with Shift", 6, 0, MK_SHIFT, nullptr},
        {"an ismap picture", 17, 0, 0, L"http://a.test/map?10,5"},
        {"a target in the page", 20, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QZ_REQUIRE_WINDOW(Open(page));
        mFrame->mDocument.mEditor.SetBrowserMode(true);
        CQZ_Rect picture;
        View().GetRangeBounds(QZ_TestRange({0, 0, 17}, {0, 0, 18}), picture);
        const POINT press = c.mCharacter == 17 ? ToScreen(CQZ_Point(picture.GetX() + 10, picture.GetY() + 5))
                                               : AtCharacter(0, c.mCharacter);
        const POINT release = {press.x + c.mPixels, press.y};
        if (c.mKeys) {
            SendGesture({press, release}, c.mKeys);
        } else {
            mClocks.Advance(1000);
            QZ_TestMouseTo(press.x, press.y);
            QZ_TestMouseButton(true);
            QZ_TestMouseTo(release.x, release.y);
            QZ_TestMouseButton(false);
        }
        CQZ_VEvent* visit = mFrame->mDocument.mEditor.GetThread().PeekEventOfType(kQZ_EventVisitLink);
        ASSERT_EQ(c.mVisited != nullptr, visit != nullptr);
        if (visit) {
            EXPECT_EQ(std::wstring(c.mVisited),
                      static_cast<CQZ_VEvent_S_VisitLink*>(visit)->GetURL().GetText().GetText());
            EXPECT_FALSE(visit->IsDeadlineReached()) << "it waits a moment, so the release ends first";
            EXPECT_TRUE(View().GetSelection().IsEmpty());
        }
        if (c.mCharacter == 20) {
            EXPECT_EQ(2, View().GetSelection().GetStart()[1]) << "the target is selected";
        }
    }
}

// Held below the window, each repeat tick scrolls towards the pointer; a tick that finds the document locked elsewhere
// says so and scrolls nothing; after the release nothing scrolls.
TEST_F(MouseGestureWindows, HeldBelowTheWindowEachTickScrollsTheViewOn)
{
    QZ_REQUIRE_WINDOW(Open(ManyLines().c_str()));
    PressAndHoldBelowTheWindow();
    const float moved = View().GetVisibleRect().GetY();
    Tick(450);
    const float first = View().GetVisibleRect().GetY();
    EXPECT_LT(moved, first) << "the first repeat scrolls";
    Tick(100);
    const float second = View().GetVisibleRect().GetY();
    EXPECT_LT(first, second) << "and the next";

    CQZ_TestDebugOutput output;
    std::atomic<bool> held{false};
    std::atomic<bool> done{false};
    std::thread probe([&] {
        CQZ_VThreadLockHold hold(mFrame->mDocument.mEditor.GetDocumentLock());
        held = true;
        while (!done)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    Tick(100);
    done = true;
    probe.join();
    EXPECT_NE(std::string::npos, output.Take().find("Layout locked in Do_MouseTimer...\n"));
    EXPECT_EQ(second, View().GetVisibleRect().GetY()) << "nothing scrolled while locked";

    QZ_TestMouseButton(false);
    const float released = View().GetVisibleRect().GetY();
    Tick(500);
    EXPECT_EQ(released, View().GetVisibleRect().GetY());
}

// An editor that takes no input ignores every gesture in its window.
TEST_F(MouseGestureWindows, ANonInteractiveEditorIgnoresEveryGesture)
{
    QZ_REQUIRE_WINDOW(Open());
    View().SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 1}));
    mFrame->mDocument.mEditor.SetInteractive(0);
    Click(AtCharacter(0, 5), 2);
    const POINT from = AtCharacter(0, 2);
    const POINT to = AtCharacter(2, 3);
    mClocks.Advance(1000);
    QZ_TestMouseTo(from.x, from.y);
    QZ_TestMouseButton(true);
    QZ_TestMouseTo(to.x, to.y);
    QZ_TestMouseButton(false);
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 1}, {0, 0, 1}), View().GetSelection()));
    EXPECT_EQ(0, View().GetMouseState());
    EXPECT_NE(Handle(), GetCapture());
}

// A right click on a page's header opens the header and footer menu instead of the view's own.
TEST_F(MouseGestureWindows, ARightClickOnAPageHeaderOpensTheHeaderMenu)
{
    QZ_REQUIRE_WINDOW(Open(L"<p>one two three</p>", CQZ_VEditor_S_Document::kPageLayout));
    CQZ_CSSDefinitionSet& definitions = mFrame->mDocument.mDocument.GetEffectiveStyleSheet()->GetDefinitions();
    definitions.AddBuiltInDefinitions();
    definitions.MarkDirty();
    mFrame->LayOut();
    View().mRealContextMenu = true;
    ASSERT_LT(0, mFrame->mDocument.Layout().GetPageCount());
    const CQZ_Rect page = mFrame->mDocument.Layout().GetPage(0)->GetRect();
    const POINT header = FindPixel(CQZ_Rect(page.GetX() + 40, page.GetY(), 0, 40), [&](const CQZ_Point& point) {
        CQZ_VFrameContext_S_Pick pick(&mFrame->mDocument.mContext);
        pick.mPickPoint = point;
        mFrame->mDocument.Layout().HitTest(pick);
        return pick.mHeaderOrFooterFrame != nullptr;
    });
    ASSERT_NE(-1, header.x) << "no header under the page's top";
    const POINT text = AtCharacter(0, 5);
    struct Case
    {
        const char* mName;
        POINT mAt;
        std::vector<std::wstring> mMenu;
    };
    const Case cases[] = {
        {"on the header", header, {L"Header or footer"}},
        {"on the text", text, {L"Copy", L"Copy as HTML"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        View().mTrackedMenus.clear();
        QZ_TestMouseTo(c.mAt.x, c.mAt.y);
        QZ_TestRightButton(true);
        QZ_TestRightButton(false);
        ASSERT_EQ(1u, View().mTrackedMenus.size());
        EXPECT_EQ(c.mMenu, View().mTrackedMenus[0]);
    }
}

// Another window takes the mouse while the button is held, as a menu or a dialog opening does, and the button is
// let go over it: the release never comes to the view, so its gesture ends when the mouse is taken. Afterwards the
// ticks repeat nothing and moves over the view drag nothing.
TEST_F(MouseGestureWindows, AHeldDragEndsWhenAnotherWindowTakesTheMouse)
{
    QZ_REQUIRE_WINDOW(Open(ManyLines().c_str()));
    PressAndHoldBelowTheWindow();
    Tick(450);
    const CQZ_ContentRange dragged = View().GetSelection();
    const float top = View().GetVisibleRect().GetY();

    TakeTheMouseAway();
    EXPECT_EQ(0, View().GetMouseState());
    Tick(100);
    Tick(100);
    EXPECT_EQ(top, View().GetVisibleRect().GetY()) << "no repeat scrolls";
    const POINT back = AtCharacter(2, 3);
    QZ_TestMouseTo(back.x, back.y);
    QZ_TestMouseTo(back.x + 1, back.y);
    EXPECT_TRUE(IsRange(dragged, View().GetSelection())) << "a move without the button selects nothing";
}

// A resize under way when the mouse is taken: its outline goes and nothing is handed on.
TEST_F(MouseGestureWindows, AResizeEndsUnappliedWhenAnotherWindowTakesTheMouse)
{
    QZ_REQUIRE_WINDOW(Open(kPositioned, CQZ_VEditor_S_Document::kEnableElementPositioning));
    CQZ_Rect box;
    const POINT press = SelectPositionedAndFindHandle(kQZ_GripBottomRight, box);
    ASSERT_FALSE(box.IsEmpty());
    ASSERT_NE(-1, press.x) << "no pixel on the handle";
    const POINT to = {press.x + 40, press.y + 40};
    // The outline's corner square follows the pointer, as far from it as the press was from the corner.
    auto outlineShown = [&](const std::vector<uint32_t>& before) {
        const std::vector<uint32_t> now = QZ_TestCapture(Handle());
        for (LONG y = to.y - 6; y <= to.y + 6; ++y)
            for (LONG x = to.x - 6; x <= to.x + 6; ++x)
                if (PixelAt(before, POINT{x, y}) != PixelAt(now, POINT{x, y}))
                    return true;
        return false;
    };
    const std::vector<uint32_t> before = QZ_TestCapture(Handle());
    mClocks.Advance(1000);
    QZ_TestMouseTo(press.x, press.y);
    QZ_TestMouseButton(true);
    QZ_TestMouseTo(to.x, to.y);
    ASSERT_TRUE(outlineShown(before));

    TakeTheMouseAway();
    EXPECT_FALSE(outlineShown(before)) << "the outline is gone";
    EXPECT_EQ(0, View().GetDragState());
    EXPECT_TRUE(View().mStyles.empty());
    QZ_TestMouseTo(press.x, press.y);
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 1}, {0, 2}), View().GetSelection())) << "the object stays selected";
}
