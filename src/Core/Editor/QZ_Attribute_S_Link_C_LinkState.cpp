// CQZ_Attribute_S_Link: the link's state from loads in progress, failed loads and visits.
#include "QZ_Attribute_S_Link.h"

#include "QZ_FailedURL.h"
#include "QZ_URL.h"
#include "QZ_VApplication.h"
#include "QZ_VThreadLock.h"

// The named lock of the URL is held elsewhere while a load of it is in progress.
void CQZ_Attribute_S_Link::UpdateLinkState(const CQZ_DocumentContext* context)
{
    CQZ_URL url;
    if (!ResolveURL(context, url)) {
        SetLinkState(kStateLink);
        return;
    }
    // Only a URL whose lock is registered can be loading: a look-up registers nothing, where the
    // lock itself adds and removes a registry entry for each of a page's thousands of links.
    if (CQZ_VThreadNamedLock::IsRegistered(url.GetText().GetText())) {
        CQZ_VThreadNamedLock lock(url.GetText().GetText());
        if (lock.IsLocked()) {
            SetLinkState(kStateActive);
            return;
        }
    }
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        if (QZ_FindFailedURL(url)) {
            SetLinkState(kStateFailed);
            return;
        }
    }
    // Without an application there are neither visits nor editors.
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    const bool visited = application && (application->IsVisitedLink(url) || application->FindEditorByURL(url));
    SetLinkState(visited ? kStateVisited : kStateLink);
}
