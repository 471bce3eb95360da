// The login record's copy and clear.
#include "QZ_Login.h"

CQZ_Login& CQZ_Login::operator=(const CQZ_Login& other)
{
    if (this != &other) {
        mPassword = other.mPassword;
        mUserName = other.mUserName;
        mSavePassword = other.mSavePassword;
    }
    return *this;
}

void CQZ_Login::Clear()
{
    mPassword.Empty();
    mUserName.Empty();
    mSavePassword = 0;
}
