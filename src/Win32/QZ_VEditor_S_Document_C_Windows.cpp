// CQZ_VEditor_S_Document: the window side: title, status line, progress and the window manager's frames.
#include "QZ_VEditor_S_Document.h"

// Until the editor has a window manager, every slot that reaches a frame does nothing.
HWND__* CQZ_VEditor_S_Document::GetWindowHandle() const
{
    return nullptr;
}

void CQZ_VEditor_S_Document::UpdateWindowTitle() {}

void CQZ_VEditor_S_Document::BringToTop() {}

void CQZ_VEditor_S_Document::SetStatusText(const wchar_t*) {}

void CQZ_VEditor_S_Document::SetProgress(const CQZ_VEventStatus&) {}

void CQZ_VEditor_S_Document::CreateWindowManager() {}

void CQZ_VEditor_S_Document::DestroyWindowManager() {}

CQZ_UILogSink* CQZ_VEditor_S_Document::GetLogControl() const
{
    return nullptr;
}

void CQZ_VEditor_S_Document::ShowLoadingTitle() {}

void CQZ_VEditor_S_Document::RefreshTitleAndCommands() {}

void CQZ_VEditor_S_Document::ApplyWindowLayout() {}

void CQZ_VEditor_S_Document::ShowWindow() {}

void CQZ_VEditor_S_Document::RefreshAllCommands() {}
