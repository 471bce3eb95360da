// CQZ_VEvent_S_FTPSession: the "ftp-session" event: one FTP retrieval into a stream.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_URL.h"

// Runs on a child thread while the URL opener waits; the result is whether the whole file (or the
// folder's listing) came, and its code kQZ_TransferHostNotFound or kQZ_TransferFailed when not.
class CQZ_VEvent_S_FTPSession : public TQZ_EventKind<CQZ_VEvent_S_FTPSession, kQZ_EventFTPSession>
{
public:
    CQZ_VEvent_S_FTPSession() = default;
    CQZ_VEvent_S_FTPSession(const CQZ_VEvent_S_FTPSession& other) = default;

    void ProcessEvent(CQZ_DocumentContext& context) override;
    void GetStatus(CQZ_VEventStatus& status) override;

    // The FTP URL with its login.
    const CQZ_URL& GetURL() const { return moURL; }
    void SetURL(const CQZ_URL& url) { moURL = url; }

private:
    CQZ_URL moURL;
};
