// CQZ_Redirect and CQZ_RedirectCache: the HTTP redirects the URL opener has seen.
#pragma once

#include "QZ_URLRegistry.h"

class CQZ_Redirect : public CQZ_CloneableExportable
{
public:
    CQZ_Redirect(const CQZ_URL& from, const CQZ_URL& to, bool temporary);

    CQZ_Redirect* Clone() const override { return new CQZ_Redirect(*this); }
    const CQZ_URL& GetFrom() const { return mFrom; }
    const CQZ_URL& GetTo() const { return mTo; }
    bool IsTemporary() const { return mTemporary; }

private:
    CQZ_URL mFrom;
    CQZ_URL mTo;
    bool mTemporary; // the server answered 302
};

class CQZ_RedirectCache : public TQZ_URLRegistry<CQZ_Redirect>
{
};

// The cache is made on first use from any thread.
CQZ_RedirectCache* QZ_GetRedirectCache();
CQZ_VThreadLock& QZ_GetRedirectCacheLock();
// The caller holds the cache's lock around these two.
CQZ_Redirect* QZ_FindRedirect(const CQZ_URL& url);
void QZ_AddRedirect(CQZ_Redirect* record, const CQZ_URL& url);
// Takes the lock and deletes the record; nothing when the URL has none.
void QZ_ForgetRedirect(const CQZ_URL& url);
