// CQZ_VEvent_S_HTTPSession: the "http-session" event: one HTTP fetch into a stream, following redirects.
#pragma once

#include <cstdint>

#include "QZ_EventKind.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

class CQZ_HTTPConnection;

// Runs on a child thread while the URL opener waits; at most two run at a time in the process.
// Only redirects from http to http are followed, at most kMaxRedirects of them, each recorded
// in the redirect cache; the body of a followed redirect is dropped from the stream. A failed
// fetch leaves nothing in the stream: an answer that is not whole, a redirect that is not followed,
// a failed connection or the fetch's deadline ("MaxTransferTime") each fail it with a message. A
// canceller does not wait: the transfer ends at its next poll on its own.
class CQZ_VEvent_S_HTTPSession : public TQZ_EventKind<CQZ_VEvent_S_HTTPSession, kQZ_EventHTTPSession>
{
public:
    static constexpr int32_t kMaxRedirects = 10;
    static constexpr int32_t kMaxTransfers = 2;

    CQZ_VEvent_S_HTTPSession();
    CQZ_VEvent_S_HTTPSession(const CQZ_VEvent_S_HTTPSession& other);
    ~CQZ_VEvent_S_HTTPSession() override;

    void ProcessEvent(CQZ_DocumentContext& context) override;
    void GetStatus(CQZ_VEventStatus& status) override;

    // The URL to fetch; after the event, the one the last answer came from, or whose fetch failed.
    const CQZ_URL& GetURL() const { return moURL; }
    void SetURL(const CQZ_URL& url) { moURL = url; }
    const CQZ_URL& GetRedirectURL() const { return moRedirectURL; }
    const CQZ_String& GetContentType() const { return mContentType; }

private:
    enum class EStep { kDone, kFollow };

    EStep Attempt(CQZ_DocumentContext& context, const CQZ_URL& requested, int32_t& redirects, uint64_t deadline);
    EStep FollowRedirect(CQZ_DocumentContext& context, const CQZ_URL& requested, int32_t& redirects,
                         int32_t bodyStart);
    void Finish(int32_t status);
    void Fail(int32_t code);
    void FailDroppingBody(int32_t code, int32_t bodyStart);
    void ReplaceConnection(CQZ_HTTPConnection* connection);

    CQZ_URL moURL;
    CQZ_URL moRedirectURL;
    CQZ_String mContentType;
    CQZ_HTTPConnection* moConnection; // owned, one per attempt
    CQZ_VThreadLock mConnectionLock;  // the connection is read by progress displays on other threads
};
