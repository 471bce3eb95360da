// CQZ_UIDelegate_S_Forwarder: the delegate of work on worker threads, which queues every text for its owner.
#pragma once

#include "QZ_UIDelegate.h"

class CQZ_VThread;

// Turns each call into a forward-message event queued on the target thread for the target
// delegate, so that texts from workers reach the user from the thread that owns the delegate.
class CQZ_UIDelegate_S_Forwarder : public CQZ_UIDelegate
{
public:
    CQZ_UIDelegate_S_Forwarder(CQZ_UIDelegate* targetDelegate, CQZ_VThread* targetThread);

    void ClearLog() override;
    void ShowMessage(const wchar_t* text) override;
    void ShowError(const wchar_t* text) override;
    void Trace(const wchar_t* text) override;
    void ShowStatus(const wchar_t* text) override;
    // A worker's beep would sound at an unrelated moment: it is dropped.
    void Beep() override;

    // The worker thread whose work forwards through this delegate. Once that thread has been
    // disabled (orphaned), its owner may be gone, and its texts are dropped.
    void SetSourceThread(CQZ_VThread* thread) { moSourceThread = thread; }

private:
    void Send(int32_t code, const wchar_t* text);

    CQZ_UIDelegate* moTargetDelegate;
    CQZ_VThread* moTargetThread;
    CQZ_VThread* moSourceThread;
};
