// CQZ_UIDelegate_S_Forwarder: the delegate of embedded editors and worker threads, which queues every text for its target.
#pragma once

#include "QZ_UIDelegate.h"

class CQZ_VThread;

// Turns each call into a forward-message event queued on the target thread for the target
// delegate, so that texts from workers reach the user from the thread that owns the delegate.
// Questions asked on the user-interface thread go to the target delegate at once; asked from any
// other thread they never block: they show as a status text and answer No or Cancel.
class CQZ_UIDelegate_S_Forwarder : public CQZ_UIDelegate
{
public:
    CQZ_UIDelegate_S_Forwarder(CQZ_UIDelegate* targetDelegate, CQZ_VThread* targetThread);
    // The same targets and source thread.
    CQZ_UIDelegate_S_Forwarder(const CQZ_UIDelegate_S_Forwarder& other);

    CQZ_UIDelegate* Clone() const override;
    void ClearLog() override;
    void ShowMessage(const wchar_t* text) override;
    void ShowError(const wchar_t* text) override;
    void Trace(const wchar_t* text) override;
    void ShowStatus(const wchar_t* text) override;
    void Log(const wchar_t* text) override;
    void SetStatusText(const wchar_t* text) override;
    // A worker's beep would sound at an unrelated moment: it is dropped.
    void Beep() override;
    int32_t AskYesNo(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind,
                     bool defaultNo = false) override;
    int32_t AskYesNoCancel(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind) override;
    void ShowAlert(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind) override;

    // The worker thread whose work forwards through this delegate. Once that thread has been
    // disabled (orphaned), its owner may be gone, and its texts are dropped.
    void SetSourceThread(CQZ_VThread* thread) { moSourceThread = thread; }

private:
    void Send(int32_t code, const wchar_t* text);
    // False, after showing the question as a status text, when it cannot be asked on this thread.
    bool CanAsk(const wchar_t* caption, const wchar_t* text);

    CQZ_UIDelegate* moTargetDelegate;
    CQZ_VThread* moTargetThread;
    CQZ_VThread* moSourceThread;
};
