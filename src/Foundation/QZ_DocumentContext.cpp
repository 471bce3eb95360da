// The document context: its base URL comes from the owner of the thread that does the work.
#include "QZ_DocumentContext.h"

#include "QZ_VThread.h"

CQZ_DocumentContext::CQZ_DocumentContext() : moThread(nullptr), moUIDelegate(nullptr), moDocument(nullptr) {}

CQZ_DocumentContext::CQZ_DocumentContext(CQZ_VThread* thread, CQZ_UIDelegate* delegate)
    : moThread(thread), moUIDelegate(delegate), moDocument(nullptr)
{
    CQZ_VThreadOwner* owner = thread ? thread->GetOwner() : nullptr;
    mBaseURL = owner ? owner->GetBaseURL() : CQZ_VThreadOwner::GetFallbackBaseURL();
    moDocument = GetDocument();
}

// The target is the URL's extra text.
void CQZ_DocumentContext::ResolveURL(const CQZ_URL& url, CQZ_URL& result) const
{
    if (!url.IsAbsolute()) {
        result.Resolve(mBaseURL, url);
        return;
    }
    result = url;
    if (result.GetExtraText().IsEmpty())
        result.SetExtraText(mBaseURL.GetExtraText());
}

bool CQZ_DocumentContext::IsCancelled() const
{
    if (!moThread || !moThread->IsCancelled())
        return false;
    moThread->NoteCancelSeen();
    return true;
}
