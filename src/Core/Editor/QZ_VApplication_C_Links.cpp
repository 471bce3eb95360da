// CQZ_VApplication: the links the user has visited.
#include "QZ_VApplication.h"

#include "QZ_Bookmark.h"
#include "QZ_StringList.h"

void CQZ_VApplication::AddVisitedLink(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(mVisitedURLsLock);
    guard.Lock();
    mVisitedURLs.AddIfAbsent(CQZ_Bookmark(url));
}

void CQZ_VApplication::GetVisitedURLTexts(CQZ_StringList& texts)
{
    CQZ_VThreadLockGuard guard(mVisitedURLsLock);
    guard.Lock();
    for (int32_t i = 0; i < mVisitedURLs.GetCount(); ++i)
        texts.Add(mVisitedURLs.GetAt(i)->GetURL().GetText());
}

bool CQZ_VApplication::IsVisitedLink(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(mVisitedURLsLock);
    guard.Lock();
    return mVisitedURLs.Contains(url);
}
