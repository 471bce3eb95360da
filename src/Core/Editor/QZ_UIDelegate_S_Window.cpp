// The window delegate: texts go to the editor's log, the last message and the editor's status line.
#include "QZ_UIDelegate_S_Window.h"

#include "QZ_UILogSink.h"
#include "QZ_VEditor.h"

// Spreads each text over up to three places: the log sink, the stored last message and the
// editor's status line. The public calls drop null texts and do nothing once the delegate is
// closed, and the log and editor pointers are borrowed, so a copy shares both.
CQZ_UIDelegate_S_Window::CQZ_UIDelegate_S_Window(const CQZ_UIDelegate_S_Window& other)
    : CQZ_UIDelegate(other), moLogControl(other.moLogControl), moEditor(other.moEditor)
{
}

CQZ_UIDelegate* CQZ_UIDelegate_S_Window::Clone() const
{
    return new CQZ_UIDelegate_S_Window(*this);
}

void CQZ_UIDelegate_S_Window::ClearLog()
{
    if (IsClosed())
        return;
    // One hold covers both steps, so no other holder of this lock finds the message emptied but
    // the log still full.
    CQZ_VThreadLockHold guard(GetLock());
    EmptyLastMessage();
    if (moLogControl)
        moLogControl->ClearLog();
}

void CQZ_UIDelegate_S_Window::ShowMessage(const wchar_t* text)
{
    if (!text || IsClosed())
        return;
    AppendToLog(text);
    StoreMessage(text);
    Update();
    ShowOnStatusLine(text);
}

void CQZ_UIDelegate_S_Window::ShowError(const wchar_t* text)
{
    if (!text || IsClosed())
        return;
    // Quiet mode is not asked here, so errors still show when Trace and ShowStatus are silent.
    AppendToLog(text);
    StoreMessage(text);
    ShowOnStatusLine(text);
    Update();
    Beep();
}

void CQZ_UIDelegate_S_Window::Trace(const wchar_t* text)
{
    if (!text || IsClosed() || IsQuiet() || !IsVerbose())
        return;
    AppendToLog(text);
    StoreMessage(text);
    ShowOnStatusLine(text);
}

void CQZ_UIDelegate_S_Window::ShowStatus(const wchar_t* text)
{
    if (!text || IsClosed() || IsQuiet())
        return;
    AppendToLog(text);
    StoreMessage(text);
    ShowOnStatusLine(text);
}

void CQZ_UIDelegate_S_Window::Log(const wchar_t* text)
{
    // Null and closed are tested in AppendToLog; the last message and status line stay as they
    // were.
    AppendToLog(text);
}

void CQZ_UIDelegate_S_Window::SetStatusText(const wchar_t* text)
{
    if (!text || IsClosed())
        return;
    StoreMessage(text);
    ShowOnStatusLine(text);
}

void CQZ_UIDelegate_S_Window::Update()
{
    if (!IsClosed() && moLogControl)
        moLogControl->UpdateLog();
}

void CQZ_UIDelegate_S_Window::AppendToLog(const wchar_t* text)
{
    if (!text || IsClosed() || !moLogControl)
        return;
    CQZ_VThreadLockHold guard(GetLock());
    moLogControl->AppendToLog(text);
}

// Does not test IsClosed itself: callers must have done so first.
void CQZ_UIDelegate_S_Window::ShowOnStatusLine(const wchar_t* text)
{
    if (moEditor)
        moEditor->ShowStatusText(text);
}
