// Tests of the window manager: the document frame's window and size, the embedded frame inside a foreign parent, and frames that went first.
#include <gtest/gtest.h>

#include <string>

#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QP_Window_S_EmbeddedFrame.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {

// An editor that records being asked to close; told to, it closes its windows as a document editor does.
class CManagedEditor : public CQZ_VEditor
{
public:
    void OnIdle() override {}
    bool Close() override
    {
        ++mCloses;
        if (mClosesWindows) {
            // The manager is deleted while the WM_CLOSE sent to its frame is still being handled,
            // so the frame's window goes in the middle of its own message. Clearing the pointer
            // makes a further call harmless, since deleting null does nothing.
            delete moManager;
            moManager = nullptr;
        }
        return true;
    }
    bool Destroy() override { return true; }
    bool CloseAsking() override { return true; }
    HWND__* GetWindowHandle() const override { return nullptr; }
    void UpdateWindowTitle() override {}
    void BringToTop() override {}
    void SetStatusText(const wchar_t*) override {}
    void SetProgress(const CQZ_VEventStatus&) override {}
    void UpdateCommandState(CQZ_VCommandRecord&) override {}
    bool RouteToToolbars(CQZ_VCommandRecord&) override { return false; }

    // Owned by this editor only in a test that sets mClosesWindows. That test must not delete the
    // manager itself.
    CQP_WindowManager* moManager = nullptr;
    bool mClosesWindows = false;
    int mCloses = 0;
};

// Shown by its own style: the parents stay hidden, so that no test takes the display's keyboard.
bool HasShowStyle(HWND window)
{
    // IsWindowVisible would answer false for any child of a hidden parent, so the window's own
    // style bit is read instead.
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A foreign parent that records what it hears about its embedded frame, and in what state the frame was.
class CRecordingParent : public CQP_Window
{
public:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == QP_MSG_ATTACH_EMBEDDED) {
            mAttached = reinterpret_cast<HWND>(wParam);
            mAttachedVisible = HasShowStyle(mAttached);
        } else if (message == QP_MSG_DETACH_EMBEDDED) {
            ++mDetaches;
            // Asked during the message itself, because afterwards the handle no longer tells
            // whether the frame was alive when the parent heard of it. Without an earlier attach
            // message the answer stays false.
            mFrameAtDetach = mAttached && IsWindow(mAttached);
        }
        return CQP_Window::HandleMessage(message, wParam, lParam, result);
    }

    HWND mAttached = nullptr;
    // Starts as true so that a test expecting a hidden frame also fails when the attach message
    // never arrives.
    bool mAttachedVisible = true;
    int mDetaches = 0;
    bool mFrameAtDetach = false;
};

// A pane's frame as a pane makes it: a child window of the program's base class.
class CPaneFrame : public CQP_Window
{
public:
    bool Create(HWND parent) override
    {
        // The object itself travels as the creation parameter. Success is then read from
        // GetWindow, so a window that was made but not tied to this object counts as a failure.
        QP_CreateWindowEx(0, kQP_BaseWindowClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                          GetModuleHandleW(nullptr), this);
        return GetWindow() != nullptr;
    }
};

class WindowManagerWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both calls come before any test body, since a window can be created only from a class
        // that is already registered.
        InitCommonControls();
        QP_RegisterWindowClasses();
    }

    // A fixture member outlives the managers in the test bodies, which keep a pointer to it as
    // their owner.
    CManagedEditor mEditor;
    CQZ_TestMainSettings mSettings;
};

std::wstring ClassOf(HWND window)
{
    // Zeroed first, so a failed call gives an empty string and the comparison fails cleanly. A
    // longer name would be cut to 63 characters.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TitleOf(HWND window)
{
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    return title;
}

} // namespace

TEST_F(WindowManagerWindows, TheDocumentFrameIsSizedFromTheSettingWithinTheScreen)
{
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        const char* name;
        const wchar_t* stored; // null: no value at all
        SIZE size;
    };
    // Width and height are judged separately. On a screen 1080 high, "500 -3" keeps its width of
    // 500 and takes the fallback height of 1060, while "600 5000" is cut to the full 1080. A zero
    // counts as no value, so "0 0" gives the same 660 by 1060 as an absent setting. The first case
    // needs a screen of at least 710 by 700.
    const Case cases[] = {
        {"the default", L"710 700", {710, 700}},
        {"zeros", L"0 0", {660, screenHeight - 20}},
        {"negative height", L"500 -3", {500, screenHeight - 20}},
        {"taller than the screen", L"600 5000", {600, screenHeight}},
        {"larger than the screen", L"9000 9000", {GetSystemMetrics(SM_CXSCREEN), screenHeight}},
        {"absent", nullptr, {660, screenHeight - 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store; otherwise the last one, which writes nothing,
        // would read the size left by the case before it.
        QZ_GetSettingsStore().RemoveAll();
        if (c.stored)
            QZ_SetStringSetting(L"EditorSize", c.stored);
        // Made anew in each round, because the size is read from the setting when the frame is
        // created.
        CQP_WindowManager manager;
        manager.SetOwner(&mEditor);
        QZ_REQUIRE_WINDOW(manager.CreateDocumentFrame());
        HWND frame = manager.GetFrameWindow();
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(L"QP_Window_S_Frame_S_Document", ClassOf(frame));
        EXPECT_EQ(std::wstring(CQZ_VApplication::GetProductName()), TitleOf(frame));
        EXPECT_NE(0u, GetClassLongPtrW(frame, GCLP_HICON)) << "the program's icon 1";
        EXPECT_TRUE(IsWindowVisible(frame));
        EXPECT_EQ(nullptr, GetParent(frame));
        RECT rect = {};
        GetWindowRect(frame, &rect);
        EXPECT_EQ(c.size.cx, rect.right - rect.left);
        EXPECT_EQ(c.size.cy, rect.bottom - rect.top);
        EXPECT_EQ(&mEditor, manager.GetDocumentFrame()->GetEditor());
        // The window must lead back to the same object that the manager holds.
        EXPECT_EQ(manager.GetDocumentFrame(), QP_GetWindowObject(frame));
    }
}

TEST_F(WindowManagerWindows, TheEmbeddedFrameIsAnnouncedHiddenFillsItsParentAndIsTakenBackWhileItExists)
{
    CRecordingParent parent;
    QZ_REQUIRE_WINDOW(parent.Create(nullptr));
    MoveWindow(parent.GetWindow(), 0, 0, 300, 200, FALSE);
    // On the heap, so that it can be deleted while the parent still lives to record the detach
    // message.
    auto* manager = new CQP_WindowManager;
    manager->SetOwner(&mEditor);
    ASSERT_TRUE(manager->CreateEmbeddedFrame(parent.GetWindow()));
    HWND frame = manager->GetFrameWindow();
    EXPECT_EQ(frame, parent.mAttached);
    EXPECT_FALSE(parent.mAttachedVisible) << "announced before it shows";
    EXPECT_TRUE(HasShowStyle(frame)) << "shown after the announcement";
    EXPECT_EQ(parent.GetWindow(), GetParent(frame));
    RECT parentClient = {}, frameRect = {};
    GetClientRect(parent.GetWindow(), &parentClient);
    GetWindowRect(frame, &frameRect);
    // A RECT is passed as its two corner points, turned from screen to parent client coordinates.
    // A frame that fills the parent then starts at 0, 0, as a client rectangle does.
    MapWindowPoints(nullptr, parent.GetWindow(), reinterpret_cast<POINT*>(&frameRect), 2);
    EXPECT_TRUE(EqualRect(&parentClient, &frameRect));
    EXPECT_FALSE(manager->BringToTop()) << "an embedded editor has no document frame";

    delete manager;
    EXPECT_EQ(1, parent.mDetaches);
    EXPECT_TRUE(parent.mFrameAtDetach) << "told while the frame still exists";
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(WindowManagerWindows, ClosingTheFrameAsksTheEditorWhichClosesTheWindows)
{
    auto* manager = new CQP_WindowManager;
    manager->SetOwner(&mEditor);
    mEditor.moManager = manager;
    QZ_REQUIRE_WINDOW(manager->CreateDocumentFrame());
    HWND frame = manager->GetFrameWindow();

    // SendMessageW returns only after the frame has handled the message, so the count can be read
    // at once.
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(1, mEditor.mCloses);
    EXPECT_TRUE(IsWindow(frame)) << "the editor stayed open";

    // From here the editor's Close deletes the manager, so neither the manager nor its frame may
    // be used again; only the saved handle is checked.
    mEditor.mClosesWindows = true;
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(2, mEditor.mCloses);
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(WindowManagerWindows, AfterAFrameWentTheOperationsDoNothingAndNothingIsFreedTwice)
{
    for (bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded frame" : "document frame");
        // A new parent for each round keeps the detach count from carrying over. In the document
        // round it takes no part and its count simply stays 0.
        CRecordingParent parent;
        QZ_REQUIRE_WINDOW(parent.Create(nullptr));
        auto* manager = new CQP_WindowManager;
        manager->SetOwner(&mEditor);
        ASSERT_TRUE(embedded ? manager->CreateEmbeddedFrame(parent.GetWindow()) : manager->CreateDocumentFrame());
        HWND frame = manager->GetFrameWindow();
        // The frame goes on its own, as a window closed by the user does.
        if (embedded)
            delete manager->GetEmbeddedFrame();
        else
            delete manager->GetDocumentFrame();
        EXPECT_FALSE(IsWindow(frame));
        // The manager has to forget a frame that was deleted behind its back; a pointer kept here
        // would be used by the calls below and deleted a second time with the manager.
        EXPECT_EQ(nullptr, manager->GetFrameWindow());
        manager->SetTitle(L"Later");
        manager->Show();
        EXPECT_FALSE(manager->BringToTop());
        delete manager;
        EXPECT_EQ(0, parent.mDetaches) << "a frame that went is not announced again";
    }
}

TEST_F(WindowManagerWindows, APaneFrameOfTheDocumentFrameIsMadeInItsMDIClient)
{
    CQP_WindowManager manager;
    manager.SetOwner(&mEditor);
    QZ_REQUIRE_WINDOW(manager.CreateDocumentFrame());
    CPaneFrame pane;
    ASSERT_TRUE(manager.CreatePaneFrame(&pane));
    HWND client = manager.GetDocumentFrame()->GetMDIClient(0, 0, 0);
    // Window class names are compared without regard to case, as Windows itself does.
    EXPECT_EQ(0, _wcsicmp(L"MDIClient", ClassOf(client).c_str()));
    EXPECT_EQ(client, GetParent(pane.GetWindow()));
    // Destroying a window destroys its children, but the pane object is on the stack and outlives
    // its window. It must therefore drop its handle, and the manager must later be destroyed
    // without its frame.
    delete manager.GetDocumentFrame();
    EXPECT_EQ(nullptr, pane.GetWindow()) << "the pane's window went with the frame";
}

TEST_F(WindowManagerWindows, APaneFrameFillsTheEmbeddedFrameAndFindsNoPlaceWithoutAFrame)
{
    CRecordingParent parent;
    QZ_REQUIRE_WINDOW(parent.Create(nullptr));
    MoveWindow(parent.GetWindow(), 0, 0, 300, 200, FALSE);
    CPaneFrame homeless;
    // A manager that was given no frame refuses before any window is made, which the null handle
    // on the next line confirms.
    EXPECT_FALSE(CQP_WindowManager().CreatePaneFrame(&homeless));
    EXPECT_EQ(nullptr, homeless.GetWindow());

    CQP_WindowManager manager;
    manager.SetOwner(&mEditor);
    ASSERT_TRUE(manager.CreateEmbeddedFrame(parent.GetWindow()));
    // Declared after the manager and the parent, so it is destroyed before both.
    CPaneFrame pane;
    ASSERT_TRUE(manager.CreatePaneFrame(&pane));
    HWND embedded = manager.GetFrameWindow();
    EXPECT_EQ(embedded, GetParent(pane.GetWindow()));
    EXPECT_EQ(pane.GetWindow(), manager.GetEmbeddedFrame()->GetChild());
    RECT inner = {}, paneRect = {};
    GetClientRect(embedded, &inner);
    GetWindowRect(pane.GetWindow(), &paneRect);
    MapWindowPoints(nullptr, embedded, reinterpret_cast<POINT*>(&paneRect), 2);
    EXPECT_TRUE(EqualRect(&inner, &paneRect)) << "laid over the embedded frame's client area";
}
