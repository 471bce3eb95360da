// The URL opener's steps served by the editors' layer: FTP and HTTP sessions on child threads, and
// foreign documents through the converter library.
#include "QZ_URLOpener.h"

#include "QZ_ConverterCallback_S_Open.h"
#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent_S_FTPSession.h"
#include "QZ_VEvent_S_HTTPSession.h"
#include "QZ_VThread.h"

namespace {

constexpr int32_t kFirstErrorStatus = 400;

} // namespace

// Runs the session, which writes into the stream, on a child thread of the context's and waits.
// False when the thread was asked to stop meanwhile: the opener then lets go of the stream, and of
// the session, which may still be running with its own reference to the stream; whichever of the
// session's two holders lets go last deletes it.
bool CQZ_URLOpener::RunSession(CQZ_DocumentContext& context, CQZ_VEvent* session, CQZ_Stream* stream)
{
    session->SetStream(stream, true);
    session->SetFlag(CQZ_VEvent::kDeleteAfterUse, false);
    session->SetFlag(CQZ_VEvent::kDetached, false);
    session->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    session->WillQueue();
    if (CQZ_VThread* thread = context.GetThread())
        thread->RunEventInChildThread(session);
    else
        session->ProcessEvent(context);
    if (!context.IsCancelled())
        return true;
    if (session->Abandon())
        delete session;
    CQZ_Stream::DropReference(stream);
    return false;
}

CQZ_Stream* CQZ_URLOpener::FetchFTP(CQZ_DocumentContext& context, const CQZ_URL& working)
{
    Report(context, EReport::kStatus, L"Initiating ftp fetch of %s...\n", working.GetText().GetText());
    CQZ_Stream* stream = NewHeldStream();
    stream->OpenMemory();
    stream->SetEightBitInput(true);
    stream->SetEightBitOutput(true);
    auto* session = new CQZ_VEvent_S_FTPSession;
    session->SetURL(working);
    if (!RunSession(context, session, stream))
        return nullptr;
    bool fetched = session->GetResult();
    delete session;
    if (!fetched) {
        Fail(context, working, L"Could not ftp fetch '%s'.\n", working.GetText());
        CQZ_Stream::DropReference(stream);
        return nullptr;
    }
    stream->Rewind();
    mOpenedURL = working;
    Report(context, EReport::kTrace, L"Fetched document '%s'.\n", working.GetText().GetText());
    return stream;
}

CQZ_Stream* CQZ_URLOpener::FetchHTTP(CQZ_DocumentContext& context, CQZ_URL& working)
{
    Report(context, EReport::kStatus, L"Initiating fetch of %s...\n", working.GetText().GetText());
    CQZ_Stream* stream = NewHeldStream();
    stream->OpenMemory();
    auto* session = new CQZ_VEvent_S_HTTPSession;
    session->SetURL(working);
    if (!RunSession(context, session, stream))
        return nullptr;
    if (!session->GetResult() && !UseErrorBody(context, *session, working, session->GetURL(), *stream)) {
        delete session;
        CQZ_Stream::DropReference(stream);
        return nullptr;
    }
    mContentType = session->GetContentType();
    working = session->GetURL();
    delete session;
    stream->Rewind();
    mOpenedURL = working;
    Report(context, EReport::kTrace, L"Fetched document '%s'.\n", working.GetText().GetText());
    return stream;
}

// A failed fetch is recorded under the URL requested; its messages name the URL that failed, which
// after a redirect is another. A document still shows the page the server sent with its error, while
// a picture, a style sheet or a class never takes an error page for its content. A fetch that failed
// without a whole answer has left nothing to show.
bool CQZ_URLOpener::UseErrorBody(CQZ_DocumentContext& context, const CQZ_VEvent& session, const CQZ_URL& requested,
                                 const CQZ_URL& failed, CQZ_Stream& body)
{
    const int32_t code = session.GetResultCode();
    if (code == kQZ_TransferHostNotFound) {
        Fail(context, requested, L"Could not find host '%s'.\n", failed.GetHost());
        return false;
    }
    mMessage.Format(L"Failed to fetch url '%s (errcode %d)'.\n", failed.GetText().GetText(), code);
    RecordFailure(requested, session.GetResultText());
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate()) {
        CQZ_VThreadLockHold guard(delegate->GetLock());
        delegate->ShowStatus(mMessage);
        if (!session.GetResultText().IsEmpty()) {
            delegate->ShowStatus(L"Message from HTTP server: ");
            delegate->ShowError(session.GetResultText());
            delegate->ShowStatus(L"\n");
        }
    }
    if (body.GetByteLength() == 0 || context.IsCancelled())
        return false;
    return mConverting || code < kFirstErrorStatus;
}

// On success the opened URL names the converted HTML file. A stop asked for meanwhile fails the open
// even when the library finished.
bool CQZ_URLOpener::ConvertForeignFile(CQZ_DocumentContext& context, const CQZ_URL& working)
{
    CQZ_URL converted;
    const bool done = QZ_ConvertForeignDocument(working, converted, context, *this);
    {
        CQZ_VThreadLockHold hold(mProgressLock);
        mProgress = 0;
    }
    if (!done || context.IsCancelled())
        return false;
    mOpenedURL = converted;
    return true;
}
