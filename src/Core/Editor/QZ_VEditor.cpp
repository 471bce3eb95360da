// The editor: its base URL, the look-up of frames in its document's frame set and its fetch queue.
#include "QZ_VEditor.h"

#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FrameItem.h"

namespace {

constexpr const wchar_t* kImageFetchKind = L"image";

} // namespace

CQZ_VEditor::CQZ_VEditor(CQZ_UIDelegate* delegate) : moUIDelegate(delegate)
{
    mThread.SetOwner(this);
}

CQZ_VEditor::~CQZ_VEditor()
{
    mThread.Shutdown();
    delete mUndoChain;
}

CQZ_VEditor* CQZ_VEditor::FromContext(const CQZ_DocumentContext& context)
{
    return dynamic_cast<CQZ_VEditor*>(context.GetOwner());
}

const CQZ_URL& CQZ_VEditor::GetBaseURL()
{
    return mURL.IsEmpty() ? GetFallbackBaseURL() : mURL;
}

CQZ_FrameItem* CQZ_VEditor::FindFrameForURL(const CQZ_URL& url)
{
    if (!moFrameSetRoot)
        return nullptr;
    CQZ_DocumentContext context(&mThread, moUIDelegate);
    return moFrameSetRoot->FindFrameForURL(context, url);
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
    CQZ_VThreadLockHold hold(mLock);
    for (int32_t i = 0; i < mFetchQueue.GetSize(); ++i) {
        const CQZ_Bookmark* queued = mFetchQueue.GetAt(i);
        if (queued->GetURL().EqualsText(request.GetURL()) && queued->GetKindText() == request.GetKindText()) {
            QZ_DebugPrint(L"Resources %s already queued to be fetched...\n", request.GetURL().GetText().GetText());
            return;
        }
    }
    mFetchQueue.Add(request.Clone());
}

int32_t CQZ_VEditor::GetQueuedFetchCount()
{
    CQZ_VThreadLockHold hold(mLock);
    return mFetchQueue.GetSize();
}

void CQZ_VEditor::ShowStatusText(const wchar_t* text)
{
    SetStatusText(text);
}

void CQZ_VEditor::SetStatusText(const wchar_t*) {}

void CQZ_VEditor::RequestImageFetch(const CQZ_URL& url)
{
    CQZ_Bookmark request(url);
    request.SetKindText(kImageFetchKind);
    QueueResourceFetch(request);
}
