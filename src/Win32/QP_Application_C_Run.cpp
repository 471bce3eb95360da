// CQP_Application: start-up and shut-down around the message loop, and the idle timer.
#include "QP_Application.h"

#include "QP_APIShim.h"
#include "QP_WindowClasses.h"
#include "QZ_DebugPrint.h"
#include "QZ_Socket.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"

namespace {

constexpr UINT kIdleInterval = 100; // milliseconds

// The program's folder is never the current one, which could hold anything: C:\, else the user's home.
void MoveToHomeFolder()
{
    QP_SetCurrentDirectory(L"C:\\");
    wchar_t home[MAX_PATH + 1] = {};
    const DWORD length = QP_GetEnvironmentVariable(L"HOMEPATH", home, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        QP_SetCurrentDirectory(home);
}

} // namespace

int32_t CQP_Application::Run(HINSTANCE instance, const wchar_t* commandLine)
{
    auto* words = new CQZ_StringList;
    QP_SplitCommandLine(commandLine, *words);
    mInstance = instance;
    mUIThread = GetCurrentThread();
    mUIThreadId = GetCurrentThreadId();
    QZ_SetUIThreadId(mUIThreadId);
    InitCommonControls();
    QZ_StartWinSock();
    MoveToHomeFolder();
    ReadSystemMetrics();
    QP_RegisterWindowClasses();
    const HRESULT ole = OleInitialize(nullptr);
    if (ole != S_OK)
        QZ_DebugPrint(L"%s: check \"%s\" failed\n", L"QP_Application", L"res == ((HRESULT)0x00000000L)");
    // Workers wake the loop from the start: the page given is read and parsed while its frame is made, and a
    // parse queued before the loop runs starts at the loop's first turn, not at an idle tick.
    const CQZ_VThread::WakeHook previous = CQZ_VThread::SetWakeHook(WakeUIThread);
    // The application is made (its settings load) before anything reads the settings.
    if (CQZ_VApplication* application = CQZ_VApplication::Start())
        application->Start(*words);
    delete words;
    SetTimer(nullptr, 0, kIdleInterval, QP_TimerProc);
    RegisterShellCommands();
    RunMessageLoop();
    CQZ_VThread::SetWakeHook(previous);
    if (SUCCEEDED(ole))
        OleUninitialize();
    return mExitCode;
}

void CALLBACK QP_TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->OnIdle();
}
