// The "http-session" event: the transfer slot, the attempts, and the redirects it follows or refuses.
#include "QZ_VEvent_S_HTTPSession.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTTPConnection.h"
#include "QZ_Redirect.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"

namespace {

constexpr int32_t kMovedPermanently = 301;
constexpr int32_t kFound = 302;
constexpr int32_t kFirstFailingStatus = 305;
constexpr uint32_t kSlotPollMilliseconds = 10;

// At most kMaxTransfers transfers at a time in the process; made on first use, never destroyed.
CQZ_VThreadSemaphore& QZ_GetHTTPSemaphore()
{
    static CQZ_VThreadSemaphore* semaphore = [] {
        auto* made = new CQZ_VThreadSemaphore;
        made->Create(1000000, CQZ_VEvent_S_HTTPSession::kMaxTransfers);
        return made;
    }();
    return *semaphore;
}

// One count of the semaphore for one attempt, waited for in polls that watch for a cancel.
class CQZ_TransferSlot
{
public:
    explicit CQZ_TransferSlot(CQZ_DocumentContext& context) : mHeld(false)
    {
        while (!context.IsCancelled() && !(mHeld = QZ_GetHTTPSemaphore().WaitFor(kSlotPollMilliseconds))) {
        }
    }
    ~CQZ_TransferSlot()
    {
        if (mHeld)
            QZ_GetHTTPSemaphore().Release(1);
    }
    CQZ_TransferSlot(const CQZ_TransferSlot&) = delete;
    CQZ_TransferSlot& operator=(const CQZ_TransferSlot&) = delete;

    bool IsHeld() const { return mHeld; }

private:
    bool mHeld;
};

int32_t FailureCode(const CQZ_HTTPConnection& connection)
{
    if (connection.HasError())
        return connection.GetErrorCode();
    if (connection.GetSocket().HasError())
        return connection.GetSocket().GetLastError();
    return kQZ_TransferFailed;
}

// A Location relative to the request is resolved against the request's folder.
CQZ_URL ResolveLocation(const CQZ_URL& request, const CQZ_String& location)
{
    CQZ_URL folder(request);
    if (!folder.IsFolder())
        folder.RemoveLastSegment();
    CQZ_URL resolved;
    resolved.Resolve(folder, CQZ_URL(location, false));
    return resolved;
}

// What the server did wrong, for an answer that was not whole; null for a failure of the connection,
// whose code says what it was.
const wchar_t* FailurePattern(CQZ_HTTPResponse::EFailure failure)
{
    switch (failure) {
    case CQZ_HTTPResponse::EFailure::kNoAnswer:
        return L"HTTP server closed '%s' without an answer.\n";
    case CQZ_HTTPResponse::EFailure::kBadStatusLine:
        return L"HTTP server sent a bad status line for '%s'.\n";
    case CQZ_HTTPResponse::EFailure::kHeadersCut:
        return L"HTTP server closed '%s' before the end of its headers.\n";
    case CQZ_HTTPResponse::EFailure::kHeadersTooLong:
        return L"HTTP server sent headers without end for '%s'.\n";
    case CQZ_HTTPResponse::EFailure::kBodyCut:
        return L"HTTP server sent less of '%s' than it announced.\n";
    case CQZ_HTTPResponse::EFailure::kNone:
        break;
    }
    return nullptr;
}

// The redirect of the URL replaces any it had.
void RecordRedirect(const CQZ_URL& from, const CQZ_URL& to, bool temporary)
{
    QZ_ForgetRedirect(from);
    CQZ_VThreadLockHold guard(QZ_GetRedirectCacheLock());
    QZ_AddRedirect(new CQZ_Redirect(from, to, temporary), from);
}

} // namespace

CQZ_VEvent_S_HTTPSession::CQZ_VEvent_S_HTTPSession() : moConnection(nullptr) {}

CQZ_VEvent_S_HTTPSession::CQZ_VEvent_S_HTTPSession(const CQZ_VEvent_S_HTTPSession& other)
    : TQZ_EventKind(other),
      moURL(other.moURL),
      moRedirectURL(other.moRedirectURL),
      mContentType(other.mContentType),
      moConnection(nullptr)
{
}

CQZ_VEvent_S_HTTPSession::~CQZ_VEvent_S_HTTPSession()
{
    ReplaceConnection(nullptr);
}

void CQZ_VEvent_S_HTTPSession::GetStatus(CQZ_VEventStatus& status)
{
    CQZ_VThreadLockHold guard(mConnectionLock);
    if (!moConnection)
        return;
    status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
    status.mTotal = static_cast<float>(moConnection->GetContentLength());
    if (int32_t received = moConnection->GetBodyLength())
        status.mPosition = static_cast<float>(received);
}

void CQZ_VEvent_S_HTTPSession::ReplaceConnection(CQZ_HTTPConnection* connection)
{
    CQZ_HTTPConnection* previous = nullptr;
    {
        CQZ_VThreadLockHold guard(mConnectionLock);
        previous = moConnection;
        moConnection = connection;
    }
    delete previous;
}

// One deadline holds for the whole fetch, redirects included.
void CQZ_VEvent_S_HTTPSession::ProcessEvent(CQZ_DocumentContext& context)
{
    const CQZ_URL requested(moURL);
    const uint64_t deadline = CQZ_Socket::TransferDeadlineFromNow();
    int32_t redirects = 0;
    while (Attempt(context, requested, redirects, deadline) == EStep::kFollow) {
    }
    ReplaceConnection(nullptr);
}

void CQZ_VEvent_S_HTTPSession::Finish(int32_t status)
{
    mContentType = moConnection->GetContentType();
    SetResult(status < kFirstFailingStatus, status);
    SetResultText(moConnection->GetStatusText());
}

void CQZ_VEvent_S_HTTPSession::Fail(int32_t code)
{
    SetResult(false, code);
}

// Whatever came of an answer that is not taken stays out of the stream.
void CQZ_VEvent_S_HTTPSession::FailDroppingBody(int32_t code, int32_t bodyStart)
{
    if (CQZ_Stream* stream = GetStream())
        stream->Truncate(bodyStart);
    Fail(code);
}

CQZ_VEvent_S_HTTPSession::EStep CQZ_VEvent_S_HTTPSession::Attempt(CQZ_DocumentContext& context,
                                                                  const CQZ_URL& requested, int32_t& redirects,
                                                                  uint64_t deadline)
{
    auto* connection = new CQZ_HTTPConnection;
    connection->SetURL(&moURL);
    connection->SetOutputStream(GetStream());
    connection->SetDeadline(deadline);
    ReplaceConnection(connection);
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate)
        delegate->ShowFormattedStatus(L"Preparing fetch of '%s'...\n", moURL.GetText().GetText());
    CQZ_TransferSlot slot(context);
    if (!slot.IsHeld()) {
        Fail(kQZ_TransferFailed);
        return EStep::kDone;
    }
    if (delegate)
        delegate->ShowFormattedStatus(L"Finding '%s'...\n", moURL.GetHost().GetText());
    if (!connection->LookUpHost(context)) {
        Fail(kQZ_TransferHostNotFound);
        return EStep::kDone;
    }
    if (context.IsCancelled()) {
        Fail(kQZ_TransferFailed);
        return EStep::kDone;
    }
    if (delegate)
        delegate->ShowFormattedStatus(L"Fetching '%s'...\n", moURL.GetText().GetText());
    CQZ_Stream* stream = GetStream();
    const int32_t bodyStart = stream ? stream->GetByteLength() : 0;
    if (!connection->SendRequest(context, moURL.GetRequestMethod())) {
        const wchar_t* pattern = FailurePattern(connection->GetResponse().GetFailure());
        if (delegate && pattern && !context.IsCancelled())
            delegate->ShowFormattedError(pattern, moURL.GetText().GetText());
        FailDroppingBody(FailureCode(*connection), bodyStart);
        return EStep::kDone;
    }
    const int32_t status = connection->GetStatusCode();
    if (status != kMovedPermanently && status != kFound) {
        Finish(status);
        return EStep::kDone;
    }
    return FollowRedirect(context, requested, redirects, bodyStart);
}

// The body of a redirect that is followed or refused is not the document: it is dropped.
CQZ_VEvent_S_HTTPSession::EStep CQZ_VEvent_S_HTTPSession::FollowRedirect(CQZ_DocumentContext& context,
                                                                         const CQZ_URL& requested,
                                                                         int32_t& redirects, int32_t bodyStart)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    const CQZ_String& location = moConnection->GetLocation();
    const int32_t status = moConnection->GetStatusCode();
    const wchar_t* from = moURL.GetText();
    if (moConnection->GetResponse().IsLocationTooLong()) {
        if (delegate)
            delegate->ShowFormattedError(L"Refused redirect of '%s': its location is too long.\n", from);
        FailDroppingBody(status, bodyStart);
        return EStep::kDone;
    }
    moRedirectURL = location.IsEmpty() ? CQZ_URL() : ResolveLocation(moURL, location);
    if (location.IsEmpty() || moRedirectURL.EqualsText(moURL)) {
        if (delegate)
            delegate->ShowFormattedError(location.IsEmpty() ? L"HTTP server redirected '%s' to nuthin!.\n"
                                                            : L"HTTP server redirected '%s' to itself!.\n",
                                         from);
        FailDroppingBody(status, bodyStart);
        return EStep::kDone;
    }
    if (!moRedirectURL.IsHTTP() || ++redirects > kMaxRedirects) {
        if (delegate && !moRedirectURL.IsHTTP())
            delegate->ShowFormattedError(L"Refused redirect of '%s' to '%s'.\n", from,
                                         moRedirectURL.GetText().GetText());
        else if (delegate)
            delegate->ShowFormattedError(L"Too many redirects for '%s'.\n", requested.GetText().GetText());
        FailDroppingBody(status, bodyStart);
        return EStep::kDone;
    }
    if (CQZ_Stream* stream = GetStream())
        stream->Truncate(bodyStart);
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->ShowFormattedTrace(L"URL '%s' redirected to '%s'.\n", from, moRedirectURL.GetText().GetText());
    RecordRedirect(moURL, moRedirectURL, status == kFound);
    moURL = moRedirectURL;
    return EStep::kFollow;
}
