// Tests of the window base: binding at creation, the object message, the call-default flag, the mouse-leave watch, MDI children, subclassed controls and the wait cursor.
#include <gtest/gtest.h>

#include <vector>

#include "QP_Messages.h"
#include "QP_Window.h"
#include "QP_WindowClasses.h"
#include "QZ_VWaitCursor.h"
#include "TestWindow.h"

namespace {

// Runs the thread's messages for about `milliseconds`, or until `done` answers true.
template <typename Done>
void PumpUntil(DWORD milliseconds, Done done)
{
    // `done` is asked once per round, after the queue has been emptied, so messages already
    // waiting are still dispatched when it turns true. The short sleep keeps the loop from using a
    // whole processor while it waits for timers.
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done() && GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

void Pump(DWORD milliseconds)
{
    PumpUntil(milliseconds, [] { return false; });
}

// A program window that records the messages its slots and its message handler see; its paint and
// close slots call their base only when told to, and may send a message to another window first.
class CRecordingWindow : public CQP_Window
{
public:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Recorded before the base runs, so messages sent while the base is at work come later in
        // the list than the one that caused them.
        mHandled.push_back(message);
        return CQP_Window::HandleMessage(message, wParam, lParam, result);
    }
    bool DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Kept apart from `mHandled` so that a test can tell a message that reached the slots from
        // one answered before them.
        mDispatched.push_back(message);
        return CQP_Window::DispatchMessage(message, wParam, lParam);
    }
    void OnCreate(CREATESTRUCTW* creation) override
    {
        // Window creation is still in progress here, so this works only if the object already
        // knows its handle and messages to that handle already find the object.
        if (mCommandAtCreate)
            SendMessageW(GetWindow(), QP_MSG_COMMAND, mCommandAtCreate, 0);
        CQP_Window::OnCreate(creation);
    }
    bool OnCommand(int32_t, WPARAM wParam, HWND, void*) override
    {
        mCommands.push_back(LOWORD(wParam));
        return false;
    }
    void OnPaint() override
    {
        ++mPaints;
        HandleSlot(WM_PAINT);
    }
    void OnClose() override { HandleSlot(WM_CLOSE); }
    void OnSize(int32_t type, int32_t width, int32_t height) override
    {
        // Calling the base is how a slot asks for the default procedure. Skipping it means that
        // the slot has handled the message itself.
        if (mCallBase)
            CQP_Window::OnSize(type, width, height);
    }

    bool Saw(UINT message) const
    {
        for (UINT seen : mHandled)
            if (seen == message)
                return true;
        return false;
    }
    int Count(UINT message) const
    {
        int count = 0;
        for (UINT seen : mHandled)
            count += seen == message;
        return count;
    }

    // Off by default: WM_PAINT then leaves the window invalid, and WM_CLOSE leaves it open.
    bool mCallBase = false;
    WORD mCommandAtCreate = 0;
    // Sent to mOther before the base is called, or after it when mSendAfterBase is set.
    CRecordingWindow* mOther = nullptr;
    bool mSendAfterBase = false;
    std::vector<UINT> mHandled;
    std::vector<UINT> mDispatched;
    std::vector<WORD> mCommands;
    int mPaints = 0;

private:
    void HandleSlot(UINT message)
    {
        // The WM_SIZE runs the other window's whole dispatch inside this one. Sending it on either
        // side of the base call shows whether the inner dispatch can disturb the choice made for
        // the outer message.
        if (mOther && !mSendAfterBase)
            SendMessageW(mOther->GetWindow(), WM_SIZE, 0, 0);
        if (mCallBase) {
            if (message == WM_PAINT)
                CQP_Window::OnPaint();
            else
                CQP_Window::OnClose();
        }
        if (mOther && mSendAfterBase)
            SendMessageW(mOther->GetWindow(), WM_SIZE, 0, 0);
    }
};

class WindowBaseWindows : public testing::Test
{
protected:
    // Runs before each test, so registering must also succeed when an earlier test in the same
    // process has already registered the class. A failure here skips the test's body.
    void SetUp() override { ASSERT_TRUE(QP_RegisterBaseWindowClass()); }

    // A hidden top-level program window; false where no window can be made.
    static bool Make(CRecordingWindow& window)
    {
        return window.Create(nullptr);
    }
};

} // namespace

TEST_F(WindowBaseWindows, AMessageSentDuringCreationReachesTheSlots)
{
    CRecordingWindow window;
    // Set before `Make`, because the command is sent while the window is being created.
    window.mCommandAtCreate = 42;
    QZ_REQUIRE_WINDOW(Make(window));
    ASSERT_EQ(1u, window.mCommands.size());
    EXPECT_EQ(42, window.mCommands[0]);
}

TEST_F(WindowBaseWindows, OnlyProgramWindowsAnswerTheObjectMessage)
{
    CRecordingWindow window;
    QZ_REQUIRE_WINDOW(Make(window));
    EXPECT_EQ(&window, QP_GetWindowObject(window.GetWindow()));

    // A foreign window whose user data happens to hold a pointer.
    CQZ_TestWindow foreign;
    ASSERT_NE(nullptr, foreign.Get());
    // A lookup that trusted the user data would return `&window` here. The object must come from
    // the window's answer to the message, which a foreign window does not give.
    SetWindowLongPtrW(foreign.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
    EXPECT_EQ(nullptr, QP_GetWindowObject(foreign.Get()));
    EXPECT_EQ(nullptr, QP_GetWindowObject(nullptr));
    EXPECT_FALSE(window.Saw(CQP_Window::GetObjectMessage())) << "answered before the slots";
}

TEST_F(WindowBaseWindows, APaintSlotWithoutItsBaseLeavesTheUpdateRegion)
{
    for (bool callBase : {false, true}) {
        SCOPED_TRACE(callBase ? "with the base" : "without the base");
        CRecordingWindow window;
        window.mCallBase = callBase;
        QZ_REQUIRE_WINDOW(Make(window));
        ShowWindow(window.GetWindow(), SW_SHOWNA); // a hidden window gets no WM_PAINT
        // Takes the paint caused by showing the window, so that the count reset below covers only
        // the invalidation that follows.
        UpdateWindow(window.GetWindow());
        window.mPaints = 0;
        InvalidateRect(window.GetWindow(), nullptr, FALSE);
        UpdateWindow(window.GetWindow());
        EXPECT_EQ(1, window.mPaints);
        // `GetUpdateRect` is nonzero while part of the window is invalid. Without the base nothing
        // has validated it, so the expected answer is the opposite of `callBase`.
        EXPECT_EQ(!callBase, GetUpdateRect(window.GetWindow(), nullptr, FALSE) != FALSE)
            << "only the default procedure validates";
    }
}

TEST_F(WindowBaseWindows, ASlotThatSendsToAnotherProgramWindowKeepsItsOwnCallDefaultFlag)
{
    struct Case
    {
        const char* name;
        bool outerCallsBase;
        bool innerCallsBase;
        bool sendAfterBase;
    };
    // WM_CLOSE is handled by the default procedure by destroying the window.
    const Case cases[] = {
        {"handled outside, default inside", false, true, false},
        {"default outside before a handled send", true, false, false},
        {"default outside after a handled send", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingWindow inner;
        inner.mCallBase = c.innerCallsBase;
        QZ_REQUIRE_WINDOW(Make(inner));
        CRecordingWindow outer;
        outer.mCallBase = c.outerCallsBase;
        outer.mOther = &inner;
        outer.mSendAfterBase = c.sendAfterBase;
        // An assertion and not a requirement: the inner window could be made, so a failure here is
        // an error and not a missing desktop.
        ASSERT_TRUE(Make(outer));
        // The handle is saved because the object no longer has it once the window is destroyed.
        HWND outerWindow = outer.GetWindow();
        SendMessageW(outerWindow, WM_CLOSE, 0, 0);
        EXPECT_TRUE(inner.Saw(WM_SIZE));
        EXPECT_EQ(c.outerCallsBase, !IsWindow(outerWindow));
        EXPECT_EQ(c.outerCallsBase, outer.GetWindow() == nullptr) << "the object forgets a destroyed window";
    }
}

// The window stays hidden: the watch reads only the cursor and the window's rectangle, and a shown window
// under the cursor would take the keyboard focus from window tests running beside this one.
TEST_F(WindowBaseWindows, TheMouseLeaveWatchSendsOneMessageOnceTheCursorLeaves)
{
    CRecordingWindow window;
    window.mCallBase = true;
    QZ_REQUIRE_WINDOW(Make(window));
    // The window covers 100 to 300 across and 100 to 250 down, so (150, 150) lies inside and (600,
    // 600) outside.
    MoveWindow(window.GetWindow(), 100, 100, 200, 150, FALSE);
    POINT saved = {};
    GetCursorPos(&saved);
    ASSERT_TRUE(SetCursorPos(150, 150));
    window.StartMouseLeaveTimer();
    Pump(150);
    EXPECT_EQ(0, window.Count(WM_MOUSELEAVE)) << "the cursor is inside";

    ASSERT_TRUE(SetCursorPos(600, 600));
    // Ends as soon as the message arrives, with three seconds as the limit for a slow machine. The
    // further 150 milliseconds would let a watch that had not stopped send a second one.
    PumpUntil(3000, [&] { return window.Saw(WM_MOUSELEAVE); });
    Pump(150);
    SetCursorPos(saved.x, saved.y);
    EXPECT_EQ(1, window.Count(WM_MOUSELEAVE));
}

TEST_F(WindowBaseWindows, DeletingAnMDIChildsObjectAsksItsClientToDestroyIt)
{
    CRecordingWindow frame;
    QZ_REQUIRE_WINDOW(Make(frame));
    CLIENTCREATESTRUCT clientCreation = {};
    HWND client = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                                  frame.GetWindow(), nullptr, GetModuleHandleW(nullptr), &clientCreation);
    ASSERT_NE(nullptr, client);
    // Subclassing the client lets the test see what it is sent, while `mCallBase` passes the
    // slots' messages on so that it still works as an MDI client.
    CRecordingWindow clientObject;
    clientObject.mCallBase = true;
    clientObject.Subclass(client);

    static const wchar_t kChildClass[] = L"TesselTestMDIChild";
    WNDCLASSW childClass = {};
    childClass.lpfnWndProc = QP_MDIChildWindowProc;
    childClass.hInstance = GetModuleHandleW(nullptr);
    childClass.lpszClassName = kChildClass;
    RegisterClassW(&childClass);

    // Made on the heap because the test deletes it while its window still exists.
    auto* child = new CRecordingWindow;
    child->mCallBase = true;
    MDICREATESTRUCTW creation = {};
    creation.szClass = kChildClass;
    creation.szTitle = L"child";
    creation.hOwner = GetModuleHandleW(nullptr);
    creation.x = creation.y = creation.cx = creation.cy = CW_USEDEFAULT;
    // The client passes this structure on to the new child's creation messages, which is how the
    // window procedure finds the object to bind to the handle.
    creation.lParam = reinterpret_cast<LPARAM>(child);
    HWND childWindow = reinterpret_cast<HWND>(SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&creation)));
    ASSERT_NE(nullptr, childWindow);
    EXPECT_EQ(childWindow, child->GetWindow());
    EXPECT_TRUE(child->HasFlags(CQP_Window::kMDIChild));
    EXPECT_EQ(child, QP_GetWindowObject(childWindow));

    // An MDI child has to be destroyed through its client, which keeps track of its children. The
    // object's destructor must therefore send WM_MDIDESTROY and not destroy the window directly.
    delete child;
    EXPECT_TRUE(clientObject.Saw(WM_MDIDESTROY));
    EXPECT_FALSE(IsWindow(childWindow));
}

TEST_F(WindowBaseWindows, ASubclassedEditSeesItsMessagesAndLosesItsWindowWithIt)
{
    CRecordingWindow parent;
    QZ_REQUIRE_WINDOW(Make(parent));
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, 20, parent.GetWindow(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, edit);
    CRecordingWindow control;
    control.mCallBase = true;
    control.Subclass(edit);
    EXPECT_EQ(&control, QP_GetWindowObject(edit));

    SetWindowTextW(edit, L"typed");
    EXPECT_TRUE(control.Saw(WM_SETTEXT));
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(L"typed", text) << "the edit's own procedure ran";
    // The default window procedure would answer 0 to this edit message, so a positive limit shows
    // that unhandled messages go to the procedure the control had before.
    EXPECT_GT(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0) << "the edit answers as an edit";

    DestroyWindow(edit);
    EXPECT_TRUE(control.Saw(WM_DESTROY));
    EXPECT_EQ(nullptr, control.GetWindow());
    // The object dropped its handle when the window was destroyed, so there is no procedure to
    // restore and the call answers false.
    EXPECT_FALSE(control.Unsubclass()) << "nothing left to give back";
}

TEST_F(WindowBaseWindows, TheWaitCursorStaysWhileAWaitScopeIsOpen)
{
    CRecordingWindow window;
    QZ_REQUIRE_WINDOW(Make(window));
    // An empty setter replaces the real one so that opening the wait scope does not change the
    // cursor on the screen. The earlier setter is put back at the end.
    const QZ_CursorSetter previous = QZ_SetCursorSetter([](EQZ_Cursor) {});
    // The low word of the WM_SETCURSOR parameter is the hit-test code and the high word the mouse
    // message; here the mouse moves over the client area.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    {
        CQZ_VWaitCursor wait;
        // TRUE tells Windows that the cursor is settled, so nothing puts the arrow back while the
        // wait lasts.
        EXPECT_EQ(TRUE, SendMessageW(window.GetWindow(), WM_SETCURSOR,
                                     reinterpret_cast<WPARAM>(window.GetWindow()), overClient));
    }
    for (UINT message : window.mDispatched)
        EXPECT_NE(static_cast<UINT>(WM_SETCURSOR), message) << "answered before the slots";
    // The scope has closed, so the same message now goes through to the slots and is the last one
    // recorded.
    SendMessageW(window.GetWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window.GetWindow()), overClient);
    EXPECT_EQ(static_cast<UINT>(WM_SETCURSOR), window.mDispatched.back()) << "without a scope the slots see it";
    QZ_SetCursorSetter(previous);
}
