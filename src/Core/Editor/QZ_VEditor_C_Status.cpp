// CQZ_VEditor: the status line and progress bar, Abort and Stop, and the queue of resources to fetch.
#include "QZ_VEditor.h"

#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLKey.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent_S_FetchImageDocument.h"

namespace {

constexpr wchar_t kImageFetchKind[] = L"image";
// How far an indeterminate bar moves on each status refresh, and where it turns.
constexpr float kSwingStep = 10;
constexpr float kSwingEnd = 100;

// Two requests are the same fetch when their kinds match ignoring case and their URLs' keys are
// equal: the kind (a word) folded, a line end, then the URL's key.
CQZ_String FetchKey(const CQZ_Bookmark& request)
{
    CQZ_String key = request.GetKindText();
    key.MakeLower();
    key += L'\n';
    key += QZ_MakeURLKey(request.GetURL());
    return key;
}

// Up to the end, then down to 0 and up again; the counting-down bit holds the direction.
void Swing(CQZ_VEventStatus& status)
{
    if (status.mFlags & CQZ_VEventStatus::kCountingDown) {
        status.mPosition -= kSwingStep;
        if (status.mPosition <= 0) {
            status.mPosition = 0;
            status.mFlags &= ~CQZ_VEventStatus::kCountingDown;
        }
        return;
    }
    status.mPosition += kSwingStep;
    if (status.mPosition >= kSwingEnd) {
        status.mPosition = kSwingEnd;
        status.mFlags |= CQZ_VEventStatus::kCountingDown;
    }
}

} // namespace

void CQZ_VEditor::ShowStatusText(const wchar_t* text)
{
    if (text)
        GetOutermostEditor()->SetStatusText(text);
}

void CQZ_VEditor::ResetStatus()
{
    moUIDelegate->ClearLog();
    mStatus = CQZ_VEventStatus();
    mTitleMarks = 0;
    SetStatusText(L"");
}

void CQZ_VEditor::UpdateStatus(CQZ_VEventStatus& status)
{
    const bool wasBusy = (status.mFlags & CQZ_VEventStatus::kBusy) != 0;
    status.mFlags &= ~(CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy | CQZ_VEventStatus::kDone);
    status.mTotal = 0;
    mThread.VisitRunningEvents(status);
    const bool busy = (status.mFlags & CQZ_VEventStatus::kBusy) != 0;
    if (busy && status.mTotal == 0) {
        status.mFlags |= CQZ_VEventStatus::kShown;
        status.mTotal = kSwingEnd;
        Swing(status);
    } else if (wasBusy && !busy) {
        status.mTotal = 0;
        status.mPosition = 0;
        status.mFlags |= CQZ_VEventStatus::kShown;
    }
}

void CQZ_VEditor::TraceIfVerbose(const wchar_t* text)
{
    if (CQZ_UIDelegate::IsVerbose())
        moUIDelegate->Trace(text);
}

// The lock is held only around the queue: cancelling waits for child threads, which take it too.
// A worker that holds the document lock (a background layout) lets it go only once it sees the
// cancel, so the queue is read only when no child runs and emptied after the cancel: taken first,
// the lock would make every keystroke wait for the whole of that worker's work.
void CQZ_VEditor::Abort()
{
    const bool children = mThread.HasChildThreads();
    if (!children && mThread.GetEventCount() == 0 && GetQueuedFetchCount() == 0)
        return;
    ResetStatus();
    if (children)
        TraceIfVerbose(L"Abort...\n");
    CQZ_DocumentContext context(&mThread, moUIDelegate);
    mThread.Abort(&context);
    EmptyFetchQueue();
    if (children) {
        TraceIfVerbose(L"Aborted.\n");
        mStatus.mFlags |= CQZ_VEventStatus::kShown;
    }
}

// The queue is emptied after the cancel, as in Abort.
void CQZ_VEditor::Stop()
{
    const bool children = mThread.HasChildThreads();
    if (children || mThread.GetEventCount() != 0) {
        ResetStatus();
        if (children)
            TraceIfVerbose(L"Stop...\n");
        CQZ_DocumentContext context(&mThread, moUIDelegate);
        mThread.Stop(&context);
        if (children) {
            TraceIfVerbose(L"Stopped.\n");
            mStatus.mFlags |= CQZ_VEventStatus::kShown;
        }
    }
    EmptyFetchQueue();
}

void CQZ_VEditor::EmptyFetchQueue()
{
    CQZ_VThreadLockHold hold(mDocumentLock);
    mFetchQueue.RemoveAll();
    mQueuedFetches.RemoveAll();
    mFetchCount.store(0);
}

// Parses on worker threads queue fetches while the editor's thread works the queue off.
void CQZ_VEditor::QueueResourceFetch(const CQZ_Bookmark& request)
{
    {
        CQZ_VThreadLockGuard failed(QZ_GetFailedURLRegistryLock());
        failed.Lock(L"<unknown file>");
        if (QZ_FindFailedURL(request.GetURL()))
            return;
    }
    const CQZ_String key = FetchKey(request);
    CQZ_VThreadLockHold hold(mDocumentLock);
    if (mQueuedFetches.Contains(key)) {
        QZ_DebugPrint(L"Resources %s already queued to be fetched...\n", request.GetURL().GetText().GetText());
        return;
    }
    mQueuedFetches.SetAt(key, true);
    mQueuedFetches.GrowIfCrowded();
    mFetchQueue.Add(request.Clone());
    mFetchCount.store(mFetchQueue.GetSize());
}

bool CQZ_VEditor::FetchNextResource()
{
    CQZ_Bookmark* request = nullptr;
    {
        CQZ_VThreadLockHold hold(mDocumentLock);
        const int32_t count = mFetchQueue.GetSize();
        if (count == 0)
            return false;
        CQZ_String text;
        if (count == 1)
            text = L"1 item remains to be fetched...";
        else
            text.Format(L"%d items remain to be fetched...", count);
        ShowStatusText(text);
        request = mFetchQueue.GetAt(0);
        mFetchQueue.RemoveAt(0);
        mQueuedFetches.RemoveKey(FetchKey(*request));
        mFetchCount.store(mFetchQueue.GetSize());
    }
    const bool image = request->GetKindText().EqualNoCase(kImageFetchKind);
    if (image) {
        auto* event = new CQZ_VEvent_S_FetchImageDocument(request->GetURL());
        event->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
        mThread.QueueEditorEvent(event, false);
    }
    delete request;
    return image;
}

int32_t CQZ_VEditor::GetQueuedFetchCount()
{
    CQZ_VThreadLockHold hold(mDocumentLock);
    return mFetchQueue.GetSize();
}

void CQZ_VEditor::RequestImageFetch(const CQZ_URL& url)
{
    CQZ_Bookmark request(url);
    request.SetKindText(kImageFetchKind);
    QueueResourceFetch(request);
}

void CQZ_VEditor::RefreshCommandStates(int32_t source)
{
    CQZ_VCommandRecord record(source);
    UpdateCommandState(record);
}
