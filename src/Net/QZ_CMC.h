// QZ_CMC: mail through Common Messaging Calls: the library loaded once per process, one logon, a compose window.
//
// Everything runs on the UI thread and the process-wide state has no lock. The first QZ_EnsureCMC decides for
// the whole process: no second attempt, no logoff, no unloading. A bare library name ("MAPI32.dll") loads from
// the system folder only; CMCDLLNAME32 in win.ini may name a full path. The library takes 8-bit text, so an
// address holding a unit above 255, a CR, a LF or a NUL never reaches cmc_send.
#pragma once

#include "QZ_CMCRecords.h"
#include "QZ_String.h"

// The first call loads the library and logs on (QZ_InitCMC); later calls do nothing.
void QZ_EnsureCMC();
// True when the library was loaded, even when the logon failed and left no session.
bool QZ_InitCMC();
// False, after a message box where the user can mend it, when the library or an entry point is missing.
bool QZ_LoadCMC();
// The registry marks CMC as installed.
bool QZ_IsCMCInstalled();
// Opens the mail client's compose window addressed to the address; true when it was sent or cancelled.
bool QZ_SendMail(const CQZ_String& address);

// The state the two files of the mail share: the library, its entry points and the session.
struct SQZ_CMCState
{
    void* moLibrary = nullptr;
    CMC_query_configuration_proc mQueryConfiguration = nullptr;
    CMC_logon_proc mLogon = nullptr;
    CMC_logoff_proc mLogoff = nullptr;
    CMC_free_proc mFree = nullptr;
    CMC_look_up_proc mLookUp = nullptr;
    CMC_list_proc mList = nullptr;
    CMC_send_proc mSend = nullptr;
    CMC_read_proc mRead = nullptr;
    CMC_act_on_proc mActOn = nullptr;
    CMC_session_id mSession = 0;
    bool mInitialised = false;
};

SQZ_CMCState& QZ_GetCMCState();
// Frees the library and forgets the state, so that a test starts as a new process would.
void QZ_ResetCMCForTests();
