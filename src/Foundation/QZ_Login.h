// CQZ_Login: the user name, password and save-password flag used to reach a URL.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// Empty stands for the anonymous FTP login; the FTP client fills in its own name and password.
class CQZ_Login
{
public:
    CQZ_Login() = default;
    CQZ_Login(const CQZ_Login& other) = default;
    CQZ_Login& operator=(const CQZ_Login& other);

    void Clear();
    bool IsEmpty() const { return mUserName.IsEmpty() && mPassword.IsEmpty(); }

    CQZ_String mPassword;
    CQZ_String mUserName;
    uint8_t mSavePassword = 0;
};
