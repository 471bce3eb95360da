// The fetch-image-document event: one picture opened, decoded into the document cache and laid out.
#include "QZ_VEvent_S_FetchImageDocument.h"

#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_ImageDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLOpener.h"
#include "QZ_VEditor.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VEvent_S_UpdateViews.h"
#include "QZ_VThread.h"

namespace {

// Fetches one picture into the URL cache, decodes it into the document cache unless its opened
// address is already there, and queues a layout update. Cancellation is polled between the stages,
// and each time it is found it is also noted on the thread; nothing is queued after that. A failed
// open still ends in the layout update, while a picture that cannot be read queues a view update
// instead.
bool IsCancelled(CQZ_DocumentContext& context)
{
    if (!context.IsCancelled())
        return false;
    context.GetThread()->NoteCancelSeen();
    return true;
}

} // namespace

CQZ_VEvent_S_FetchImageDocument::CQZ_VEvent_S_FetchImageDocument(const CQZ_URL& url)
    : moURL(url), moOpener(new CQZ_URLOpener)
{
}

// The copy gets a fresh opener, because each event deletes its own and a shared one would be
// deleted twice.
CQZ_VEvent_S_FetchImageDocument::CQZ_VEvent_S_FetchImageDocument(const CQZ_VEvent_S_FetchImageDocument& other)
    : TQZ_EventKind(other), moURL(other.moURL), moOpener(new CQZ_URLOpener)
{
}

CQZ_VEvent_S_FetchImageDocument::~CQZ_VEvent_S_FetchImageDocument()
{
    delete moOpener;
}

void CQZ_VEvent_S_FetchImageDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    if (QZ_GetBoolSetting(kQZ_KeyDisableImageFetching))
        return;
    // The editor's login is set on a copy, leaving moURL as it was for now.
    CQZ_URL request(moURL);
    if (CQZ_VEditor* editor = CQZ_VEditor::FromContext(context))
        request.SetLogin(editor->GetURL().GetLogin());
    moOpener->SetURL(request);
    moOpener->SetConverting(false);
    moOpener->SetContentCache(QZ_GetURLCache());
    if (moOpener->Open(context)) {
        // From here on the opened address replaces the requested one, so the lookups, a recorded
        // failure and the layout update all use the same URL.
        moURL = moOpener->GetOpenedURL();
        bool cancelled = false;
        if (!QZ_FindDocument(moURL) && !CachePicture(context, cancelled)) {
            if (!cancelled && !IsCancelled(context))
                context.GetThread()->QueueEditorEvent(new CQZ_VEvent_S_UpdateViews, false);
            return;
        }
        if (cancelled)
            return;
    }
    if (IsCancelled(context))
        return;
    QueueLayoutUpdate(context);
}

bool CQZ_VEvent_S_FetchImageDocument::CachePicture(CQZ_DocumentContext& context, bool& cancelled)
{
    auto* picture = new CQZ_ImageDocument;
    // Stays true when the cache has no entry, so only a failed Load counts as a read failure.
    bool read = true;
    {
        CQZ_URLCache& cache = *QZ_GetURLCache();
        CQZ_VThreadLockHold hold(cache.GetLock());
        // Asked once the lock is held, since a cancel may arrive during the wait for it.
        cancelled = IsCancelled(context);
        CQZ_URLCacheEntry* entry = cancelled ? nullptr : cache.Find(moURL);
        if (entry)
            read = picture->Load(*entry, &context);
    }
    // The picture is not yet in the document cache, so it must be deleted here. A cancel returns
    // without recording a failure against the URL.
    if (cancelled || !read) {
        delete picture;
        if (cancelled)
            return false;
        CQZ_String text;
        text.Format(L"Failed to read image document '%s'.\n", moURL.GetText().GetText());
        CQZ_URLOpener::RecordFailure(moURL, text);
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->ShowMessage(text);
        return false;
    }
    QZ_AddDocument(picture, moURL);
    return true;
}

// One update for the picture waits at a time.
void CQZ_VEvent_S_FetchImageDocument::QueueLayoutUpdate(CQZ_DocumentContext& context)
{
    auto* update = new CQZ_VEvent_S_UpdateLayouts(CQZ_LayoutUpdate::kPicturesResized);
    update->GetUpdate().SetURL(moURL);
    update->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    update->WillQueue();
    CQZ_VThreadOwner* owner = context.GetThread()->GetOwner();
    // Similar updates are removed before this one is queued, so that the removal cannot take the
    // new one too.
    if (owner)
        owner->GetThread().RemoveSimilarEvents(*update);
    context.GetThread()->QueueEditorEvent(update, false);
}
