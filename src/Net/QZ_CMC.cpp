// QZ_CMC: the once-per-process initialisation, the logon with its extension-set query, and the address check.
#include "QZ_CMC.h"

SQZ_CMCState& QZ_GetCMCState()
{
    static SQZ_CMCState state;
    return state;
}

void QZ_EnsureCMC()
{
    SQZ_CMCState& state = QZ_GetCMCState();
    if (state.mInitialised)
        return;
    QZ_InitCMC();
    state.mInitialised = true;
}

bool QZ_InitCMC()
{
    if (!QZ_LoadCMC())
        return false;
    SQZ_CMCState& state = QZ_GetCMCState();
    // The answer is not used; the buffer is roomier than the flag it receives.
    CMC_uint32 answer[4] = {};
    if (state.mQueryConfiguration(0, CMC_CONFIG_UI_AVAIL, answer, nullptr) != CMC_SUCCESS) {
        state.mSession = 0;
        return true;
    }
    CMC_X_COM_support support[2] = {{CMC_XS_COM, 0}, {CMC_XS_MS, 0}};
    CMC_extension extension = {CMC_X_COM_SUPPORT_EXT, 2, support, CMC_EXT_LAST_ELEMENT};
    CMC_session_id session = 0;
    if (state.mLogon(nullptr, nullptr, nullptr, nullptr, 0, CMC_VERSION, CMC_LOGON_UI_ALLOWED | CMC_ERROR_UI_ALLOWED,
                     &session, &extension) != CMC_SUCCESS)
        session = 0;
    state.mSession = session;
    return true;
}
