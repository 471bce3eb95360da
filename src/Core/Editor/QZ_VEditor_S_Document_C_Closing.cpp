// CQZ_VEditor_S_Document: closing with and without the save question, and the steps of going away.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_VApplication.h"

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
    CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
    if (IsEmbedded())
        if (CQZ_VEditor* parent = GetParentEditor())
            parent->RemoveEmbeddedEditor(this);
    NotifyViewsOfContext(context);
    DeleteAllPanes();
    DestroyWindowManager();
    const CQZ_URL& url = GetURL();
    if (url.IsFile()) {
        {
            CQZ_VThreadLockGuard failed(QZ_GetFailedURLRegistryLock());
            failed.Lock(L"<unknown file>");
            QZ_ForgetFailedURL(url);
        }
        QZ_GetURLCache()->Remove(url);
    }
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->RemoveEditor(this);
    return true;
}
