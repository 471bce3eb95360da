// CQP_Application: the message loop of the user-interface thread.
#include "QP_Application.h"

#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_Window.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"

int32_t CQP_Application::RunMessageLoop()
{
    MSG message;
    BOOL got;
    while ((got = QP_GetMessage(&message, nullptr, 0, 0)) != 0 && got != -1) {
        ProcessMessage(message);
        // Editors that the message closed go now that nothing of theirs runs.
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            application->DeletePendingObjects();
    }
    if (got == 0)
        mExitCode = static_cast<int32_t>(message.wParam);
    return 0;
}

void CQP_Application::ProcessMessage(MSG& message)
{
    if (!PumpThreadEvent(message) || !OfferToModelessDialogs(message))
        return;
    HWND active = GetActiveWindow();
    CQP_Window* object = active ? QP_GetWindowObject(active) : nullptr;
    HACCEL accelerators = object ? object->GetAccelerators() : nullptr;
    if (accelerators && QP_TranslateAccelerator(active, accelerators, &message))
        return;
    TranslateMessage(&message);
    QP_DispatchMessage(&message);
    AfterDispatch(message);
}

bool CQP_Application::PumpThreadEvent(const MSG& message)
{
    if (message.hwnd || message.message != QP_MSG_PUMP_EVENT)
        return true;
    if (auto* thread = reinterpret_cast<CQZ_VThread*>(message.lParam))
        thread->PumpEvent();
    return false;
}

// Sent, not posted: the toolbar states are fresh before the next message.
void CQP_Application::AfterDispatch(const MSG& message)
{
    if (!mActiveMainFrame)
        return;
    if (message.message == WM_KEYUP)
        QP_SendMessage(mActiveMainFrame, QP_MSG_UPDATE_TOOLBARS, kQP_AfterKeyRelease, 0);
    else if (message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP)
        QP_SendMessage(mActiveMainFrame, QP_MSG_UPDATE_TOOLBARS, kQP_AfterMouseRelease, 0);
}
