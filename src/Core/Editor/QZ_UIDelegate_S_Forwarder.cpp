// The forwarding UI delegate: each call becomes a forward-message event on the target thread.
#include "QZ_UIDelegate_S_Forwarder.h"

#include "QZ_VEvent_S_ForwardUserMessage.h"
#include "QZ_VThread.h"

CQZ_UIDelegate_S_Forwarder::CQZ_UIDelegate_S_Forwarder(CQZ_UIDelegate* targetDelegate, CQZ_VThread* targetThread)
    : moTargetDelegate(targetDelegate), moTargetThread(targetThread), moSourceThread(nullptr)
{
}

// Carries no text; the empty one only gets it past the null check.
void CQZ_UIDelegate_S_Forwarder::ClearLog()
{
    Send(CQZ_VEvent_S_ForwardUserMessage::kClearLog, L"");
}

void CQZ_UIDelegate_S_Forwarder::ShowMessage(const wchar_t* text)
{
    Send(CQZ_VEvent_S_ForwardUserMessage::kMessage, text);
}

void CQZ_UIDelegate_S_Forwarder::ShowError(const wchar_t* text)
{
    if (!IsQuiet())
        Send(CQZ_VEvent_S_ForwardUserMessage::kError, text);
}

void CQZ_UIDelegate_S_Forwarder::Trace(const wchar_t* text)
{
    if (!IsQuiet())
        Send(CQZ_VEvent_S_ForwardUserMessage::kTrace, text);
}

void CQZ_UIDelegate_S_Forwarder::ShowStatus(const wchar_t* text)
{
    if (!IsQuiet())
        Send(CQZ_VEvent_S_ForwardUserMessage::kStatus, text);
}

void CQZ_UIDelegate_S_Forwarder::Beep() {}

void CQZ_UIDelegate_S_Forwarder::Send(int32_t code, const wchar_t* text)
{
    if (!text || !moTargetThread)
        return;
    // Threads are disabled under the thread-list lock, so holding it keeps the source from
    // being orphaned, and its owner from going away, between the test and the queueing.
    CQZ_VThreadLockHold listGuard(QZ_GetThreadListLock());
    if (moSourceThread && moSourceThread->IsDisabled())
        return;
    moTargetThread->QueueEvent(new CQZ_VEvent_S_ForwardUserMessage(text, code, moTargetDelegate), false);
}
