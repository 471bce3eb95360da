// The document context: its base URL, document and editor services come from the owner of the thread that does the work.
#include "QZ_DocumentContext.h"

#include "QZ_VThread.h"

CQZ_DocumentContext::CQZ_DocumentContext() : moThread(nullptr), moUIDelegate(nullptr), moDocument(nullptr) {}

CQZ_DocumentContext::CQZ_DocumentContext(CQZ_VThread* thread, CQZ_UIDelegate* delegate)
    : moThread(thread), moUIDelegate(delegate), moDocument(nullptr)
{
    CQZ_VThreadOwner* owner = GetOwner();
    mBaseURL = owner ? owner->GetBaseURL() : CQZ_VThreadOwner::GetFallbackBaseURL();
    moDocument = GetDocument();
}

CQZ_VThreadOwner* CQZ_DocumentContext::GetOwner() const
{
    return moThread ? moThread->GetOwner() : nullptr;
}

CQZ_UndoChain* CQZ_DocumentContext::GetUndoChain() const
{
    CQZ_VThreadOwner* owner = GetOwner();
    return owner ? owner->GetUndoChain() : nullptr;
}

CQZ_SpellChecker* CQZ_DocumentContext::GetSpellChecker() const
{
    const CQZ_VThreadOwner* owner = GetOwner();
    return owner ? owner->GetSpellChecker() : nullptr;
}

CQZ_HTMLDocument* CQZ_DocumentContext::GetDocument() const
{
    if (moDocument)
        return moDocument;
    const CQZ_VThreadOwner* owner = GetOwner();
    return owner ? owner->GetDocument() : nullptr;
}

CQZ_Resource* CQZ_DocumentContext::RequestImageFetch(const CQZ_URL& url) const
{
    if (CQZ_VThreadOwner* owner = GetOwner())
        owner->RequestImageFetch(url);
    return nullptr;
}

// The target is the URL's extra text.
void CQZ_DocumentContext::ResolveURL(const CQZ_URL& url, CQZ_URL& result) const
{
    if (!url.IsAbsolute()) {
        // The context's own copy of the base, used by one thread: its text composed once, every link resolved against
        // it takes the text instead of composing the base's names again.
        mBaseURL.GetText();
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
