// Tests of the Windows application object: the command-line words, the metrics, the shell entries and the message loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_Window.h"
#include "QZ_StringList.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandKey.h"
#include "QZ_VEvent.h"
#include "QZ_VThread.h"
#include "TestClocks.h"
#include "TestWindow.h"

namespace {

std::vector<std::wstring> Words(const wchar_t* line)
{
    CQZ_StringList list;
    QP_SplitCommandLine(line, list);
    std::vector<std::wstring> words;
    for (int32_t i = 0; i < list.GetSize(); ++i)
        words.push_back(list.GetText(i).GetText());
    return words;
}

} // namespace

TEST(ApplicationCommandLine, WordsAreSplitAtBlanksAndQuotes)
{
    struct Case
    {
        const char* name;
        const wchar_t* line;
        std::vector<std::wstring> words;
    };
    const Case cases[] = {
        {"nothing", L"", {}},
        {"blanks only", L"   \t ", {}},
        {"a quoted path with a blank, then a plain one", L"\"C:\\My Pages\\a.htm\" C:\\b.htm",
         {L"C:\\My Pages\\a.htm", L"C:\\b.htm"}},
        {"runs of blanks", L"  a    b\t\tc", {L"a", L"b", L"c"}},
        {"trailing blanks", L"a b   ", {L"a", L"b"}},
        {"an unclosed quote runs to the end", L"a \"b c  ", {L"a", L"b c"}},
        {"two adjacent quotes give an empty word", L"a \"\" b", {L"a", L"", L"b"}},
        {"a quote closes a word inside it", L"\"a\"b", {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.words, Words(c.line));
    }
}

TEST(ApplicationCommandLine, TheProgramsOwnNameIsSkipped)
{
    struct Case
    {
        const wchar_t* line;
        const wchar_t* rest;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\Tessel.exe\" \"a b.htm\"", L"\"a b.htm\""},
        {L"Tessel.exe   c.htm d.htm", L"c.htm d.htm"},
        {L"Tessel.exe", L""},
        {L"\"C:\\Tessel.exe", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        EXPECT_STREQ(c.rest, QP_SkipProgramName(c.line));
    }
}

TEST(ApplicationObject, MetricsAreTheSystemsAndTheInstanceIsTheRunningModule)
{
    EXPECT_EQ(nullptr, CQP_Application::Get());
    EXPECT_EQ(GetModuleHandleW(nullptr), CQP_Application::GetInstance());
    CQP_Application application;
    EXPECT_EQ(&application, CQP_Application::Get());
    application.ReadSystemMetrics();
    const int metrics[] = {SM_CXEDGE,    SM_CYEDGE,     SM_CXSCREEN,    SM_CYSCREEN,    SM_CXFRAME,
                           SM_CYFRAME,   SM_CXVSCROLL,  SM_CYVSCROLL,   SM_CXHSCROLL,   SM_CYHSCROLL,
                           SM_CYCAPTION, SM_CXBORDER,   SM_CYBORDER,    SM_CXDLGFRAME,  SM_CYDLGFRAME,
                           SM_CXHTHUMB,  SM_CYVTHUMB,   SM_CXICON,      SM_CYICON,      SM_CXCURSOR,
                           SM_CYCURSOR,  SM_CYMENU,     SM_CXFULLSCREEN, SM_CYFULLSCREEN, SM_CYKANJIWINDOW,
                           SM_CXMINTRACK, SM_CYMINTRACK, SM_CXMIN,      SM_CYMIN,       SM_CXSIZE,
                           SM_CYSIZE,    SM_MOUSEPRESENT, SM_DEBUG,     SM_SWAPBUTTON};
    static_assert(sizeof metrics / sizeof metrics[0] == CQP_Application::kMetricCount, "every metric");
    for (int32_t i = 0; i < CQP_Application::kMetricCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetSystemMetrics(metrics[i]), application.GetMetric(i));
        EXPECT_EQ(GetSystemMetrics(metrics[i]), application.GetSystemMetric(metrics[i]));
    }
    EXPECT_EQ(GetVersion(), application.GetPlatformVersion());
}

namespace {

const wchar_t kVerbKey[] = L"htmlfile\\shell\\Edit in Tessel\\command";

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring AppPathKey()
{
    const std::wstring program = ProgramPath();
    return L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + program.substr(program.rfind(L'\\') + 1);
}

std::wstring ReadText(HKEY root, const std::wstring& path, const wchar_t* name)
{
    wchar_t text[MAX_PATH * 2] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return L"<none>";
    return text;
}

FILETIME LastWrite(HKEY root, const std::wstring& path)
{
    FILETIME time = {};
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &time);
        RegCloseKey(key);
    }
    return time;
}

// The test program's own entries go when the test ends.
class ShellEntries : public testing::Test
{
protected:
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, AppPathKey().c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\Edit in Tessel");
    }
};

} // namespace

TEST_F(ShellEntries, TheProgramRegistersItsPathAndAQuotedEditVerbOnlyWhenChanged)
{
    CQP_Application application;
    application.RegisterShellCommands();
    const std::wstring program = ProgramPath();
    EXPECT_EQ(program, ReadText(HKEY_LOCAL_MACHINE, AppPathKey(), nullptr));
    EXPECT_EQ(program.substr(0, program.rfind(L'\\')), ReadText(HKEY_LOCAL_MACHINE, AppPathKey(), L"Path"));
    EXPECT_EQ(L"\"" + program + L"\" \"%1\"", ReadText(HKEY_CLASSES_ROOT, kVerbKey, nullptr));

    const FILETIME appPathWritten = LastWrite(HKEY_LOCAL_MACHINE, AppPathKey());
    const FILETIME verbWritten = LastWrite(HKEY_CLASSES_ROOT, kVerbKey);
    Sleep(30);
    application.RegisterShellCommands();
    const FILETIME appPathAgain = LastWrite(HKEY_LOCAL_MACHINE, AppPathKey());
    const FILETIME verbAgain = LastWrite(HKEY_CLASSES_ROOT, kVerbKey);
    EXPECT_EQ(0, CompareFileTime(&appPathWritten, &appPathAgain)) << "an unchanged entry is not written";
    EXPECT_EQ(0, CompareFileTime(&verbWritten, &verbAgain));

    const wchar_t old[] = L"C:\\Old\\Tessel.exe %1";
    RegSetKeyValueW(HKEY_CLASSES_ROOT, kVerbKey, nullptr, REG_SZ, old, sizeof old);
    application.RegisterShellCommands();
    EXPECT_EQ(L"\"" + program + L"\" \"%1\"", ReadText(HKEY_CLASSES_ROOT, kVerbKey, nullptr)) << "a changed one is";
}

namespace {

// A program window that records its commands and the toolbar refreshes it is sent, and offers accelerators.
class CLoopWindow : public CQP_Window
{
public:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == QP_MSG_UPDATE_TOOLBARS)
            mRefreshes.push_back(wParam);
        return CQP_Window::HandleMessage(message, wParam, lParam, result);
    }
    bool OnCommand(int32_t, WPARAM wParam, HWND, void*) override
    {
        mCommands.push_back(LOWORD(wParam));
        return false;
    }
    HACCEL GetAccelerators() override
    {
        ++mAcceleratorQuestions;
        return moKeys ? moKeys->GetNative() : nullptr;
    }

    CQZ_VCommandKeyTable* moKeys = nullptr;
    std::vector<WPARAM> mRefreshes;
    std::vector<WORD> mCommands;
    int mAcceleratorQuestions = 0;
};

// Makes the window the active one; false where the system would not.
bool Activate(CQP_Window& window)
{
    ShowWindow(window.GetWindow(), SW_SHOW);
    SetForegroundWindow(window.GetWindow());
    SetActiveWindow(window.GetWindow());
    return GetActiveWindow() == window.GetWindow();
}

// Runs the loop over what the test posted, then the quit message with the code.
int32_t RunPosted(CQP_Application& application, int32_t exitCode = 0)
{
    PostQuitMessage(exitCode);
    EXPECT_EQ(0, application.RunMessageLoop());
    return application.GetExitCode();
}

class CCountingEvent : public CQZ_VEvent
{
public:
    explicit CCountingEvent(std::atomic<int32_t>& runs) : mRuns(runs) {}
    void ProcessEvent(CQZ_DocumentContext&) override { ++mRuns; }

private:
    std::atomic<int32_t>& mRuns;
};

class CCallEvent : public CQZ_VEvent
{
public:
    explicit CCallEvent(std::function<void()> call) : mCall(std::move(call)) {}
    void ProcessEvent(CQZ_DocumentContext&) override { mCall(); }

private:
    std::function<void()> mCall;
};

class CLoopOwner : public CQZ_VThreadOwner
{
public:
    CLoopOwner()
    {
        mThread.SetOwner(this);
        mThread.RunHere();
    }
    ~CLoopOwner() override { mThread.Shutdown(); }
    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return &mDelegate; }

    CQZ_UIDelegate mDelegate;
    CQZ_VThread mThread;
};

// Ends the loop of a test whose wake-up never came.
void CALLBACK QuitLoop(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(0);
}

// The thread's keyboard state says Ctrl is down for as long as it lives.
class CCtrlHeld
{
public:
    CCtrlHeld()
    {
        GetKeyboardState(mSaved);
        BYTE held[256];
        std::copy(mSaved, mSaved + 256, held);
        held[VK_CONTROL] = 0x80;
        SetKeyboardState(held);
    }
    ~CCtrlHeld() { SetKeyboardState(mSaved); }

private:
    BYTE mSaved[256] = {};
};

class ApplicationLoopWindows : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QP_RegisterBaseWindowClass()); }

    // Ctrl+S is the window's shortcut of command 1850.
    bool CreateWithSaveKey(CLoopWindow& window)
    {
        mKeys.Add(new CQZ_VCommandKey(1850, CQZ_VCommandKey::kCtrl, L'S'));
        mKeys.BuildNative();
        window.moKeys = &mKeys;
        return window.Create(nullptr);
    }

    CQP_Application mApplication;
    CQZ_VCommandKeyTable mKeys;
};

} // namespace

TEST_F(ApplicationLoopWindows, TheQuitMessagesCodeBecomesTheExitCode)
{
    EXPECT_EQ(37, RunPosted(mApplication, 37));
}

TEST_F(ApplicationLoopWindows, APostedPumpMessageRunsOneEventOfItsThread)
{
    CLoopOwner owner;
    std::atomic<int32_t> runs{0};
    // Queued from a worker, the events wait for the user-interface thread's pump.
    std::thread worker([&] {
        owner.mThread.QueueEvent(new CCountingEvent(runs), false);
        owner.mThread.QueueEvent(new CCountingEvent(runs), false);
    });
    worker.join();
    ASSERT_EQ(0, runs.load());
    PostThreadMessageW(GetCurrentThreadId(), QP_MSG_PUMP_EVENT, 0, reinterpret_cast<LPARAM>(&owner.mThread));
    RunPosted(mApplication);
    EXPECT_EQ(1, runs.load());
    EXPECT_EQ(1, owner.mThread.GetEventCount());
}

// Inside the loop, an event that a worker queues runs at the loop's next turn: no idle tick runs here.
TEST_F(ApplicationLoopWindows, AWorkersEventRunsAtTheLoopsNextTurn)
{
    CLoopOwner owner;
    std::atomic<int32_t> runs{0};
    std::thread worker;
    const DWORD uiThread = GetCurrentThreadId();
    // Started from inside the loop, the worker queues and then ends the loop: the wake-up it posted
    // comes before the quit. The event that starts it is queued from outside the loop, unwoken.
    std::thread([&] {
        owner.mThread.QueueEvent(new CCallEvent([&] {
            worker = std::thread([&] {
                owner.mThread.QueueEvent(new CCountingEvent(runs), false);
                PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
            });
        }), false);
    }).join();
    ASSERT_EQ(1, owner.mThread.GetEventCount());
    PostThreadMessageW(uiThread, QP_MSG_PUMP_EVENT, 0, reinterpret_cast<LPARAM>(&owner.mThread));
    EXPECT_EQ(0, mApplication.RunMessageLoop());
    worker.join();
    EXPECT_EQ(1, runs.load());
    EXPECT_EQ(0, owner.mThread.GetEventCount());
}

// An event queued with a deadline, as the idle work queues the background layout, runs when it falls
// due rather than at the first idle tick after it: no idle tick runs here, and a watchdog ends the loop
// should the event never run.
TEST_F(ApplicationLoopWindows, AnEventWithADeadlineRunsWhenItFallsDue)
{
    CLoopOwner owner;
    std::atomic<int32_t> runs{0};
    const DWORD uiThread = GetCurrentThreadId();
    std::thread([&] {
        owner.mThread.QueueEvent(new CCallEvent([&] {
            auto* due = new CCallEvent([&] {
                ++runs;
                PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
            });
            due->SetDeadline(30);
            owner.mThread.QueueEvent(due, false);
        }), false);
    }).join();
    PostThreadMessageW(uiThread, QP_MSG_PUMP_EVENT, 0, reinterpret_cast<LPARAM>(&owner.mThread));
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, QuitLoop);
    EXPECT_EQ(0, mApplication.RunMessageLoop());
    KillTimer(nullptr, watchdog);
    EXPECT_EQ(1, runs.load());
    EXPECT_EQ(0, owner.mThread.GetEventCount());
}

// The deadline counts from the queueing: when the loop comes to the wake-up only once the deadline has
// passed (the user-interface thread was busy meanwhile), the event runs at that turn, where a timer for
// the whole delay from then would run it a second late.
TEST_F(ApplicationLoopWindows, AWakeUpReadAfterItsDeadlineRunsTheEventAtThatTurn)
{
    CQZ_TestClocks clocks(100000, 10, 0, 0, 0);
    CLoopOwner owner;
    std::atomic<int32_t> runs{0};
    std::thread([&] {
        owner.mThread.QueueEvent(new CCallEvent([&] {
            auto* due = new CCountingEvent(runs);
            due->SetDeadline(1000);
            owner.mThread.QueueEvent(due, false);
            clocks.Advance(1000);
        }), false);
    }).join();
    PostThreadMessageW(GetCurrentThreadId(), QP_MSG_PUMP_EVENT, 0, reinterpret_cast<LPARAM>(&owner.mThread));
    RunPosted(mApplication);
    EXPECT_EQ(1, runs.load());
    EXPECT_EQ(0, owner.mThread.GetEventCount());
}

// A wake-up that names a thread gone since (its editor closed) is dropped.
TEST_F(ApplicationLoopWindows, APumpMessageForAThreadGoneSinceIsDropped)
{
    auto owner = std::make_unique<CLoopOwner>();
    const CQZ_VThread* gone = &owner->mThread;
    owner.reset();
    PostThreadMessageW(GetCurrentThreadId(), QP_MSG_PUMP_EVENT, 0, reinterpret_cast<LPARAM>(gone));
    EXPECT_EQ(0, RunPosted(mApplication));
}

TEST_F(ApplicationLoopWindows, AModelessDialogsMessagesNeverReachTheAcceleratorsAndItLeavesTheListAtItsEnd)
{
    CLoopWindow window;
    QZ_REQUIRE_WINDOW(CreateWithSaveKey(window));
    ASSERT_TRUE(Activate(window));
    // A dialog without controls, from a template in memory.
    alignas(4) WORD dialogTemplate[16] = {};
    auto* header = reinterpret_cast<DLGTEMPLATE*>(dialogTemplate);
    header->style = WS_POPUP;
    header->cx = 50;
    header->cy = 20;
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), header, nullptr,
                                             [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(nullptr, dialog);
    mApplication.AddModelessDialog(dialog);
    EXPECT_TRUE(mApplication.HasModelessDialog(dialog));

    {
        CCtrlHeld ctrl;
        PostMessageW(dialog, WM_KEYDOWN, 'S', 1);
        RunPosted(mApplication);
    }
    EXPECT_TRUE(window.mCommands.empty()) << "the dialog took its key before the accelerators";

    DestroyWindow(dialog);
    {
        CCtrlHeld ctrl;
        PostMessageW(window.GetWindow(), WM_KEYDOWN, 'S', 1);
        RunPosted(mApplication);
    }
    EXPECT_FALSE(mApplication.HasModelessDialog(dialog));
    EXPECT_EQ(std::vector<WORD>{1850}, window.mCommands) << "the window's own key reaches them";
}

TEST_F(ApplicationLoopWindows, TheActiveWindowsAcceleratorsTurnCtrlSIntoItsCommand)
{
    CLoopWindow window;
    QZ_REQUIRE_WINDOW(CreateWithSaveKey(window));
    ASSERT_TRUE(Activate(window));
    {
        CCtrlHeld ctrl;
        PostMessageW(window.GetWindow(), WM_KEYDOWN, 'S', 1);
        PostMessageW(window.GetWindow(), WM_KEYDOWN, 'N', 1);
        RunPosted(mApplication);
    }
    EXPECT_EQ(std::vector<WORD>{1850}, window.mCommands);
}

// The table is asked for on keys alone: a window makes it on first request, and making it before the first
// paint would cost the start the keyboard layout's loading.
TEST_F(ApplicationLoopWindows, OnlyKeysAskTheActiveWindowForItsAccelerators)
{
    CLoopWindow window;
    QZ_REQUIRE_WINDOW(CreateWithSaveKey(window));
    ASSERT_TRUE(Activate(window));
    for (UINT other : {WM_NULL, WM_MOUSEMOVE, WM_KEYUP, WM_TIMER})
        PostMessageW(window.GetWindow(), other, 0, 0);
    RunPosted(mApplication);
    EXPECT_EQ(0, window.mAcceleratorQuestions) << "no message but a key asks";
    {
        CCtrlHeld ctrl;
        PostMessageW(window.GetWindow(), WM_KEYDOWN, 'S', 1);
        RunPosted(mApplication);
    }
    EXPECT_EQ(1, window.mAcceleratorQuestions);
    EXPECT_EQ(std::vector<WORD>{1850}, window.mCommands) << "the key still becomes its command";
}

TEST_F(ApplicationLoopWindows, KeyAndButtonReleasesRefreshTheActiveMainFramesToolbarsOnce)
{
    CLoopWindow frame;
    QZ_REQUIRE_WINDOW(frame.Create(nullptr));
    CLoopWindow other;
    ASSERT_TRUE(other.Create(nullptr));
    PostMessageW(other.GetWindow(), WM_KEYUP, 'A', 0);
    RunPosted(mApplication);
    EXPECT_TRUE(frame.mRefreshes.empty()) << "no main frame recorded";

    mApplication.SetActiveMainFrame(frame.GetWindow());
    PostMessageW(other.GetWindow(), WM_KEYUP, 'A', 0);
    PostMessageW(other.GetWindow(), WM_LBUTTONUP, 0, 0);
    PostMessageW(other.GetWindow(), WM_KEYDOWN, 'A', 0);
    RunPosted(mApplication);
    EXPECT_EQ((std::vector<WPARAM>{kQP_AfterKeyRelease, kQP_AfterMouseRelease}), frame.mRefreshes);
}

namespace {

const wchar_t kIdleBoxTitle[] = L"Idle under a message box";

// An idle client that ends the message box it finds open.
class CBoxEndingClient : public CQZ_VIdleClient
{
public:
    void OnIdle() override
    {
        ++mTicks;
        if (HWND box = FindWindowW(L"#32770", kIdleBoxTitle))
            PostMessageW(box, WM_COMMAND, IDOK, 0);
    }

    int mTicks = 0;
};

} // namespace

// The message box runs its own loop: the idle timer still reaches the application's idle work, whose client
// ends the box. A watchdog ends it with Cancel when the idle work never came.
TEST_F(ApplicationLoopWindows, TheIdleTimerRunsTheIdleWorkWhileAMessageBoxRunsItsOwnLoop)
{
    if (!CQZ_TestWindow::IsDisplayGiven())
        GTEST_SKIP() << "a message box needs a display";
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    CBoxEndingClient client;
    application->AddIdlePanel(&client);
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, QP_TimerProc);
    std::promise<void> boxEnded;
    std::thread watchdog([ended = boxEnded.get_future()] {
        if (ended.wait_for(std::chrono::seconds(20)) == std::future_status::timeout)
            if (HWND box = FindWindowW(L"#32770", kIdleBoxTitle))
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    });
    const int answer = MessageBoxW(nullptr, L"Waiting for the idle work", kIdleBoxTitle, MB_OKCANCEL);
    boxEnded.set_value();
    watchdog.join();
    KillTimer(nullptr, timer);
    application->RemoveIdlePanel(&client);
    EXPECT_EQ(IDOK, answer) << "the watchdog ended the box";
    EXPECT_GE(client.mTicks, 1);
}
