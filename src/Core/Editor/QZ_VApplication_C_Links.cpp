// CQZ_VApplication: the editors that show URLs and the links the user has visited.
#include "QZ_VApplication.h"

#include "QZ_Bookmark.h"

CQZ_VEditor* CQZ_VApplication::FindEditorByURL(const CQZ_URL&)
{
    return nullptr;
}

void CQZ_VApplication::AddVisitedLink(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(mVisitedLinksLock);
    guard.Lock();
    mVisitedLinks.AddIfAbsent(CQZ_Bookmark(url));
}

bool CQZ_VApplication::IsVisitedLink(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(mVisitedLinksLock);
    guard.Lock();
    return mVisitedLinks.Contains(url);
}
