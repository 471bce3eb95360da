// The "ftp-session" event: look-up, login, retrieval into the opener's stream, and quit.
#include "QZ_VEvent_S_FTPSession.h"

#include "QZ_DocumentContext.h"
#include "QZ_FTPSession.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"

// A URL without a user logs in anonymously; one without a password too takes the anonymous one.
// One deadline holds for the whole fetch, login included.
void CQZ_VEvent_S_FTPSession::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    CQZ_FTPSession session;
    CQZ_TransferDeadline deadline(session.GetSocket());
    session.SetHostURL(&moURL);
    if (delegate)
        delegate->ShowFormattedStatus(L"Finding ftp host '%s'...\n", moURL.GetHost().GetText());
    bool fetched = false;
    int32_t code = kQZ_TransferHostNotFound;
    if (session.LookUpHost(context) && !context.IsCancelled()) {
        code = kQZ_TransferFailed;
        if (delegate)
            delegate->ShowStatus(L"Connecting to ftp host...\n");
        CQZ_Login login = moURL.GetLogin();
        CQZ_FTPSession::FillAnonymousLogin(login);
        CQZ_Stream* stream = GetStream();
        if (session.Login(login.mUserName.GetText(), login.mPassword.GetText(), context) && !context.IsCancelled() &&
            stream) {
            if (delegate)
                delegate->ShowFormattedStatus(L"Fetching '%s'...\n", moURL.GetText().GetText());
            fetched = session.Retrieve(moURL, *stream, context);
        }
    }
    if (delegate)
        delegate->ShowStatus(L"Disconnecting from ftp host...\n");
    session.Quit(context);
    SetResult(fetched, fetched ? 0 : code);
}

void CQZ_VEvent_S_FTPSession::GetStatus(CQZ_VEventStatus& status)
{
    if (GetStream())
        status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
}
