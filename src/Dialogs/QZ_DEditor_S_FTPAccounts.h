// CQZ_DEditor_S_FTPAccounts: the FTP accounts designer, which edits the saved FTP logins.
//
// A least form: until its page exists it answers "cancelled" at once.
#pragma once

struct HWND__;
class CQZ_DocumentContext;

class CQZ_DEditor_S_FTPAccounts
{
public:
    // True when the user pressed OK.
    bool Open(CQZ_DocumentContext& context, HWND__* parent);
};
