// The document cache and the loading state of resource URLs.
#include "QZ_DocumentCache.h"

#include "QZ_FailedURL.h"
#include "QZ_URLCache.h"

CQZ_DocumentCache* QZ_GetDocumentCache()
{
    static CQZ_DocumentCache cache;
    return &cache;
}

// The named lock of a URL keeps one URL from being loaded and forgotten at once, but two URLs may
// be: the shared map is changed under the cache's own lock.
CQZ_Resource* QZ_FindDocument(const CQZ_URL& url)
{
    CQZ_VThreadLockHold hold(QZ_GetDocumentCache()->GetLock());
    return QZ_GetDocumentCache()->Find(url);
}

void QZ_AddDocument(CQZ_Resource* document, const CQZ_URL& url)
{
    CQZ_VThreadLockHold hold(QZ_GetDocumentCache()->GetLock());
    QZ_GetDocumentCache()->Add(document, url);
}

void QZ_ForgetDocument(const CQZ_URL& url)
{
    CQZ_DocumentCache* cache = QZ_GetDocumentCache();
    CQZ_VThreadLockHold hold(cache->GetLock());
    if (CQZ_Resource* document = cache->Find(url)) {
        cache->Detach(document, url);
        delete document;
    }
}

int32_t QZ_GetURLStatus(const CQZ_URL& url)
{
    if (QZ_FindDocument(url))
        return kURLStatusLoaded;
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        if (QZ_FindFailedURL(url))
            return kURLStatusFailed;
    }
    CQZ_VThreadLockGuard guard(QZ_GetURLCache()->GetLock());
    guard.Lock();
    return QZ_GetURLCache()->Find(url) ? kURLStatusFailed : kURLStatusFetching;
}
