// Tests of the Body pane with its frame window: a reload into the same window, closing through the frame, activation, focus state and the pane's context menu.
#include <gtest/gtest.h>

#include <vector>

#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_VApplication.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VView_S_Editor.h"
#include "TestEditViewFrame.h"

namespace {

// The two pages differ in background colour, so finding one exact fill colour in a capture tells
// which page the window is drawing.
const wchar_t kRedPage[] =
    L"<html><body><p style=\"background-color: #c00000\">A red paragraph to show in the window.</p></body></html>";
const wchar_t kBluePage[] =
    L"<html><body><p style=\"background-color: #0000c0\">A blue paragraph to show in the window.</p></body></html>";

// The test page's editor with its document frame; its Body pane is made through the editor's show command.
class BodyPaneWindows : public testing::Test
{
protected:
    // Puts the fixture into its starting state and returns false when the pane got no window,
    // which the tests hand to QZ_REQUIRE_WINDOW to fail or skip. The window manager must come
    // before ShowBodyPane: without one the pane is made windowless.
    bool Open()
    {
        mPage.mEditor.DeleteAllPanes();
        mPage.mEditor.CreateWindowManager();
        mPage.mEditor.ShowBodyPane(0, true, false);
        Pane() = mPage.mEditor.FindBodyPane(0);
        if (!mPane || !mPane->GetWindow())
            return false;
        RunEvents();
        return true;
    }
    // Runs while mPage is still alive. The panes go before the window manager, and the last step
    // deletes the objects whose deletion was put off until their messages had ended.
    ~BodyPaneWindows() override
    {
        mPage.mEditor.DeleteAllPanes();
        mPage.mEditor.DestroyWindowManager();
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            application->DeletePendingObjects();
    }
    CQZ_VPane_S_Body*& Pane() { return mPane; }
    // The editor's queued events, the layouts and then the views' updates, run here.
    void RunEvents()
    {
        // An event may queue further ones, so the count is asked again each turn; the limit of 20
        // keeps events that go on requeueing from hanging the test.
        for (int i = 0; i < 20 && mPage.mEditor.GetThread().GetEventCount() > 0; ++i)
            mPage.mEditor.GetThread().PumpEvent();
    }
    // Valid only while mPane has a window, that is after Open has returned true.
    CQP_Window_S_EditView_S_Document& Window() { return *mPane->GetWindow()->GetView(0); }
    bool Shows(COLORREF color)
    {
        // Sends any outstanding paint at once, so the capture shows the present state.
        UpdateWindow(Window().GetWindow());
        // COLORREF keeps red in its lowest byte, while the captured pixels have it in bits 16 to
        // 23: RGB(0xC0, 0, 0) is 0x0000C0 and becomes 0xC00000 here.
        const uint32_t wanted = (static_cast<uint32_t>(GetRValue(color)) << 16) |
                                (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
        for (uint32_t pixel : QZ_TestCapture(Window().GetWindow()))
            if (pixel == wanted)
                return true;
        return false;
    }

    // Declared before mPage, so it is set up first and torn down last.
    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestViewDocument mPage{kRedPage};
    CQZ_VPane_S_Body* mPane = nullptr;
};

} // namespace

TEST_F(BodyPaneWindows, AReloadedDocumentShowsInTheSameWindowAndTheOldViewDrawsNothingMeanwhile)
{
    QZ_REQUIRE_WINDOW(Open());
    CQP_Window_S_EditView_S_Document& window = Window();
    CQZ_VView_S_Editor* view = window.GetView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(Shows(RGB(0xC0, 0, 0)));

    // Takes the layout from the pane and its view but leaves both, and the window, in place for
    // the next document.
    mPage.mEditor.ReleasePanesFromDocument();
    EXPECT_EQ(nullptr, mPane->GetLayout());
    EXPECT_EQ(nullptr, view->GetLayout()) << "the old controller went with its views";
    // Marks the whole window for painting; otherwise the UpdateWindow in Shows could find nothing
    // to paint and the old red pixels might stay.
    InvalidateRect(window.GetWindow(), nullptr, FALSE);
    EXPECT_FALSE(Shows(RGB(0xC0, 0, 0))) << "the window colour meanwhile";

    CQZ_HTMLDocument blue;
    CQZ_Parser parser;
    parser.ParseText(kBluePage, blue);
    mPage.mEditor.SetDocument(&blue);
    mPage.mEditor.SetUpPanes(true, false);
    RunEvents();
    ASSERT_EQ(mPane, mPage.mEditor.FindBodyPane(0)) << "the same pane";
    EXPECT_EQ(&window, mPane->GetWindow()->GetView(0)) << "the same window";
    EXPECT_EQ(view, window.GetView()) << "the same view, taken over";
    EXPECT_EQ(mPane->GetLayout(), view->GetLayout());
    EXPECT_TRUE(Shows(RGB(0, 0, 0xC0)));
    EXPECT_FALSE(Shows(RGB(0xC0, 0, 0)));
    // The blue document is a local, so the panes built on it go and the editor gets the fixture's
    // document back before it is destroyed.
    mPage.mEditor.DeleteAllPanes();
    mPage.mEditor.SetDocument(&mPage.mDocument);
}

TEST_F(BodyPaneWindows, ClosingTheFrameRemovesThePaneAndDeletesTheFrameAfterItsMessage)
{
    QZ_REQUIRE_WINDOW(Open());
    // Read before the close, because afterwards the editor no longer lists the pane and the test
    // must not go through mPane.
    HWND frame = mPane->GetHWND();
    ASSERT_NE(nullptr, frame);
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, mPage.mEditor.FindBodyPane(0)) << "the pane left the editor's list";
    EXPECT_TRUE(IsWindow(frame)) << "the frame outlives the message that closed it";
    CQZ_VApplication::GetApplication()->DeletePendingObjects();
    EXPECT_FALSE(IsWindow(frame)) << "deleted after the message";
}

TEST_F(BodyPaneWindows, ActivateGivesTheFocusToAViewOnlyWhenNoneHasIt)
{
    QZ_REQUIRE_WINDOW(Open());
    CQZ_TestWindow other(50, 50);
    ShowWindow(other.Get(), SW_SHOW);
    // Takes the focus out of the pane, so the first Activate has to move it and the second finds
    // it already there.
    SetFocus(other.Get());
    mPane->Activate();
    EXPECT_EQ(Window().GetWindow(), GetFocus()) << "the view that answered any-view";
    mPane->Activate();
    EXPECT_EQ(Window().GetWindow(), GetFocus()) << "the focused view answered; nothing moves";
}

TEST_F(BodyPaneWindows, TheFocusStateSeesTheFocusBelowThePanesWindow)
{
    QZ_REQUIRE_WINDOW(Open());
    // A child of the view's own window, so the focus lies deeper than the windows the pane itself
    // made.
    HWND inner = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, Window().GetWindow(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, inner);
    SetFocus(inner);
    // The top bit is set beforehand to show that only the lowest bit is changed: 0x80 becomes 0x81
    // with the focus inside and 0x80 again without. The return value is true both times, so the
    // answer is in the flags.
    uint8_t flags = 0x80;
    EXPECT_TRUE(mPane->GetFocusState(flags));
    EXPECT_EQ(0x81, flags) << "a grandchild of the frame has it";
    CQZ_TestWindow other(50, 50);
    ShowWindow(other.Get(), SW_SHOW);
    SetFocus(other.Get());
    EXPECT_TRUE(mPane->GetFocusState(flags));
    EXPECT_EQ(0x80, flags);
    DestroyWindow(inner);
}

namespace {

// Counts the passes of the pane's own layout requests.
class CPaneRequestCounter : public CQZ_VView
{
public:
    void OnLayoutUpdated(CQZ_LayoutUpdate& update) override
    {
        // Other layout updates reach the view too and must not raise the count.
        if (update.GetCode() == CQZ_LayoutUpdate::kPaneRequest)
            ++mPasses;
    }
    int mPasses = 0;
};

} // namespace

// Making the pane's maximised MDI child sizes it more than once. With the editor's thread running each
// reformat as it is asked, as in the program, the first page is still laid out once, at the size the
// frame ends with.
TEST_F(BodyPaneWindows, MakingThePanesFrameLaysTheFirstPageOutOnceAtItsFinalSize)
{
    mPage.mEditor.DeleteAllPanes();
    mPage.mEditor.ShowBodyPane(0, true, false);
    mPane = mPage.mEditor.FindBodyPane(0);
    ASSERT_NE(nullptr, mPane);
    ASSERT_EQ(nullptr, mPane->GetWindow()) << "no window manager yet";
    ASSERT_TRUE(mPage.mEditor.GetThread().IsCurrentThread()) << "reformats run as they are asked";
    // Clears the events left from making the windowless pane, so the counter sees only what making
    // the frame causes.
    RunEvents();
    // The pane keeps a view without a window for its next controller.
    CPaneRequestCounter counter;
    mPane->GetLayout()->AddView(&counter);
    mPage.mEditor.CreateWindowManager();
    mPage.mEditor.ShowBodyPane(0, true, false);
    QZ_REQUIRE_WINDOW(mPane->GetWindow() != nullptr);
    RunEvents();
    EXPECT_EQ(1, counter.mPasses);
    // Equal widths show that the single pass used the frame's final size, not one passed through
    // on the way.
    EXPECT_EQ(mPane->GetViewSize().GetX(), mPane->GetLayout()->GetViewSize().GetX());
    mPane->GetLayout()->RemoveView(&counter);
}

namespace {

// Adds no items to the menu and records whether it was asked, at which point, and whether a
// command was routed to it.
class CEmptyMenuPane : public CQZ_VPane_S_Body
{
public:
    using CQZ_VPane_S_Body::CQZ_VPane_S_Body;
    void AddContextMenuItems(SQZ_VMenuContext& context) override
    {
        ++mAsked;
        mPoint = CQZ_Point(context.mX, context.mY);
    }
    bool DoCommand(CQZ_VCommandRecord&) override
    {
        ++mRouted;
        return true;
    }
    int mAsked = 0;
    int mRouted = 0;
    CQZ_Point mPoint;
};

} // namespace

TEST_F(BodyPaneWindows, AContextMenuWithoutItemsShowsAnEmptyPopupAndRoutesNothing)
{
    QZ_REQUIRE_WINDOW(Open());
    CEmptyMenuPane pane(&mPage.mEditor);
    pane.SetChapter(0);
    pane.BuildLayout();
    ASSERT_NE(nullptr, pane.GetHWND());
    // Posted before the menu opens, because ShowContextMenu waits in the menu's own message loop;
    // that loop reads these messages and closes the popup, where otherwise the test would wait for
    // a user. Both windows get one, so either may own the menu.
    PostMessageW(mPage.mEditor.GetWindowHandle(), WM_CANCELMODE, 0, 0);
    PostMessageW(pane.GetHWND(), WM_CANCELMODE, 0, 0);
    pane.ShowContextMenu(12.0f, 34.0f);
    EXPECT_EQ(1, pane.mAsked);
    EXPECT_FLOAT_EQ(12.0f, pane.mPoint.GetX());
    EXPECT_FLOAT_EQ(34.0f, pane.mPoint.GetY());
    EXPECT_EQ(0, pane.mRouted);
    // Drops layout updates still queued on the editor's thread, which outlives this local pane.
    mPage.mEditor.GetThread().RemoveEvents(kQZ_EventUpdateLayouts);
}
