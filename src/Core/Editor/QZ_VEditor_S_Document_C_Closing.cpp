// CQZ_VEditor_S_Document: closing with and without the save question, and the steps of going away.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_VApplication.h"

// The parent forgets an embedded editor, the frame editors close, the views let the document go, and the panes and
// the window manager are deleted.
void CQZ_VEditor_S_Document::ReleaseWindows()
{
    CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
    if (IsEmbedded())
        if (CQZ_VEditor* parent = GetParentEditor())
            parent->RemoveEmbeddedEditor(this);
    CloseFrameEditors();
    NotifyViewsOfContext(context);
    DeleteAllPanes();
    DestroyWindowManager();
}

bool CQZ_VEditor_S_Document::CloseAsking()
{
    if (GetWindowManager()) {
        ResetStatus();
        Abort();
        if (!AskToSaveChanges(true))
            return false;
        if (CQZ_UIDelegate::IsVerbose())
            GetUIDelegate()->Trace(L"Closing...\n");
    }
    Destroy();
    return true;
}

bool CQZ_VEditor_S_Document::Close()
{
    const bool windowed = GetWindowManager() != nullptr;
    if (windowed)
        ResetStatus();
    Abort();
    if (windowed) {
        if (!AskToSaveChanges(true))
            return false;
        if (CQZ_UIDelegate::IsVerbose())
            GetUIDelegate()->Trace(L"Closing...\n");
    }
    return Destroy();
}

// The application deletes the editor last; while a window message is being handled that waits until
// the message is done, so nothing here frees an object whose code is still running.
bool CQZ_VEditor_S_Document::Destroy()
{
    ReleaseWindows();
    const CQZ_URL& url = GetURL();
    if (url.IsFile()) {
        {
            CQZ_VThreadLockGuard failed(QZ_GetFailedURLRegistryLock());
            failed.Lock(L"<unknown file>");
            QZ_ForgetFailedURL(url);
        }
        QZ_GetURLCache()->Remove(url);
        QZ_GetDocumentURLCache()->Remove(url); // the copy an open reads first
    }
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->RemoveEditor(this);
    return true;
}
