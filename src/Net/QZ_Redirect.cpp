// The redirect cache.
#include "QZ_Redirect.h"

// Keeps a single redirect cache in a function-local static and forwards lookups, additions and
// removals to it by URL; removal deletes the record, so a caller holds the lock while using one it
// found.
CQZ_Redirect::CQZ_Redirect(const CQZ_URL& from, const CQZ_URL& to, bool temporary)
    : mFrom(from), mTo(to), mTemporary(temporary)
{
}

CQZ_RedirectCache* QZ_GetRedirectCache()
{
    static CQZ_RedirectCache cache;
    return &cache;
}

CQZ_VThreadLock& QZ_GetRedirectCacheLock()
{
    return QZ_GetRedirectCache()->GetLock();
}

CQZ_Redirect* QZ_FindRedirect(const CQZ_URL& url)
{
    return QZ_GetRedirectCache()->Find(url);
}

void QZ_AddRedirect(CQZ_Redirect* record, const CQZ_URL& url)
{
    QZ_GetRedirectCache()->Add(record, url);
}

void QZ_ForgetRedirect(const CQZ_URL& url)
{
    QZ_GetRedirectCache()->Remove(url);
}
