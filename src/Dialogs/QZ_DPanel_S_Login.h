// CQZ_DPanel_S_Login: the Login dialog, which asks for a URL's user name and password.
//
// A least form: the dialog comes with the application dialogs; until then a run answers cancel, or asks the
// installed test answer.
#pragma once

#include <cstdint>

#include "QZ_String.h"
#include "QZ_URL.h"

struct HWND__;

class CQZ_DPanel_S_Login
{
public:
    // Non-zero when the user confirmed; the fields then hold what was entered.
    int32_t DoModal(HWND__* owner);

    CQZ_URL moURL;
    CQZ_String mUser;
    CQZ_String mPassword;
    bool mSavePassword = false;
};
