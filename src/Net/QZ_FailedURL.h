// CQZ_FailedURL and CQZ_FailedURLRegistry: the URLs whose load failed, so they are not tried again.
#pragma once

#include "QZ_String.h"
#include "QZ_URLRegistry.h"

class CQZ_FailedURL : public CQZ_CloneableExportable
{
public:
    CQZ_FailedURL(const CQZ_URL& url, const wchar_t* message);

    CQZ_FailedURL* Clone() const override { return new CQZ_FailedURL(*this); }
    const CQZ_URL& GetURL() const { return mURL; }
    const CQZ_String& GetMessage() const { return mMessage; }

private:
    CQZ_URL mURL;
    CQZ_String mMessage;
};

class CQZ_FailedURLRegistry : public TQZ_URLRegistry<CQZ_FailedURL>
{
};

// The registry is made on first use from any thread.
CQZ_FailedURLRegistry* QZ_GetFailedURLRegistry();
CQZ_VThreadLock& QZ_GetFailedURLRegistryLock();
// The caller holds the registry's lock around these two.
CQZ_FailedURL* QZ_FindFailedURL(const CQZ_URL& url);
void QZ_AddFailedURL(CQZ_FailedURL* record, const CQZ_URL& url);
// Takes the lock and deletes the record; nothing when the URL is not registered.
void QZ_ForgetFailedURL(const CQZ_URL& url);
