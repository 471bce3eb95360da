// The failed-URL registry.
#include "QZ_FailedURL.h"

// Wraps a single registry of failed URLs in free functions, so that every caller shares the same
// records and the same lock.
CQZ_FailedURL::CQZ_FailedURL(const CQZ_URL& url, const wchar_t* message) : mURL(url), mMessage(message) {}

CQZ_FailedURLRegistry* QZ_GetFailedURLRegistry()
{
    // The language constructs a local static once even when threads arrive together.
    static CQZ_FailedURLRegistry registry;
    return &registry;
}

CQZ_VThreadLock& QZ_GetFailedURLRegistryLock()
{
    return QZ_GetFailedURLRegistry()->GetLock();
}

CQZ_FailedURL* QZ_FindFailedURL(const CQZ_URL& url)
{
    return QZ_GetFailedURLRegistry()->Find(url);
}

void QZ_AddFailedURL(CQZ_FailedURL* record, const CQZ_URL& url)
{
    QZ_GetFailedURLRegistry()->Add(record, url);
}

void QZ_ForgetFailedURL(const CQZ_URL& url)
{
    QZ_GetFailedURLRegistry()->Remove(url);
}
