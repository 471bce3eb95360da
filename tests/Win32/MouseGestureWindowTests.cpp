// Tests of the mouse through a real document view window with real input: clicks, double and triple clicks, Shift-clicks and drags that select, and the pointer's shape.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QZ_VClickCounter.h"
#include "TestClocks.h"
#include "TestEditViewFrame.h"
#include "TestWindowInput.h"

namespace {

const wchar_t kPage[] = L"<html><body><p>one two three</p><p>a (b(c)d) (e</p><p>four five</p></body></html>";

// The page in a shown frame whose view window has the focus, the clocks held and the shared click memory
// forgotten; the pointer goes to characters as a user moves it.
class MouseGestureWindows : public testing::Test
{
protected:
    MouseGestureWindows() : mClocks(1000000, 12, 0, 0, 0) { CQZ_VClickCounter::GetShared().Forget(); }

    // False when no window was made or it cannot take the focus.
    bool Open()
    {
        mFrame = std::make_unique<CQZ_TestEditViewFrame>(kPage, 500, 300);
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
        const CQZ_Point point(rect.GetX() + rect.GetWidth() / 4, rect.GetY() + rect.GetHeight() / 2);
        const CQZ_Point client = mFrame->Window().DocumentToClient(point);
        POINT screen = {static_cast<LONG>(std::floor(client.GetX() + 0.5f)),
                        static_cast<LONG>(std::floor(client.GetY() + 0.5f))};
        ClientToScreen(Handle(), &screen);
        return screen;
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

    // Wine's injected mouse messages do not carry the keys held (their wParam lacks MK_SHIFT), so a Shift-click
    // is the two messages the window gets from a real one.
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

} // namespace

TEST_F(MouseGestureWindows, ClicksShiftClicksAndDragsSelectWhatTheyPointAt)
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
    };
    const Case cases[] = {
        {"a click puts the caret", {{kClicks, 0, 4, 1}}, QZ_TestRange({0, 0, 4}, {0, 0, 4}), 0, 0},
        {"a double click selects the word", {{kClicks, 0, 5, 2}}, QZ_TestRange({0, 0, 4}, {0, 0, 7}),
         CQZ_VView::kByWords, 0},
        {"a triple click selects the paragraph", {{kClicks, 0, 5, 3}}, QZ_TestRange({0, 0, 0}, {0, 0, 13}),
         CQZ_VView::kByParagraphs, 0},
        {"a double click on a bracket selects the nested pair", {{kClicks, 1, 2, 2}},
         QZ_TestRange({0, 1, 2}, {0, 1, 9}), 0, 0},
        {"a double click on an unmatched bracket beeps", {{kClicks, 1, 10, 2}}, QZ_TestRange({0, 1, 10}, {0, 1, 10}),
         0, 1},
        {"a Shift-click extends by characters", {{kClicks, 0, 1, 1}, {kShiftClick, 2, 2, 1}},
         QZ_TestRange({0, 0, 1}, {0, 2, 2}), 0, 0},
        {"a Shift-click after a double click extends by words", {{kClicks, 0, 5, 2}, {kShiftClick, 2, 6, 1}},
         QZ_TestRange({0, 0, 4}, {0, 2, 9}), CQZ_VView::kByWords, 0},
        {"a drag selects across paragraphs", {{kDragTo, 0, 2, 0}, {kDragTo, 2, 3, 0}},
         QZ_TestRange({0, 0, 2}, {0, 2, 3}), 0, 0},
    };
    QZ_REQUIRE_WINDOW(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mFrame->mDocument.mDelegate.mBeeps = 0;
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
        EXPECT_EQ(0, View().GetMouseState() & CQZ_VView::kButtonHeld) << "the release ends the gesture";
        EXPECT_NE(Handle(), GetCapture());
    }
}

// Another window's cursor comes between: the scroll bar shows the arrow, and coming back into the same zone
// shows the zone's cursor again.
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
