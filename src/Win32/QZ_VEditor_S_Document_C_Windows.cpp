// CQZ_VEditor_S_Document: the window side: its window manager and document frame, title, and the slots that reach frames.
#include "QZ_VEditor_S_Document.h"

#include "QP_EditControl.h"
#include "QP_WindowManager.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent.h"
#include "QZ_String.h"

namespace {

CQP_WindowManager* ManagerOf(const CQZ_VEditor_S_Document& editor)
{
    return static_cast<CQP_WindowManager*>(editor.GetWindowManager());
}

} // namespace

HWND__* CQZ_VEditor_S_Document::GetWindowHandle() const
{
    const CQP_WindowManager* manager = ManagerOf(*this);
    return manager ? manager->GetFrameWindow() : nullptr;
}

void CQZ_VEditor_S_Document::UpdateWindowTitle()
{
    mShowsLoadingTitle = false;
    ShowTitle();
}

// The title as it was last asked for: a frame made after a fetch was prepared shows its loading form.
void CQZ_VEditor_S_Document::ShowTitle()
{
    CQP_WindowManager* manager = ManagerOf(*this);
    if (!manager)
        return;
    CQZ_String title;
    GetTitle(title);
    if (!mShowsLoadingTitle) {
        manager->SetTitle(title.GetText());
        return;
    }
    CQZ_String loading;
    loading.Format(L"Loading...[%s]", title.GetText());
    manager->SetTitle(loading.GetText());
}

void CQZ_VEditor_S_Document::BringToTop()
{
    if (CQP_WindowManager* manager = ManagerOf(*this))
        manager->BringToTop();
}

void CQZ_VEditor_S_Document::SetStatusText(const wchar_t* text)
{
    if (CQP_WindowManager* manager = ManagerOf(*this))
        manager->SetStatusText(text);
}

void CQZ_VEditor_S_Document::SetProgress(const CQZ_VEventStatus& progress)
{
    if (CQP_WindowManager* manager = ManagerOf(*this))
        manager->SetProgress(progress);
}

void CQZ_VEditor_S_Document::UpdateCommandState(CQZ_VCommandRecord& record)
{
    if (CQP_WindowManager* manager = ManagerOf(*this))
        manager->UpdateCommand(record);
}

bool CQZ_VEditor_S_Document::RouteToToolbars(CQZ_VCommandRecord& record)
{
    CQP_WindowManager* manager = ManagerOf(*this);
    return manager && manager->QueryToolbarState(record) != 0;
}

void CQZ_VEditor_S_Document::CreateWindowManager()
{
    if (moWindowManager)
        return;
    auto* manager = new CQP_WindowManager;
    moWindowManager = manager;
    manager->SetOwner(this);
    manager->CreateHiddenDocumentFrame();
    AttachLogToDelegate();
    ShowTitle();
    // Showing the frame takes a while of its own (10-15 ms): what workers queued while it was made runs
    // first, so that a page read meanwhile is parsed while the frame appears rather than after it. A page
    // parsed already goes in only after the show: the frame first shows it loading.
    GetThread().PumpQueuedEvents(kQZ_EventReplaceDocument);
    manager->ShowDocumentFrame();
}

// Closing runs inside the frame's own message (its WM_CLOSE): the manager, and the frame with it, go once that
// message is handled, before the editor, which the application deletes after it.
void CQZ_VEditor_S_Document::DestroyWindowManager()
{
    CQP_WindowManager* manager = ManagerOf(*this);
    if (!manager)
        return;
    moWindowManager = nullptr;
    manager->ClearOwner();
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->DeleteLater(manager);
    else
        delete manager;
}

void CQZ_VEditor_S_Document::DetachWindows()
{
    ReleaseWindows();
}

void CQZ_VEditor_S_Document::AttachToHost(HWND__* host)
{
    if (moWindowManager)
        return;
    auto* manager = new CQP_WindowManager;
    moWindowManager = manager;
    manager->SetOwner(this);
    manager->CreateEmbeddedFrame(host);
    SetUpPanes(true, false);
}

CQZ_UILogSink* CQZ_VEditor_S_Document::GetLogControl() const
{
    const CQP_WindowManager* manager = ManagerOf(*this);
    return manager ? manager->GetLogControl() : nullptr;
}

void CQZ_VEditor_S_Document::ShowLoadingTitle()
{
    mShowsLoadingTitle = true;
    if (!ManagerOf(*this))
        return;
    ShowTitle();
    RefreshAllCommands();
}

void CQZ_VEditor_S_Document::RefreshTitleAndCommands()
{
    UpdateWindowTitle();
    RefreshAllCommands();
}

// Stored window layouts come with the layout store; the title is the plain one.
void CQZ_VEditor_S_Document::ApplyWindowLayout()
{
    UpdateWindowTitle();
}

// The frames keep no stored layouts yet, so there is nothing to store.
void CQZ_VEditor_S_Document::StoreWindowLayout()
{
}

void CQZ_VEditor_S_Document::ShowWindow()
{
    if (CQP_WindowManager* manager = ManagerOf(*this))
        manager->Show();
}

void CQZ_VEditor_S_Document::RefreshAllCommands()
{
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kDocumentLoading);
    UpdateCommandState(record);
}
