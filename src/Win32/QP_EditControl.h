// CQP_EditControl: a multi-line "edit" control bound to an object; the main frame's log is one, and takes the editor's log text.
//
// So far the log's part only: made in a parent with the caller's styles, an owner whose commands its window
// offers, text appended at the end and cleared. It is the log sink of the editor's window delegate.
// Appended text waits in the object until the control's next message, at most a tenth of a second: a worker's
// burst of messages, each delivered as an event of its own, reaches the control as one append (an append to a shown control
// costs about as much as repainting it). A hidden control takes the text when it is shown. Past 30,000 characters the
// oldest lines go down to half of that, so the newest stay.
#pragma once

#include <string>

#include "QP_Window.h"
#include "QZ_UILogSink.h"

class CQP_EditControl : public CQP_Window, public CQZ_UILogSink
{
public:
    CQP_EditControl() = default;
    ~CQP_EditControl() override;

    // A subclassed "edit" child of the parent with the styles and extended styles; false when none was made.
    bool Create(HWND parent, DWORD style, DWORD extendedStyle);

    void ClearLog() override;
    void AppendToLog(const wchar_t* text) override;
    void UpdateLog() override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Text appended but not yet in the control.
    bool HasPendingLog() const { return !mPendingLog.empty(); }

private:
    void FlushLog();
    void KeepNewestPending();

    std::wstring mPendingLog;
    bool mPendingReplaces = false; // the pending text replaces the control's, which is all older than the newest half
    bool mFlushTimerSet = false;
};
