// The forwarding UI delegate: each call becomes a forward-message event on the target thread.
#include "QZ_UIDelegate_S_Forwarder.h"

#include "QP_Windows.h"
#include "QZ_VEvent_S_ForwardUserMessage.h"
#include "QZ_VThread.h"

CQZ_UIDelegate_S_Forwarder::CQZ_UIDelegate_S_Forwarder(CQZ_UIDelegate* targetDelegate, CQZ_VThread* targetThread)
    : moTargetDelegate(targetDelegate), moTargetThread(targetThread), moSourceThread(nullptr)
{
}

CQZ_UIDelegate_S_Forwarder::CQZ_UIDelegate_S_Forwarder(const CQZ_UIDelegate_S_Forwarder& other)
    : CQZ_UIDelegate(other),
      moTargetDelegate(other.moTargetDelegate),
      moTargetThread(other.moTargetThread),
      moSourceThread(other.moSourceThread)
{
}

CQZ_UIDelegate* CQZ_UIDelegate_S_Forwarder::Clone() const
{
    return new CQZ_UIDelegate_S_Forwarder(*this);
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

void CQZ_UIDelegate_S_Forwarder::Log(const wchar_t* text)
{
    Send(CQZ_VEvent_S_ForwardUserMessage::kLog, text);
}

void CQZ_UIDelegate_S_Forwarder::SetStatusText(const wchar_t* text)
{
    Send(CQZ_VEvent_S_ForwardUserMessage::kStatusText, text);
}

void CQZ_UIDelegate_S_Forwarder::Beep() {}

int32_t CQZ_UIDelegate_S_Forwarder::AskYesNo(HWND__* owner, const wchar_t* caption, const wchar_t* text,
                                             int32_t iconKind, bool defaultNo)
{
    return CanAsk(caption, text) ? moTargetDelegate->AskYesNo(owner, caption, text, iconKind, defaultNo) : 0;
}

int32_t CQZ_UIDelegate_S_Forwarder::AskYesNoCancel(HWND__* owner, const wchar_t* caption, const wchar_t* text,
                                                   int32_t iconKind)
{
    return CanAsk(caption, text) ? moTargetDelegate->AskYesNoCancel(owner, caption, text, iconKind) : 2;
}

void CQZ_UIDelegate_S_Forwarder::ShowAlert(HWND__* owner, const wchar_t* caption, const wchar_t* text,
                                           int32_t iconKind)
{
    if (CanAsk(caption, text))
        moTargetDelegate->ShowAlert(owner, caption, text, iconKind);
}

// A box on a worker would block it and could never be owned by the window it belongs to.
bool CQZ_UIDelegate_S_Forwarder::CanAsk(const wchar_t* caption, const wchar_t* text)
{
    if (!caption || !text)
        return false;
    if (GetCurrentThreadId() == QZ_GetUIThreadId())
        return moTargetDelegate != nullptr;
    CQZ_String status;
    if (*caption)
        status.Format(L"%s\n\n%s", caption, text);
    else
        status = text;
    ShowStatus(status);
    return false;
}

void CQZ_UIDelegate_S_Forwarder::Send(int32_t code, const wchar_t* text)
{
    if (!text || !moTargetThread)
        return;
    // Threads are disabled under the thread-list lock, so holding it keeps the source from
    // being orphaned, and its owner from going away, between the test and the queueing.
    CQZ_VThreadLockHold listGuard(QZ_GetThreadListLock());
    if (moSourceThread && moSourceThread->IsDisabled())
        return;
    const auto join = [&](CQZ_VEvent& newest) {
        return newest.GetTypeCode() == kQZ_EventForwardUserMessage &&
               static_cast<CQZ_VEvent_S_ForwardUserMessage&>(newest).Join(text, code, moTargetDelegate);
    };
    if (moTargetThread->JoinNewestEvent(join))
        return;
    moTargetThread->QueueEvent(new CQZ_VEvent_S_ForwardUserMessage(text, code, moTargetDelegate), false);
}
