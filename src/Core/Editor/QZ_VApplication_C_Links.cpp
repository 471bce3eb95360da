// CQZ_VApplication: the links the user has visited.
#include "QZ_VApplication.h"

#include "QZ_Bookmark.h"

void CQZ_VApplication::AddVisitedLink(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(mVisitedURLsLock);
    guard.Lock();
    mVisitedURLs.AddIfAbsent(CQZ_Bookmark(url));
}

bool CQZ_VApplication::IsVisitedLink(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(mVisitedURLsLock);
    guard.Lock();
    return mVisitedURLs.Contains(url);
}
