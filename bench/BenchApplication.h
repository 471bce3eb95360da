// QZ_BenchStartApplication and its companions: the program's application on a bench's thread with its message loop's turns, and the editors it opens.
#pragma once

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_WindowClasses.h"
#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

inline void CALLBACK QZ_BenchIdleTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->OnIdle();
}

// The application as the program starts it, on this thread, with a fresh user's settings in a section of
// the bench's own, frames of the given size ("width height") and the program's idle timer; null when none
// could be made. `windows` must outlive the run: the windows read the program's metrics from it.
inline CQZ_VApplication* QZ_BenchStartApplication(const wchar_t* section, const wchar_t* frameSize, CQP_Application& windows)
{
    constexpr UINT kIdleInterval = 100;
    QP_SelectAPIForPlatform();
    QZ_SetSettingsScratchSection(section);
    QZ_SetUIThreadId(GetCurrentThreadId());
    windows.ReadSystemMetrics();
    InitCommonControls();
    QP_RegisterWindowClasses();
    OleInitialize(nullptr);
    CQZ_VApplication* application = CQZ_VApplication::Start();
    if (!application)
        return nullptr;
    CQZ_VApplication::RegisterDefaults(QZ_GetSettingsStore());
    QZ_GetSettingsStore().SetValue(kQZ_KeyEditorSize, frameSize);
    QZ_GetSettingsStore().SetValue(kQZ_KeySaveEditorSizeOnResize, L"FALSE");
    CQZ_VThread::SetWakeHook(CQP_Application::WakeUIThread);
    SetTimer(nullptr, 0, kIdleInterval, QZ_BenchIdleTick);
    return application;
}

// One turn of the message loop: a pump message runs the event it names (or waits for its deadline), any
// other is dispatched.
inline void QZ_BenchDispatch(MSG& message)
{
    if (!CQP_Application::PumpThreadEvent(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// The message loop's turns: every waiting message.
inline void QZ_BenchDrain(DWORD waitMs)
{
    MSG message;
    if (waitMs > 0)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        QZ_BenchDispatch(message);
}

// Whether the editor has nothing queued or running and its layouts ask for no more work.
inline bool QZ_BenchLayoutComplete(CQZ_VEditor_S_Document& editor)
{
    if (editor.GetThread().HasChildThreads() || editor.GetThread().GetEventCount() != 0)
        return false;
    CQZ_DocumentContext context(&editor.GetThread(), editor.GetUIDelegate());
    CQZ_VThreadLockHold hold(editor.GetDocumentLock());
    return !editor.RequestLayoutUpdate(context);
}

// Closes the editor without a question, and lets the loop finish with its windows.
inline void QZ_BenchCloseEditor(CQZ_VEditor_S_Document* editor)
{
    if (editor) {
        editor->GetThread().Abort(nullptr);
        editor->GetThread().WaitForChildThreads();
        editor->SetModified(false);
        editor->Destroy();
    }
    CQZ_VApplication::GetApplication()->DeletePendingObjects();
    QZ_BenchDrain(0);
}
