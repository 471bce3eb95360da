// CQP_Application: the message loop of the user-interface thread.
#include "QP_Application.h"

#include <algorithm>
#include <map>

#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_Window.h"
#include "QZ_Clock.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"

namespace {

// The timers armed for events that fall due later, each with the thread it wakes; user-interface thread only.
std::map<UINT_PTR, CQZ_VThread*> gDueTimers;

// The event's deadline has come: the loop pumps its thread at its next turn, as after a worker's wake-up.
void CALLBACK WakeWhenDue(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    const auto found = gDueTimers.find(id);
    if (found == gDueTimers.end())
        return;
    CQZ_VThread* thread = found->second;
    gDueTimers.erase(found);
    CQP_Application::WakeUIThread(thread, 0);
}

// The messages a shortcut can be: a window's table is asked for on these alone, so that it is made at the
// first key rather than at the first message of any kind.
bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR || message == WM_SYSCHAR;
}

} // namespace

// A worker queued an event on a thread that this loop pumps: the event runs at the loop's next turn
// instead of the next idle tick; one that waits for a deadline runs when it falls due (the background
// layout's second after typing stops), not at the first idle tick after it. A modal loop drops the
// message, and the tick runs the event. The message carries when the event falls due, on the low 32 bits
// of the tick clock (0: now): the loop may come to it long after it was posted (an event queued during an
// install waits for the install to end), and a timer for the whole delay from then would run it late.
void CQP_Application::WakeUIThread(CQZ_VThread* thread, uint32_t delay)
{
    const uint32_t due = delay == 0 ? 0 : std::max<uint32_t>(static_cast<uint32_t>(QZ_GetTickTime() + delay), 1);
    PostThreadMessageW(QZ_GetUIThreadId(), QP_MSG_PUMP_EVENT, due, reinterpret_cast<LPARAM>(thread));
}

int32_t CQP_Application::RunMessageLoop()
{
    const CQZ_VThread::WakeHook previous = CQZ_VThread::SetWakeHook(WakeUIThread);
    MSG message;
    BOOL got;
    while ((got = QP_GetMessage(&message, nullptr, 0, 0)) != 0 && got != -1) {
        ProcessMessage(message);
        // Editors that the message closed go now that nothing of theirs runs.
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            application->DeletePendingObjects();
    }
    CQZ_VThread::SetWakeHook(previous);
    if (got == 0)
        mExitCode = static_cast<int32_t>(message.wParam);
    return 0;
}

void CQP_Application::ProcessMessage(MSG& message)
{
    if (!PumpThreadEvent(message) || !OfferToModelessDialogs(message))
        return;
    if (IsKeyMessage(message.message)) {
        HWND active = GetActiveWindow();
        CQP_Window* object = active ? QP_GetWindowObject(active) : nullptr;
        HACCEL accelerators = object ? object->GetAccelerators() : nullptr;
        if (accelerators && QP_TranslateAccelerator(active, accelerators, &message))
            return;
    }
    TranslateMessage(&message);
    QP_DispatchMessage(&message);
    AfterDispatch(message);
}

bool CQP_Application::PumpThreadEvent(const MSG& message)
{
    if (message.hwnd || message.message != QP_MSG_PUMP_EVENT)
        return true;
    // An editor closed between the post and now took its thread with it: only a thread still
    // alive is pumped. Threads are deleted on this thread only, so it cannot go while it runs.
    auto* thread = reinterpret_cast<CQZ_VThread*>(message.lParam);
    if (!thread || !QZ_IsThreadRegistered(thread))
        return false;
    const int32_t wait = message.wParam == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(message.wParam) -
                                                                         static_cast<uint32_t>(QZ_GetTickTime()));
    if (wait <= 0) {
        thread->PumpEvent();
    } else if (const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(wait), WakeWhenDue)) {
        gDueTimers[id] = thread;
    }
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
