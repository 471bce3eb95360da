// Tests of the main frame's commands: which stop sees a command and answers it, the command states in order, and the frame's own commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_Window_S_Toolbar.h"
#include "QZ_VToolbarSpecification.h"
#include "QZ_VCommandKey.h"
#include "TestFrameEditor.h"
#include "TestWindow.h"

namespace {

constexpr wchar_t kChildClass[] = L"Tessel test MDI child";
constexpr int32_t kSomeCommand = 4321;

// A window that writes the commands and states it is asked for into a shared log, and answers as told.
class CRecordingWindow : public CQP_Window
{
public:
    CRecordingWindow(const char* name, std::vector<std::string>& log) : mName(name), mLog(log) {}

    bool OnCommand(int32_t, WPARAM wParam, HWND, void* data) override
    {
        mLog.push_back(mName + " runs " + std::to_string(LOWORD(wParam)) +
                       (data ? " with " + std::string(static_cast<const wchar_t*>(data),
                                                       static_cast<const wchar_t*>(data) + 3)
                             : std::string()));
        return !mHandles;
    }
    bool UpdateCommand(CQZ_VCommandRecord& record) override
    {
        mLog.push_back(mName + " states " + std::to_string(record.mCommandID));
        if (mHandles)
            record.SetEnabled(true);
        return mHandles;
    }
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_CLOSE)
            mLog.push_back(mName + " closes");
        if (message == QP_RegisterWindowMessage(kQP_AfterResizeMessageName))
            mLog.push_back(mName + " lays out");
        return CQP_Window::HandleMessage(message, wParam, lParam, result);
    }

    // An MDI child of the client.
    bool CreateIn(HWND client)
    {
        MDICREATESTRUCTW create = {};
        create.szClass = kChildClass;
        create.szTitle = L"child";
        create.hOwner = GetModuleHandleW(nullptr);
        create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
        create.lParam = reinterpret_cast<LPARAM>(this);
        SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create));
        return GetWindow() != nullptr;
    }

    bool mHandles = false;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class CRecordingEditor : public CQZ_TestFrameEditor
{
public:
    explicit CRecordingEditor(std::vector<std::string>& log) : mLog(log) {}
    int32_t UpdateCommand(CQZ_VCommandRecord& record) override
    {
        mLog.push_back("editor states " + std::to_string(record.mCommandID));
        return CQZ_TestFrameEditor::UpdateCommand(record);
    }
    int32_t DoCommand(CQZ_VCommandRecord& record) override
    {
        mLog.push_back("editor runs " + std::to_string(record.mCommandID));
        return CQZ_TestFrameEditor::DoCommand(record);
    }

private:
    std::vector<std::string>& mLog;
};

// A toolbar that writes the reason of each record the frame refreshes it with.
class CRecordingToolbar : public CQP_Window_S_Toolbar
{
public:
    CRecordingToolbar(CQP_Window_S_Frame* frame, const wchar_t* name, std::vector<std::string>& log)
        : CQP_Window_S_Toolbar(frame, CQZ_VToolbarSpecification(name)), mLog(log)
    {
    }
    void UpdateStates(CQZ_VCommandRecord& record) override
    {
        mLog.push_back(std::string(GetRegisteredName().GetText(), GetRegisteredName().GetText() + 1) + " reason " +
                       std::to_string(record.mReason));
    }

private:
    std::vector<std::string>& mLog;
};

bool RegisterChildClass()
{
    WNDCLASSW windowClass = {};
    if (GetClassInfoW(GetModuleHandleW(nullptr), kChildClass, &windowClass))
        return true;
    windowClass.lpfnWndProc = QP_MDIChildWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kChildClass;
    return RegisterClassW(&windowClass) != 0;
}

class FrameCommandWindows : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(RegisterChildClass()); }

    CQP_Window_S_Frame_S_Document* Frame() const { return mEditor.GetFrame(); }
    HWND Client() const { return Frame()->GetMDIClientWindow().GetWindow(); }

    // A focusable child of the frame whose object's owner is `owner`.
    HWND FocusWindowOwnedBy(CQP_Window* owner)
    {
        mFocusable.SetOwner(owner);
        QP_CreateWindowEx(0, kQP_BaseWindowClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, Frame()->GetWindow(),
                          nullptr, GetModuleHandleW(nullptr), &mFocusable);
        return mFocusable.GetWindow();
    }

    // The frame, an active child in it, and the focus on a window of the frame owned by a window of its own.
    bool OpenWithOwnerAndChild()
    {
        if (!mEditor.OpenFrame() || !mOwner.Create(nullptr) || !mChild.CreateIn(Client()))
            return false;
        SetFocus(FocusWindowOwnedBy(&mOwner));
        return GetFocus() == mFocusable.GetWindow();
    }

    CQZ_TestFrameSetUp mSetUp;
    std::vector<std::string> mLog;
    CRecordingEditor mEditor{mLog};
    CQP_Window mFocusable;
    CRecordingWindow mOwner{"owner", mLog};
    CRecordingWindow mChild{"child", mLog};
};

} // namespace

TEST_F(FrameCommandWindows, ACommandGoesToTheFocusedOwnerTheActiveChildAndTheEditorUntilOneRunsIt)
{
    QZ_REQUIRE_WINDOW(OpenWithOwnerAndChild());
    const std::string id = std::to_string(kSomeCommand);
    struct Case
    {
        const char* name;
        bool owner;
        bool child;
        bool editor;
        std::vector<std::string> log;
        bool handled;
    };
    const Case cases[] = {
        {"the focused window's owner runs it", true, false, false, {"owner runs " + id}, true},
        {"the active child runs it", false, true, false, {"owner runs " + id, "child runs " + id}, true},
        {"the editor runs it", false, false, true,
         {"owner runs " + id, "child runs " + id, "editor states " + id, "editor runs " + id}, true},
        {"nobody runs it", false, false, false, {"owner runs " + id, "child runs " + id, "editor states " + id}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mOwner.mHandles = c.owner;
        mChild.mHandles = c.child;
        mEditor.mAnswers.clear();
        if (c.editor)
            mEditor.mAnswers.insert(kSomeCommand);
        mLog.clear();
        EXPECT_EQ(!c.handled, Frame()->OnCommand(0, kSomeCommand, nullptr, nullptr));
        EXPECT_EQ(c.log, mLog);
    }
    EXPECT_EQ(CQZ_VCommandRecord::kShortcutTyped, mEditor.mLastReason);
}

TEST_F(FrameCommandWindows, AnAcceleratorTakesItsKeysArgument)
{
    CQZ_VCommandKey* key = new CQZ_VCommandKey(kSomeCommand, CQZ_VCommandKey::kCtrl, L'K');
    key->SetArgument(L"arg");
    mEditor.GetCommandKeys().Add(key);
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    EXPECT_NE(nullptr, Frame()->GetAccelerators()) << "the editor's keys as the frame's table";
    mEditor.mAnswers.insert(kSomeCommand);
    EXPECT_FALSE(Frame()->OnCommand(1, MAKEWPARAM(kSomeCommand, 1), nullptr, nullptr));
    EXPECT_EQ(L"arg", mEditor.mLastArgument);
}

// A worker's messages arrive one event each; the log shows them in order, and past its size the newest stay. A hidden
// log takes none of them until it is shown, and then shows the same text.
TEST_F(FrameCommandWindows, TheLogKeepsTheNewestLinesOfABurstInOrderAndClearingDropsWhatWaits)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQP_EditControl& log = Frame()->GetLogControl();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden during the burst" : "shown");
        log.ClearLog();
        Frame()->SetLogVisible(!hidden);
        std::wstring expected;
        for (int i = 0; i < 2500; ++i) {
            const std::wstring line = L"*** HTML ERROR: At or near line " + std::to_wstring(i) + L"\r\n";
            log.AppendToLog(line.c_str());
            // As a message delivered to the window delegate asks.
            if (hidden)
                log.UpdateLog();
            expected += line;
        }
        ASSERT_GT(expected.size(), 60000u);
        if (hidden) {
            EXPECT_TRUE(log.HasPendingLog()) << "nothing reached the hidden control";
            Frame()->SetLogVisible(true);
        }
        std::wstring shown(static_cast<size_t>(GetWindowTextLengthW(log.GetWindow())) + 1, L'\0');
        shown.resize(static_cast<size_t>(GetWindowTextW(log.GetWindow(), &shown[0], static_cast<int>(shown.size()))));
        EXPECT_LE(shown.size(), 30000u);
        EXPECT_GT(shown.size(), 14000u) << "about half the limit stays";
        EXPECT_EQ(0u, shown.find(L"*** HTML ERROR")) << "whole lines";
        EXPECT_EQ(expected.substr(expected.size() - shown.size()), shown) << "the newest lines, in order";
    }

    log.AppendToLog(L"waiting\r\n");
    log.ClearLog();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(0, GetWindowTextLengthW(log.GetWindow()));
}

TEST_F(FrameCommandWindows, EditCommandsGoToAFocusedEditControl)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    Frame()->SetLogVisible(true);
    HWND log = Frame()->GetLogControl().GetWindow();
    Frame()->GetLogControl().AppendToLog(L"some log text");
    SetFocus(log);
    ASSERT_EQ(log, GetFocus());
    EXPECT_FALSE(Frame()->OnCommand(0, CQP_Window_S_Frame::kSelectAllCommand, nullptr, nullptr));
    DWORD start = 1, end = 0;
    SendMessageW(log, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(13u, end);
    CQZ_VCommandRecord record;
    record.mCommandID = CQP_Window_S_Frame::kCopyCommand;
    EXPECT_TRUE(Frame()->UpdateCommand(record));
    EXPECT_TRUE(record.IsEnabled()) << "a selection to copy";
    record.Reset();
    record.mCommandID = CQP_Window_S_Frame::kCutCommand;
    EXPECT_TRUE(Frame()->UpdateCommand(record));
    EXPECT_FALSE(record.IsEnabled()) << "the log is read-only";
    EXPECT_TRUE(mEditor.mUpdated.empty()) << "settled by the control";
}

TEST_F(FrameCommandWindows, WindowAndSystemCommandsActOnTheMDIChildren)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    MoveWindow(Frame()->GetWindow(), 0, 0, 600, 500, TRUE);
    for (int32_t id : {SC_MINIMIZE, SC_CLOSE, SC_RESTORE, SC_MAXIMIZE}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Frame()->OnCommand(0, static_cast<WPARAM>(id), nullptr, nullptr)) << "handled with no child";
    }
    CRecordingWindow first("first", mLog), second("second", mLog);
    ASSERT_TRUE(first.CreateIn(Client()));
    ASSERT_TRUE(second.CreateIn(Client()));
    SendMessageW(Client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(second.GetWindow()), 0);
    auto rect = [&](const CQP_Window& child) {
        RECT r = {};
        GetWindowRect(child.GetWindow(), &r);
        return r;
    };
    Frame()->OnCommand(0, CQP_Window_S_Frame::kTileVerticallyCommand, nullptr, nullptr);
    EXPECT_NE(rect(first).left, rect(second).left) << "side by side";
    EXPECT_EQ(rect(first).top, rect(second).top);
    Frame()->OnCommand(0, CQP_Window_S_Frame::kTileHorizontallyCommand, nullptr, nullptr);
    EXPECT_NE(rect(first).top, rect(second).top) << "one above the other";
    EXPECT_EQ(rect(first).left, rect(second).left);
    Frame()->OnCommand(0, CQP_Window_S_Frame::kCascadeCommand, nullptr, nullptr);
    EXPECT_NE(rect(first).left, rect(second).left);
    EXPECT_NE(rect(first).top, rect(second).top);

    HWND active = Frame()->GetMDIClientWindow().GetActiveChild();
    ASSERT_NE(nullptr, active);
    Frame()->OnCommand(0, SC_MINIMIZE, nullptr, nullptr);
    EXPECT_TRUE(IsIconic(active));
    SendMessageW(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active), 0); // minimizing passed it on
    Frame()->OnCommand(0, SC_RESTORE, nullptr, nullptr);
    EXPECT_FALSE(IsIconic(active));
    mLog.clear();
    Frame()->OnCommand(0, SC_CLOSE, nullptr, nullptr);
    ASSERT_EQ(1u, mLog.size());
    EXPECT_NE(std::string::npos, mLog[0].find("closes"));
    EXPECT_TRUE(mEditor.mUpdated.empty()) << "none went further";
}

TEST_F(FrameCommandWindows, StatesAreAskedInOrderUntilOneSettlesThem)
{
    QZ_REQUIRE_WINDOW(OpenWithOwnerAndChild());
    const std::string id = std::to_string(kSomeCommand);
    CQZ_VCommandRecord record;
    record.mCommandID = kSomeCommand;
    EXPECT_FALSE(Frame()->UpdateCommand(record));
    EXPECT_EQ((std::vector<std::string>{"owner states " + id, "child states " + id, "editor states " + id}), mLog);

    mLog.clear();
    mChild.mHandles = true;
    record.Reset();
    EXPECT_TRUE(Frame()->UpdateCommand(record));
    EXPECT_EQ((std::vector<std::string>{"owner states " + id, "child states " + id}), mLog);
    EXPECT_TRUE(record.IsEnabled());

    for (int32_t window : {CQP_Window_S_Frame::kTileVerticallyCommand, CQP_Window_S_Frame::kTileHorizontallyCommand,
                           CQP_Window_S_Frame::kCascadeCommand}) {
        CQZ_VCommandRecord state;
        state.mCommandID = window;
        EXPECT_TRUE(Frame()->UpdateCommand(state));
        EXPECT_TRUE(state.IsEnabled());
    }
}

TEST_F(FrameCommandWindows, TheEndOfAMoveTellsAMaximizedActiveChildToLayOut)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CRecordingWindow child("child", mLog);
    ASSERT_TRUE(child.CreateIn(Client()));
    SendMessageW(Frame()->GetWindow(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_TRUE(mLog.empty()) << "not maximized";
    SendMessageW(Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child.GetWindow()), 0);
    SendMessageW(Frame()->GetWindow(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"child lays out"}), mLog);
    SendMessageW(Frame()->GetWindow(), QP_MSG_UPDATE_MENUS, 0, 0); // no menu items: only the bar is redrawn
}

TEST_F(FrameCommandWindows, ARefreshAfterAReleaseReachesEveryToolbarWithItsReason)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    for (const wchar_t* name : {L"Alpha", L"Beta"})
        Frame()->RegisterToolbar(name, new CRecordingToolbar(Frame(), name, mLog));
    SendMessageW(Frame()->GetWindow(), QP_MSG_UPDATE_TOOLBARS, kQP_AfterMouseRelease, 0);
    SendMessageW(Frame()->GetWindow(), QP_MSG_UPDATE_TOOLBARS, kQP_AfterKeyRelease, 0);
    EXPECT_EQ((std::vector<std::string>{"A reason 1", "B reason 1", "A reason 2", "B reason 2"}), mLog);
}
