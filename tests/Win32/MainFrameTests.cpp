// Tests of the main frame with a test editor: its children, its layout, the bar above the log, settings, activation and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "TestFrameEditor.h"
#include "TestWindow.h"

namespace {

// The buffer holds 63 characters and a terminator, so a longer class name comes back cut. It
// starts zeroed, so a failed GetClassNameW gives an empty string.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Turns a rectangle into position and size, so that a failed comparison prints readable numbers:
// RECT{0, 380, 500, 400} becomes "0,380 500x20".
std::string Text(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

// Takes a width and height where RECT wants right and bottom edges, and goes through the other
// overload so that expected and actual texts have one format.
std::string Text(int x, int y, int width, int height)
{
    return Text(RECT{x, y, x + width, y + height});
}

// The windows made on this thread while it lives: class and parent, in order.
class CCreationRecorder
{
public:
    // The hook covers just the current thread, so it needs no module handle. One recorder may live
    // at a time: a second would take over sRecorder and clear it for both when it goes.
    CCreationRecorder() : mHook(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())) { sRecorder = this; }
    ~CCreationRecorder()
    {
        UnhookWindowsHookEx(mHook);
        sRecorder = nullptr;
    }

    struct Made
    {
        HWND window;
        std::wstring className;
        HWND parent;
    };
    std::vector<Made> mMade;

private:
    // Windows calls this while a window is being created, before its WM_NCCREATE, so entries
    // follow the order in which creations begin and a parent precedes its children. The class name
    // is already readable then. Passing the call on with CallNextHookEx lets the creation proceed.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && sRecorder) {
            auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
            sRecorder->mMade.push_back({reinterpret_cast<HWND>(wParam), ClassOf(reinterpret_cast<HWND>(wParam)),
                                        create->lpcs->hwndParent});
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because a hook procedure gets no user data; this is its way back to the recorder.
    static CCreationRecorder* sRecorder;
    HHOOK mHook;
};
CCreationRecorder* CCreationRecorder::sRecorder = nullptr;

class MainFrameWindows : public testing::Test
{
protected:
    CQP_Window_S_Frame_S_Document* Frame() const { return mEditor.GetFrame(); }
    HWND FrameWindow() const { return Frame()->GetWindow(); }

    // Declared before mEditor, so it is constructed first and destroyed last, and spans the
    // editor's whole life.
    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestFrameEditor mEditor;
};

} // namespace

TEST_F(MainFrameWindows, MakesItsChildrenInOrderWithTheLogHidden)
{
    // Must exist before OpenFrame, or the children made there would be missed.
    CCreationRecorder recorder;
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    HWND frame = FrameWindow();
    HWND splitter = Frame()->GetLogSplitter().GetWindow();
    std::vector<std::wstring> made;
    for (const CCreationRecorder::Made& window : recorder.mMade) {
        // The recorder sees each window made on the thread, so the list is narrowed to direct
        // children of the frame and of the log splitter. This has to wait until the frame is open,
        // when both handles are known.
        if (window.parent != frame && window.parent != splitter)
            continue;
        std::wstring name = window.className;
        // The docks share one window class, so the side number is added to tell them apart and to
        // pin the order 1, 0, 2, 3. A window without a dock object keeps its plain class name.
        if (auto* dock = dynamic_cast<CQP_Window_S_Dock*>(QP_GetWindowObject(window.window)))
            name += L" " + std::to_wstring(dock->GetSide());
        made.push_back(name);
    }
    const std::vector<std::wstring> expected = {
        L"QZ_Window_S_Statusbar", L"QZ_Window_S_Splitter", L"MDICLIENT", L"QZ_Window_S_Dock 1",
        L"QZ_Window_S_Dock 0",    L"QZ_Window_S_Dock 2",   L"QZ_Window_S_Dock 3", L"SysTreeView32",
        L"Edit",                  L"ScrollBar"};
    // Stops here on a different count, since the loop below indexes both lists with one counter.
    // Names are then compared without case, because window class names are case-insensitive.
    ASSERT_EQ(expected.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(0, _wcsicmp(expected[i].c_str(), made[i].c_str())) << i;

    HWND tree = Frame()->GetTreeView();
    EXPECT_EQ(CQP_Window_S_Frame::kTreeViewID, GetDlgCtrlID(tree));
    EXPECT_TRUE(GetWindowLongPtrW(tree, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    const LONG_PTR treeStyle = GetWindowLongPtrW(tree, GWL_STYLE);
    EXPECT_EQ(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, treeStyle & (TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT));
    HWND log = Frame()->GetLogControl().GetWindow();
    const LONG_PTR logStyle = GetWindowLongPtrW(log, GWL_STYLE);
    // Masking the style with the wanted bits and comparing with the same bits requires all of them
    // to be set, while other style bits stay free.
    const LONG_PTR wanted = WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_NOHIDESEL;
    EXPECT_EQ(wanted, logStyle & wanted);
    EXPECT_TRUE(GetWindowLongPtrW(log, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(Frame(), Frame()->GetLogControl().GetOwner()) << "the frame owns its log";
    EXPECT_TRUE(GetWindowLongPtrW(Frame()->GetSizeGrip(), GWL_STYLE) & SBS_SIZEGRIP);
    EXPECT_FALSE(Frame()->IsLogShown());
    EXPECT_FALSE(IsWindowVisible(splitter));
    EXPECT_EQ(-1, Frame()->GetLogSplitter().GetPaneSize(0, 0)) << "the tree pane starts hidden";
    // The cast turns the control's address into that of its CQZ_UILogSink base, so the comparison
    // is between pointers to the same base object.
    EXPECT_EQ(static_cast<CQZ_UILogSink*>(&Frame()->GetLogControl()), mEditor.mManager->GetLogControl());
}

// The cases run one after another on the same frame, so each sets window state, status bar and log
// itself instead of relying on what the case before left.
TEST_F(MainFrameWindows, LaysOutItsChildrenForEachStateOfStatusBarLogAndSize)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    struct Case
    {
        const char* name;
        bool statusbar;
        bool log;
        bool maximized;
    };
    const Case cases[] = {
        {"everything shown", true, true, false},  {"no status bar", false, false, false},
        {"the log, no status bar asked", false, true, false}, {"status bar only", true, false, false},
        {"maximized with the log", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(FrameWindow(), c.maximized ? SW_MAXIMIZE : SW_RESTORE);
        if (!c.maximized)
            MoveWindow(FrameWindow(), 10, 10, 500, 400, TRUE);
        // The log goes first because showing it brings the status bar with it. The status bar
        // command toggles, so it is sent only when the state differs, and the log is set last so
        // that its effect on the bar is what gets measured.
        Frame()->SetLogVisible(false);
        if (Frame()->IsStatusbarShown() != c.statusbar)
            SendMessageW(FrameWindow(), WM_COMMAND, CQP_Window_S_Frame::kStatusbarCommand, 0);
        Frame()->SetLogVisible(c.log);
        const bool statusbar = c.statusbar || c.log; // the log brings the status bar
        RECT client = {};
        GetClientRect(FrameWindow(), &client);
        const int width = client.right;
        const int height = client.bottom;
        EXPECT_EQ(statusbar, IsWindowVisible(Frame()->GetStatusbar().GetWindow()) != FALSE);
        EXPECT_EQ(statusbar && !c.maximized, IsWindowVisible(Frame()->GetSizeGrip()) != FALSE);
        // The lower edge of the room still free, moved up as each part is accounted for. With a
        // client height of 360, the status bar leaves 340, the log splitter starts at 265, and the
        // MDI client ends at 262, which leaves 3 pixels for the bar between them.
        int bottom = height;
        if (statusbar) {
            EXPECT_EQ(Text(0, height - 20, width, 20), Text(QZ_TestChildRect(Frame()->GetStatusbar().GetWindow())));
            if (!c.maximized) {
                EXPECT_EQ(Text(width - 14, height - 14, 14, 14), Text(QZ_TestChildRect(Frame()->GetSizeGrip())));
            }
            bottom -= 20;
        }
        // A frame that is not maximized keeps one free pixel at the left and right of the docks.
        // Each empty dock is a window one pixel high, one pixel away from the top or bottom edge
        // of its area.
        const int inset = c.maximized ? 0 : 1;
        EXPECT_EQ(Text(inset, 1, width - 2 * inset, 1), Text(QZ_TestChildRect(Frame()->GetDock(CQP_Window_S_Dock::kTop)->GetWindow())));
        EXPECT_EQ(Text(inset, bottom - 2, width - 2 * inset, 1),
                  Text(QZ_TestChildRect(Frame()->GetDock(CQP_Window_S_Dock::kBottom)->GetWindow())));
        EXPECT_EQ(Text(RECT{0, 0, width, bottom}), Text(Frame()->GetDockedClientRect())) << "empty docks take no room";
        HWND splitter = Frame()->GetLogSplitter().GetWindow();
        EXPECT_EQ(c.log, IsWindowVisible(splitter) != FALSE);
        if (c.log) {
            EXPECT_EQ(Text(0, bottom - 75, width, 75), Text(QZ_TestChildRect(splitter)));
            bottom -= 78;
        }
        EXPECT_EQ(Text(0, 0, width, bottom), Text(QZ_TestChildRect(Frame()->GetMDIClientWindow().GetWindow())));
    }
    ShowWindow(FrameWindow(), SW_RESTORE);
}

TEST_F(MainFrameWindows, TheBarAboveTheLogIsHitClampedAndDraggedToANewHeight)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    MoveWindow(FrameWindow(), 10, 10, 500, 400, TRUE);
    Frame()->SetLogVisible(true);
    const RECT docked = Frame()->GetDockedClientRect();
    // The top of the bar: the log's 75 pixels and the bar's 3 above the docked bottom. Four rows
    // hit, from start to start + 3, so the last one is already the log's first row.
    const int start = docked.bottom - 75 - 3;
    EXPECT_FALSE(Frame()->HitTestLogBar(50, start - 1));
    EXPECT_TRUE(Frame()->HitTestLogBar(50, start));
    EXPECT_TRUE(Frame()->HitTestLogBar(50, start + 3));
    EXPECT_FALSE(Frame()->HitTestLogBar(50, start + 4));
    // Positions outside the docked area are pulled back to 4 above its bottom or 7 below its top;
    // 150 lies between and stays.
    EXPECT_EQ(docked.bottom - 4, Frame()->ClampLogBar(docked.bottom + 50));
    EXPECT_EQ(docked.top + 7, Frame()->ClampLogBar(docked.top - 50));
    EXPECT_EQ(150, Frame()->ClampLogBar(150));

    // The press lands one pixel below the bar's top. With a client height of 360, the release at
    // 200 gives a log of 360 - 22 - 200 = 138 pixels, starting at 202. The 3-pixel bar then starts
    // at 199, so the grabbed pixel is still under the cursor.
    SendMessageW(FrameWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, start + 1));
    SendMessageW(FrameWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 200));
    SendMessageW(FrameWindow(), WM_LBUTTONUP, 0, MAKELPARAM(50, 200));
    RECT client = {};
    GetClientRect(FrameWindow(), &client);
    EXPECT_EQ(client.bottom - 22 - 200, Frame()->GetLogHeight());
    EXPECT_EQ(Text(0, docked.bottom - Frame()->GetLogHeight(), client.right, Frame()->GetLogHeight()),
              Text(QZ_TestChildRect(Frame()->GetLogSplitter().GetWindow())));

    Frame()->SetLogVisible(false);
    // Set while the log is hidden, so that the following ShowLog meets a height that is too small
    // and falls back to 75.
    Frame()->SetLogHeight(5);
    Frame()->ShowLog(0);
    EXPECT_EQ(75, Frame()->GetLogHeight()) << "a stored height under 10";
}

TEST_F(MainFrameWindows, ShowingTheLogShowsAHiddenStatusBar)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    // The bar starts shown, so one toggle hides it. The assertion after it guards that start: with
    // the bar still visible, the later checks would prove nothing.
    SendMessageW(FrameWindow(), WM_COMMAND, CQP_Window_S_Frame::kStatusbarCommand, 0);
    ASSERT_FALSE(Frame()->IsStatusbarShown());
    Frame()->SetLogVisible(true);
    EXPECT_TRUE(Frame()->IsStatusbarShown());
    EXPECT_TRUE(IsWindowVisible(Frame()->GetStatusbar().GetWindow()));
}

TEST_F(MainFrameWindows, TheStatusBarCommandIsStoredAndTheNextFrameStartsSo)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    ASSERT_TRUE(Frame()->IsStatusbarShown()) << "the registered default";
    SendMessageW(FrameWindow(), WM_COMMAND, CQP_Window_S_Frame::kStatusbarCommand, 0);
    EXPECT_FALSE(QZ_GetBoolSetting(kQZ_KeyShowStatusbar));
    // The command stays enabled while the bar is hidden; just its check mark goes, so the user can
    // bring the bar back.
    CQZ_VCommandRecord record;
    record.mCommandID = CQP_Window_S_Frame::kStatusbarCommand;
    EXPECT_TRUE(Frame()->UpdateCommand(record));
    EXPECT_TRUE(record.IsEnabled());
    EXPECT_FALSE(record.IsChecked());

    // Opened while the first frame still exists, so the hidden state must come from the setting
    // written by the command, not from anything saved on closing.
    CQZ_TestFrameEditor next;
    ASSERT_TRUE(next.OpenFrame());
    EXPECT_FALSE(next.GetFrame()->IsStatusbarShown());
    EXPECT_FALSE(IsWindowVisible(next.GetFrame()->GetStatusbar().GetWindow()));
}

TEST_F(MainFrameWindows, TheEndOfASizeStoresTheOuterSizeWhenTheSettingSaysSo)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    MoveWindow(FrameWindow(), 10, 10, 523, 411, TRUE);
    for (const wchar_t* save : {L"TRUE", L"FALSE"}) {
        SCOPED_TRACE(std::string(save[0] == L'T' ? "saved" : "not saved"));
        // A marker no real size matches, written again in each pass. Without it the second pass
        // would find "523 411" from the first and could not show that nothing was stored.
        QZ_SetStringSetting(kQZ_KeyEditorSize, L"1 1");
        QZ_SetStringSetting(kQZ_KeySaveEditorSizeOnResize, save);
        SendMessageW(FrameWindow(), WM_ENTERSIZEMOVE, 0, 0);
        // Without an application object there are no flags to look at, so the check passes; the
        // null test must come first.
        EXPECT_TRUE(CQP_Application::Get() == nullptr ||
                    CQP_Application::Get()->HasFlags(CQP_Application::kMovingOrSizing));
        SendMessageW(FrameWindow(), WM_EXITSIZEMOVE, 0, 0);
        EXPECT_STREQ(save[0] == L'T' ? L"523 411" : L"1 1", QZ_GetStringSetting(kQZ_KeyEditorSize));
    }
}

TEST_F(MainFrameWindows, ActivationMakesTheFrameAndItsEditorCurrentAndDeactivationClearsBoth)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQZ_VApplication* core = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, core);
    CQP_Application application;
    SendMessageW(FrameWindow(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(FrameWindow(), application.GetActiveMainFrame());
    EXPECT_EQ(&mEditor, core->GetActiveEditor());
    SendMessageW(FrameWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(nullptr, application.GetActiveMainFrame());
    // Asks only that this editor is no longer the active one, so the test does not depend on what
    // takes its place.
    EXPECT_NE(&mEditor, core->GetActiveEditor());
}

// Windows sends WM_SYSCOLORCHANGE to each top-level window, so one change reaches both frames.
// Counting per message would give before + 2; the expected before + 1 holds although the frame
// that is not active gets its message first.
TEST_F(MainFrameWindows, OneColourChangeRaisesTheCounterOnceWithTwoFramesOpen)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQZ_TestFrameEditor second;
    ASSERT_TRUE(second.OpenFrame());
    CQP_Application application;
    application.SetActiveMainFrame(FrameWindow());
    const int32_t before = application.GetColorChangeCount();
    SendMessageW(second.GetFrame()->GetWindow(), WM_SYSCOLORCHANGE, 0, 0);
    SendMessageW(FrameWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(before + 1, application.GetColorChangeCount());
}
