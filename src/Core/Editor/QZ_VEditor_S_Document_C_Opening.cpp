// CQZ_VEditor_S_Document: opening a location in the editor, reloading it, and the login it needs.
#include "QZ_VEditor_S_Document.h"

#include "QZ_FileName.h"
#include "QZ_OpeningEvents.h"
#include "QZ_UIDelegate.h"

namespace {

bool IsOpenableScheme(const CQZ_URL& url)
{
    return url.IsHTTP() || url.IsFileScheme() || url.IsApp() || url.IsFTP();
}

bool IsKnownKind(const CQZ_URL& url)
{
    return url.IsTextFile() || url.IsHTMLFile() || url.IsDocumentTemplate() || url.IsImageFile() ||
           url.IsFormTemplate() || url.IsAppletTemplate() || url.IsObjectTemplate() || url.IsTableTemplate() ||
           url.IsSnippet() || url.IsStyleSheetTemplate() || url.IsStyleSheet();
}

void QueueOn(CQZ_VThread& thread, CQZ_VEvent* event, bool ownThread)
{
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, ownThread);
    event->WillQueue();
    thread.QueueEvent(event, false);
}

} // namespace

// Logins are asked for by the opening commands; until then every URL goes without one.
bool CQZ_VEditor_S_Document::EnsureLogin(const CQZ_URL&)
{
    return true;
}

// Templates always load anew; the editor's own location reloads only when the request says so.
void CQZ_VEditor_S_Document::OpenLocation(const CQZ_Bookmark& request, bool ask)
{
    ResetStatus();
    const CQZ_URL& url = request.GetURL();
    const bool load = url.IsDocumentTemplate() || url.IsStyleSheetTemplate() || !url.IsSameLocation(GetURL());
    if (!load && !(request.GetFlags() & kQZ_OpenRevisitReloads)) {
        BringToTop();
        return;
    }
    if (ask && !AskToSaveChanges(true))
        return;
    if (!EnsureLogin(url))
        return;
    ResetStatus();
    Abort();
    if (load)
        FetchAndOpen(request);
    else
        QueueOn(GetThread(), new CQZ_VEvent_S_ReloadDocument, true);
}

void CQZ_VEditor_S_Document::Reload(bool keep)
{
    ResetStatus();
    if (!EnsureLogin(GetURL()))
        return;
    ResetStatus();
    Abort();
    if (!AskToSaveChanges(true))
        return;
    auto* reload = new CQZ_VEvent_S_ReloadDocument;
    reload->SetOptions(keep ? CQZ_VEvent_S_ReloadDocument::kKeepResources : 0);
    QueueOn(GetThread(), reload, false);
}

// What this editor cannot open is reported; handing it to the shell comes with the shell's rules.
void CQZ_VEditor_S_Document::FetchAndOpen(const CQZ_Bookmark& location)
{
    const CQZ_URL& url = location.GetURL();
    CQZ_UIDelegate* delegate = GetUIDelegate();
    if (!IsOpenableScheme(url)) {
        if (delegate)
            delegate->ShowFormattedMessage(L"Cannot handle '%s' addresses yet. Using the shell...\n",
                                           url.GetScheme().GetText());
        return;
    }
    const CQZ_FileName* last = url.GetLastSegment();
    if (last && !last->GetExtension().IsEmpty() && !IsKnownKind(url)) {
        if (delegate)
            delegate->ShowFormattedMessage(L"Can't download '%s' files yet. Using the Shell...\n",
                                           last->GetExtension().GetText());
        return;
    }
    QueueOn(GetThread(), new CQZ_VEvent_S_PrepareDocumentFetch(location), false);
    QueueOn(GetThread(), new CQZ_VEvent_S_OpenHTMLDocument(location), true);
}
