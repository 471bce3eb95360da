// The "ftp-session" event.
#include "QZ_VEvent_S_FTPSession.h"

const wchar_t* CQZ_VEvent_S_FTPSession::GetName() const
{
    return L"ftp-session";
}

int32_t CQZ_VEvent_S_FTPSession::GetTypeCode() const
{
    return kQZ_EventFTPSession;
}

void CQZ_VEvent_S_FTPSession::ProcessEvent(CQZ_DocumentContext&)
{
    SetResult(false, kQZ_TransferFailed);
}

void CQZ_VEvent_S_FTPSession::GetStatus(CQZ_VEventStatus& status)
{
    if (GetStream())
        status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
}
